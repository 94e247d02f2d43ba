#pragma once
#include <cstddef>
#include <memory>
#include <string>

class FolderItem;

// Byte-exact reading of a whole file.
class TextInputStream {
 public:
  // nullptr when the file cannot be opened for reading (missing, a folder,
  // unreadable).
  static std::shared_ptr<TextInputStream> Open(const std::shared_ptr<FolderItem>& file);
  // Reads everything that is left. ok false when a read failed.
  std::string ReadAll(bool* ok = nullptr);
  // Reads at most count bytes (fewer at the end of the file).
  std::string Read(size_t count, bool* ok = nullptr);
  void Close();
  ~TextInputStream();

 private:
  int fd_ = -1;
};

// Byte-exact writing of a new file (an existing one is truncated).
class TextOutputStream {
 public:
  // nullptr when the file cannot be created.
  static std::shared_ptr<TextOutputStream> Create(const std::shared_ptr<FolderItem>& file);
  // Only a file that does not exist yet, never through a link: nullptr when
  // anything already has the name, so nobody else's file is ever written.
  static std::shared_ptr<TextOutputStream> CreateNew(const std::shared_ptr<FolderItem>& file);
  // false when not every byte was written.
  bool Write(const std::string& bytes);
  // Flushes the content to disk (fsync) and closes; false when that failed
  // or when an earlier Write did not write every byte.
  bool Close();
  ~TextOutputStream();

 private:
  static std::shared_ptr<TextOutputStream> OpenWith(const std::shared_ptr<FolderItem>& file, int flags);

  int fd_ = -1;
  bool failed_ = false;  // a write lost bytes
};

// Test seam: injected write failures, so that callers can be tested against
// a disk that fills up or a close that fails.
namespace StreamFaults {
// Writes fail once this many more bytes have been written; -1: never.
void FailWritesAfter(long long bytes);
// The next Close of an output stream reports failure (after closing).
void FailNextClose(bool fail);
// Creating output streams fails, and so does saving a picture.
void FailCreate(bool fail);
void Reset();
}  // namespace StreamFaults
