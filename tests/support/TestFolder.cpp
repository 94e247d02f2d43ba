/*
 * Each object owns one uniquely named directory under the system's temporary folder, and its
 * destructor deletes it. The constructor alone sets path_, and the other methods resolve their
 * names against it. If the directory cannot be made, path_ stays empty and the destructor returns
 * before it removes anything.
 */
#include "tests/support/TestFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/FolderItem.h"

namespace fs = std::filesystem;

TestFolder::TestFolder() {
  std::string pattern = (fs::temp_directory_path() / "piyopuku-test-XXXXXX").string();
  // mkdtemp replaces the six X's inside pattern's own buffer, so the result is copied before
  // pattern goes.
  char* made = mkdtemp(pattern.data());
  path_ = made ? std::string(made) : std::string();
}

TestFolder::~TestFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  // Restore permissions a test may have taken away, so removal succeeds.
  for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Rights return to a folder before increment descends into it.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

std::shared_ptr<FolderItem> TestFolder::Item() const { return FolderItem::FromPath(path_); }

std::string TestFolder::PathOf(const std::string& relative) const { return (fs::path(path_) / relative).string(); }

std::string TestFolder::WriteFile(const std::string& relative, const std::string& bytes) const {
  fs::path p = fs::path(path_) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p.string();
}

std::string TestFolder::MakeFolder(const std::string& relative) const {
  fs::path p = fs::path(path_) / relative;
  fs::create_directories(p);
  return p.string();
}
