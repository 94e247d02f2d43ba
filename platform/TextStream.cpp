/*
 * Reads and writes files through raw POSIX descriptors, with injected faults mixed into the output
 * side. An opened stream owns its descriptor until Close or the destructor, and -1 marks it as
 * closed. Output goes from Create or CreateNew through Write to Close, and a lost byte at any step
 * is remembered until Close reports it. The fault settings are shared by all output streams, not
 * kept for each one.
 */
#include "platform/TextStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <limits>

#include "platform/internal/FileSystemInternal.h"
#include "platform/FolderItem.h"

namespace {

// Bytes that may still be written before the injected failure; negative means no limit.
std::atomic<long long> writeBudget{-1};
std::atomic<bool> failNextClose{false};
std::atomic<bool> failCreate{false};

// How many of `wanted` bytes the injected fault lets through.
size_t AllowedBytes(size_t wanted, bool* failing) {
  long long budget = writeBudget.load();
  *failing = false;
  if (budget < 0) return wanted;
  // A write that exactly uses up the budget still succeeds. With 10 left, a write of 4 passes and
  // leaves 6; a following write of 8 gets 6 bytes through, fails and leaves 0.
  if (static_cast<unsigned long long>(budget) >= wanted) {
    writeBudget = budget - static_cast<long long>(wanted);
    return wanted;
  }
  *failing = true;
  writeBudget = 0;
  return static_cast<size_t>(budget);
}

}  // namespace

// ---- TextInputStream ---------------------------------------------------

std::shared_ptr<TextInputStream> TextInputStream::Open(const std::shared_ptr<FolderItem>& file) {
  if (!file) return nullptr;
  int fd = fsinternal::OpenRegular(file->NativePath(), O_RDONLY);
  if (fd < 0) return nullptr;
  auto stream = std::shared_ptr<TextInputStream>(new TextInputStream);
  stream->fd_ = fd;
  return stream;
}

std::string TextInputStream::ReadAll(bool* ok) { return Read(std::numeric_limits<size_t>::max(), ok); }

// Loops because read may return less than was asked for before the end of the file. After an error
// the bytes already read are still returned, so only ok tells a failure from a short file. A
// closed stream gives no bytes and ok false.
std::string TextInputStream::Read(size_t count, bool* ok) {
  std::string bytes;
  bool good = fd_ >= 0;
  char buffer[65536];
  while (good && bytes.size() < count) {
    // Never asks for more than is still wanted: a count of 100000 asks for 65536 bytes first and,
    // if they all come, then for 34464.
    const size_t wanted = std::min(sizeof buffer, count - bytes.size());
    ssize_t n = read(fd_, buffer, wanted);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) good = false;
    if (n <= 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  if (ok != nullptr) *ok = good;
  return bytes;
}

void TextInputStream::Close() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

TextInputStream::~TextInputStream() { Close(); }

// ---- TextOutputStream --------------------------------------------------

std::shared_ptr<TextOutputStream> TextOutputStream::OpenWith(const std::shared_ptr<FolderItem>& file, int flags) {
  // An injected failure looks to the caller just like a file that cannot be created.
  if (!file || failCreate) return nullptr;
  // 0666 narrowed by the umask: 0644 as usual.
  int fd = fsinternal::OpenRegular(file->NativePath(), O_WRONLY | O_CREAT | flags, 0666);
  if (fd < 0) return nullptr;
  auto stream = std::shared_ptr<TextOutputStream>(new TextOutputStream);
  stream->fd_ = fd;
  return stream;
}

std::shared_ptr<TextOutputStream> TextOutputStream::Create(const std::shared_ptr<FolderItem>& file) {
  return OpenWith(file, O_TRUNC);
}

std::shared_ptr<TextOutputStream> TextOutputStream::CreateNew(const std::shared_ptr<FolderItem>& file) {
  return OpenWith(file, O_EXCL | O_NOFOLLOW);
}

bool TextOutputStream::Write(const std::string& bytes) {
  // Writing after Close counts as lost bytes too.
  if (fd_ < 0) {
    failed_ = true;
    return false;
  }
  bool injected = false;
  // The allowed part is really written before the failure is reported, which leaves a cut-off file
  // as a full disk would.
  size_t allowed = AllowedBytes(bytes.size(), &injected);
  const char* data = bytes.data();
  size_t left = allowed;
  while (left > 0) {
    ssize_t n = write(fd_, data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed_ = true;
      return false;
    }
    // A short write is no error: the loop goes on with the rest.
    data += n;
    left -= static_cast<size_t>(n);
  }
  if (injected) failed_ = true;
  return !injected;
}

bool TextOutputStream::Close() {
  // A second Close returns false, even after a good first one.
  if (fd_ < 0) return false;
  // The descriptor is closed even when fsync fails, since close stands first in the next
  // condition.
  bool ok = fsync(fd_) == 0;
  // Not retried on EINTR: the descriptor is gone either way on Linux.
  ok = close(fd_) == 0 && ok;
  fd_ = -1;
  // The exchange uses up the fault, so it hits one Close only.
  if (failNextClose.exchange(false)) ok = false;
  // A stream that lost bytes never reports a good close.
  return ok && !failed_;
}

// Neither flushes to disk nor reports an error; a caller that must know calls Close first.
TextOutputStream::~TextOutputStream() {
  if (fd_ >= 0) close(fd_);
}

// ---- StreamFaults ------------------------------------------------------

bool fsinternal::OutputCreationFails() { return failCreate; }

namespace StreamFaults {
void FailWritesAfter(long long bytes) { writeBudget = bytes < 0 ? -1 : bytes; }
void FailNextClose(bool fail) { failNextClose = fail; }
void FailCreate(bool fail) { failCreate = fail; }
void Reset() {
  writeBudget = -1;
  failNextClose = false;
  failCreate = false;
}
}  // namespace StreamFaults
