#pragma once
// A temporary folder for one test, removed with everything in it afterwards.
#include <memory>
#include <string>

class FolderItem;

class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::shared_ptr<FolderItem> Item() const;
  // Path of a file or folder inside, made with its parents where asked.
  std::string PathOf(const std::string& relative) const;
  // Writes a file (parents made) and returns its path.
  std::string WriteFile(const std::string& relative, const std::string& bytes) const;
  std::string MakeFolder(const std::string& relative) const;

 private:
  std::string path_;
};
