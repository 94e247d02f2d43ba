#include "platform/MacFiles.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "platform/internal/FileSystemInternal.h"
#include "platform/MemoryBlock.h"

#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif
#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace {

std::atomic<bool> failSideFileSwaps{false};

// The Mac family of Shift_JIS; CP932 also holds the NEC and IBM extensions
// (circled numbers and the like) and keeps ASCII as it is.
constexpr const char* kMacJapanese = "CP932";

// File Manager result codes.
constexpr int noErr = 0;
constexpr int ioErr = -36;
constexpr int bdNamErr = -37;
constexpr int fnfErr = -43;
constexpr int paramErr = -50;
constexpr int dirNFErr = -120;
constexpr int notAFileErr = -1302;
constexpr int diffVolErr = -1303;

size_t Utf8CharLength(const unsigned char* p, size_t left) {
  size_t expected = p[0] < 0x80 ? 1 : (p[0] >= 0xC2 && p[0] <= 0xDF) ? 2 : (p[0] >= 0xE0 && p[0] <= 0xEF) ? 3
                                                                      : (p[0] >= 0xF0 && p[0] <= 0xF4) ? 4
                                                                                                        : 1;
  size_t length = 1;
  while (length < expected && length < left && (p[length] & 0xC0) == 0x80) ++length;
  return length;
}

size_t SjisCharLength(const unsigned char* p, size_t left) {
  bool lead = (p[0] >= 0x81 && p[0] <= 0x9F) || (p[0] >= 0xE0 && p[0] <= 0xFC);
  bool trail = left >= 2 && p[1] >= 0x40 && p[1] <= 0xFC && p[1] != 0x7F;
  return lead && trail ? 2 : 1;
}

// Converts character by character where needed: a character that cannot be
// converted becomes '?', or fails the whole conversion when strict.
bool Convert(const char* to, const char* from, bool fromUtf8, const std::string& input, bool strict,
             std::string* output) {
  output->clear();
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  char* in = const_cast<char*>(input.data());
  size_t inLeft = input.size();
  char buffer[1024];
  bool ok = true;
  while (inLeft > 0) {
    char* out = buffer;
    size_t outLeft = sizeof buffer;
    size_t result = iconv(cd, &in, &inLeft, &out, &outLeft);
    output->append(buffer, static_cast<size_t>(out - buffer));
    if (result != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    if (strict) {
      ok = false;
      break;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(in);
    size_t skip = fromUtf8 ? Utf8CharLength(p, inLeft) : SjisCharLength(p, inLeft);
    in += skip;
    inLeft -= skip;
    output->push_back('?');
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return ok;
}

int RenameAt2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  return static_cast<int>(syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
}

class Descriptor {
 public:
  Descriptor() = default;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  void Reset(int fd) { fd_ = fd; }
  int get() const { return fd_; }

 private:
  int fd_ = -1;
};

// One side of the exchange: its folder held open, and the file in it.
struct Spec {
  Descriptor folder;
  std::string name;
  struct stat file;
};

int Resolve(const MemoryBlock& block, Spec* spec) {
  if (block.Size() < 70) return paramErr;
  int16_t vRefNum = block.Int16Value(0);
  int32_t dirID = block.Int32Value(2);
  if (block.Byte(6) > 63) return bdNamErr;
  if (!Convert("UTF-8", kMacJapanese, false, block.PString(6), true, &spec->name)) return bdNamErr;
  if (!fsinternal::IsPlainName(spec->name)) return bdNamErr;

  fsinternal::RegisteredFolder registered;
  if (!fsinternal::LookUpFolder(vRefNum, dirID, &registered)) return dirNFErr;
  spec->folder.Reset(open(registered.path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat folder;
  if (spec->folder.get() < 0 || fstat(spec->folder.get(), &folder) != 0) return dirNFErr;
  // The folder handed out under this pair, not another one now at its path.
  if (folder.st_dev != registered.device || folder.st_ino != registered.inode) return dirNFErr;

  if (fstatat(spec->folder.get(), spec->name.c_str(), &spec->file, AT_SYMLINK_NOFOLLOW) != 0) {
    return errno == ENOENT ? fnfErr : ioErr;
  }
  if (!S_ISREG(spec->file.st_mode)) return notAFileErr;
  return noErr;
}

bool HasEntry(int folder, const std::string& name) {
  struct stat st;
  return fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Side files hold the codes where extended attributes are refused; they go
// with the content, as extended attributes do.
bool SwapSideFiles(const Spec& a, const Spec& b) {
  if (failSideFileSwaps) return false;
  std::string sideA = fsinternal::MacCodeSideFileName(a.name);
  std::string sideB = fsinternal::MacCodeSideFileName(b.name);
  bool hasA = HasEntry(a.folder.get(), sideA);
  bool hasB = HasEntry(b.folder.get(), sideB);
  if (hasA && hasB) return RenameAt2(a.folder.get(), sideA.c_str(), b.folder.get(), sideB.c_str(), RENAME_EXCHANGE) == 0;
  if (hasA) return RenameAt2(a.folder.get(), sideA.c_str(), b.folder.get(), sideB.c_str(), RENAME_NOREPLACE) == 0;
  if (hasB) return RenameAt2(b.folder.get(), sideB.c_str(), a.folder.get(), sideA.c_str(), RENAME_NOREPLACE) == 0;
  return true;
}

}  // namespace

std::string ConvertToMacJapanese(const std::string& utf8) {
  std::string result;
  Convert(kMacJapanese, "UTF-8", true, utf8, false, &result);
  return result;
}

std::string ConvertFromMacJapanese(const std::string& macJapanese) {
  std::string result;
  Convert("UTF-8", kMacJapanese, false, macJapanese, false, &result);
  return result;
}

int FSpExchangeFiles(const MemoryBlock& first, const MemoryBlock& second) {
  Spec a;
  Spec b;
  int err = Resolve(first, &a);
  if (err != noErr) return err;
  err = Resolve(second, &b);
  if (err != noErr) return err;
  if (a.file.st_dev != b.file.st_dev) return diffVolErr;

  if (RenameAt2(a.folder.get(), a.name.c_str(), b.folder.get(), b.name.c_str(), RENAME_EXCHANGE) != 0) {
    return errno == EXDEV ? diffVolErr : ioErr;
  }
  if (!SwapSideFiles(a, b)) {
    // Put the contents back rather than part the codes from their content.
    RenameAt2(a.folder.get(), a.name.c_str(), b.folder.get(), b.name.c_str(), RENAME_EXCHANGE);
    return ioErr;
  }
  // The exchange lives in the folders' entries: flushed, a power cut cannot
  // bring the old content back under the file's name.
  fsinternal::SyncFolderAt(a.folder.get(), ".");
  fsinternal::SyncFolderAt(b.folder.get(), ".");
  return noErr;
}

void FailSideFileSwaps(bool fail) { failSideFileSwaps = fail; }
