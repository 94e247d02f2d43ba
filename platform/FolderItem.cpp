/*
 * Gives the program its files and folders by path, with sorted listings, Mac type and creator
 * codes, Mac volume and folder numbers, and the special folders. An item's path is made absolute
 * on construction; a bad one leaves the item invalid, and its methods then answer empty, zero,
 * false, nullptr or another invalid item. Codes are tried as extended attributes first, then in a
 * hidden side file beside the item. MacDirID records folders in a process-wide registry that
 * LookUpFolder reads back. Mutexes guard the registry and the folder overrides, but not an item's
 * cached listing.
 */
#include "platform/FolderItem.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "platform/internal/FileSystemInternal.h"
#include "platform/Picture.h"
#include "platform/Sound.h"

namespace {

// While set, ReadMacCode and WriteMacCode leave extended attributes alone. Atomic, because other
// threads may be reading codes when it changes.
std::atomic<bool> forceSideFiles{false};

constexpr const char* kTypeAttribute = "user.mac.type";
constexpr const char* kCreatorAttribute = "user.mac.creator";
// Side file layout: the type in bytes 0..3, the creator in 4..7; zeros: unset.
constexpr int kTypeSlot = 0;
constexpr int kCreatorSlot = 4;
constexpr size_t kSideFileSize = 8;

// The root already ends in a slash: "/" and "a" give "/a", not "//a".
std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
}

// The folder part of a normalised absolute path; empty for the root.
std::string ParentPath(const std::string& path) {
  if (path.empty() || path == "/") return std::string();
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  if (path == "/") return path;
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// For "/music/a.mid" this is "/music/.a.mid.maccodes". The root has no folder to hold a side file,
// so it gives an empty path, which readers take as unset codes and WriteSideCode as failure.
std::string SideFilePath(const std::string& path) {
  std::string folder = ParentPath(path);
  if (folder.empty()) return std::string();
  return JoinPath(folder, fsinternal::MacCodeSideFileName(BaseName(path)));
}

// ---- Mac codes ----------------------------------------------------------

std::string ReadSideFile(const std::string& sidePath) {
  std::string bytes(kSideFileSize, '\0');
  if (sidePath.empty()) return bytes;
  // O_NOFOLLOW refuses a symbolic link in the side file's place, and O_NONBLOCK keeps a FIFO there
  // from holding up the open. A file that cannot be opened reads as eight zeros, so both codes are
  // unset.
  int fd = open(sidePath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return bytes;
  size_t got = 0;
  while (got < kSideFileSize) {
    ssize_t n = read(fd, bytes.data() + got, kSideFileSize - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  // A short file counts as if padded with zeros: with four bytes present, the type is kept and the
  // creator is unset.
  if (got < kSideFileSize) std::fill(bytes.begin() + static_cast<long>(got), bytes.end(), '\0');
  return bytes;
}

std::string SlotCode(const std::string& bytes, int slot) {
  std::string code = bytes.substr(static_cast<size_t>(slot), 4);
  return code == std::string(4, '\0') ? std::string() : code;
}

// A write may take fewer bytes than it was given, so the loop goes on from where the last one
// stopped; a signal just repeats the call.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Rewritten through a temporary file, so a crash never leaves half a code.
bool WriteSideCode(const std::string& path, int slot, const std::string& code) {
  std::string sidePath = SideFilePath(path);
  if (sidePath.empty()) return false;
  // Both codes share the file, so the old bytes are read first and one slot is replaced: setting
  // the creator rewrites bytes 4 to 7 and keeps the type in 0 to 3.
  std::string bytes = ReadSideFile(sidePath);
  std::string slotBytes = code.empty() ? std::string(4, '\0') : code;
  bytes.replace(static_cast<size_t>(slot), 4, slotBytes);
  // With both codes unset the file has nothing to say and is removed; one that was already missing
  // counts as success.
  if (bytes == std::string(kSideFileSize, '\0')) {
    return unlink(sidePath.c_str()) == 0 || errno == ENOENT;
  }
  std::string tempPath = sidePath + ".tmp";
  // Made afresh: a leftover of any kind (a FIFO would block the open) goes.
  unlink(tempPath.c_str());
  int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  // The bytes must reach the disk before the rename gives them the real name. The call stands left
  // of "&& ok" so that it, and the close after it, run even when an earlier step failed; otherwise
  // the descriptor would leak.
  ok = fsync(fd) == 0 && ok;
  ok = close(fd) == 0 && ok;
  if (ok && rename(tempPath.c_str(), sidePath.c_str()) == 0) return true;
  unlink(tempPath.c_str());
  return false;
}

// Best effort, like the folder syncs.
void SyncFile(const std::string& path) {
  int fd = fsinternal::OpenRegular(path, O_RDONLY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// The side file is consulted when the attribute is missing or unsupported, so codes stored there
// earlier are still found. Other errors give an empty code, among them a value too long for the
// 16-byte buffer.
std::string ReadMacCode(const std::string& path, const char* attribute, int slot) {
  if (!forceSideFiles) {
    char value[16];
    ssize_t n = getxattr(path.c_str(), attribute, value, sizeof value);
    if (n >= 0) return std::string(value, static_cast<size_t>(n));
    if (errno != ENODATA && errno != ENOTSUP) return std::string();
  }
  return SlotCode(ReadSideFile(SideFilePath(path)), slot);
}

bool WriteMacCode(const std::string& path, const char* attribute, int slot, const std::string& code) {
  // A code is exactly four bytes, or empty to clear it. Anything else would shift the other code
  // in the side file.
  if (!code.empty() && code.size() != 4) return false;
  struct stat st;
  // Without this check the side-file route could leave codes for an item that does not exist.
  if (stat(path.c_str(), &st) != 0) return false;
  if (!forceSideFiles) {
    int result = code.empty() ? removexattr(path.c_str(), attribute)
                              : setxattr(path.c_str(), attribute, code.data(), code.size(), 0);
    // Clearing an attribute that was not set has already reached its goal, so ENODATA counts as
    // success here.
    if (result == 0 || (code.empty() && errno == ENODATA)) {
      // A cleared code must not come back from an old side file.
      if (code.empty() && access(SideFilePath(path).c_str(), F_OK) == 0) return WriteSideCode(path, slot, code);
      // The codes say whose file it is: flushed with it, so a power cut
      // cannot leave the settings looking like another program's file.
      SyncFile(path);
      return true;
    }
    // Side files stand in for missing support alone. Other failures, such as a denied write, are
    // reported and not worked around.
    if (errno != ENOTSUP) return false;
  }
  return WriteSideCode(path, slot, code);
}

// ---- Listing order ------------------------------------------------------

QCollator& NameCollator() {
  // One collator for each thread, since QCollator is reentrant but not made for sharing. It is
  // built at the thread's first listing, so a later change of the system locale does not reach it.
  thread_local QCollator collator = [] {
    // The player's locale, not the program's Japanese one. The C locale
    // compares plain code points in Qt; a file manager's order needs a real
    // collation for numbers to sort by value.
    QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator c(locale);
    // By value, "Track 2" comes before "Track 10"; compared digit by digit it would come after.
    c.setNumericMode(true);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator;
}

void SortByName(std::vector<std::string>& names) {
  struct Entry {
    QString text;
    std::string name;
  };
  std::vector<Entry> entries;
  entries.reserve(names.size());
  // The initialisers run from left to right, so the text is made before the name is moved away.
  // The original bytes are kept because a name that is not valid UTF-8 could not be recovered from
  // the QString.
  for (auto& name : names) entries.push_back({QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), std::move(name)});
  QCollator& collator = NameCollator();
  std::sort(entries.begin(), entries.end(), [&collator](const Entry& a, const Entry& b) {
    int order = collator.compare(a.text, b.text);
    // Names the collator holds equal, such as "a.txt" and "A.txt", are ordered by their bytes, so
    // the result does not depend on the order in which the folder was read.
    return order != 0 ? order < 0 : a.name < b.name;
  });
  for (size_t i = 0; i < entries.size(); ++i) names[i] = std::move(entries[i].name);
}

// ---- Volume and folder identifiers -------------------------------------

int16_t VolumeReference(dev_t device) {
  // The upper bits are folded down so that they count too. Device 2049 has none above bit 15 and
  // stays 2049, which gives -2050; the remainder runs from 0 to 32766, so results run from -1 to
  // -32767 and fit int16_t.
  uint64_t d = static_cast<uint64_t>(device);
  d ^= d >> 32;
  d ^= d >> 16;
  // Volume references are negative, as on the Mac; never 0.
  return static_cast<int16_t>(-1 - static_cast<int>(d % 32767));
}

// Two maps kept in step under one mutex: byId finds a folder from its volume and identifier, idOf
// finds the identifier already given to a device and inode. Entries are not removed, so an
// identifier stays valid for the life of the process.
struct Registry {
  std::mutex mutex;
  std::map<std::pair<int16_t, int32_t>, fsinternal::RegisteredFolder> byId;
  std::map<std::pair<dev_t, ino_t>, int32_t> idOf;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // lives until the process ends
  return *registry;
}

int32_t RegisterFolder(int16_t vRefNum, const struct stat& st, const std::string& path) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto known = r.idOf.find({st.st_dev, st.st_ino});
  // A folder met before keeps its identifier, and its path is refreshed: after a rename from "/a"
  // to "/b", the old number leads to "/b" once it is registered again.
  if (known != r.idOf.end()) {
    r.byId[{vRefNum, known->second}].path = path;
    return known->second;
  }
  uint64_t inode = static_cast<uint64_t>(st.st_ino);
  // Both halves of the inode are mixed and the sign bit dropped: inode 0x100000005 gives 5 xor 1,
  // which is 4.
  int32_t id = static_cast<int32_t>((inode ^ (inode >> 32)) & 0x7FFFFFFF);
  // 0 is what MacDirID answers on failure, so identifiers start at 1; the search below also wraps
  // from 0x7FFFFFFF back to 1.
  if (id == 0) id = 1;
  // Folded inodes may collide; the pair must name one folder only.
  while (r.byId.count({vRefNum, id}) != 0) id = id == 0x7FFFFFFF ? 1 : id + 1;
  r.byId[{vRefNum, id}] = fsinternal::RegisteredFolder{path, st.st_dev, st.st_ino};
  r.idOf[{st.st_dev, st.st_ino}] = id;
  return id;
}

// ---- Special folders ---------------------------------------------------

std::mutex specialMutex;
std::string applicationOverride;
std::string resourcesOverride;
std::string preferencesOverride;

// Takes the string by reference so that it is copied while the lock is held; passing it by value
// would read it before locking.
std::string Override(const std::string& value) {
  std::lock_guard<std::mutex> lock(specialMutex);
  return value;
}

void SetOverride(std::string& target, const std::string& value) {
  std::lock_guard<std::mutex> lock(specialMutex);
  target = value;
}

std::string ExecutableFolder() {
  std::string buffer(PATH_MAX, '\0');
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink neither ends the text with a zero nor reports truncation, so a full buffer is treated
  // as a cut path. The fallback "." becomes the working directory when the FolderItem is built.
  if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) return ".";
  buffer.resize(static_cast<size_t>(n));
  std::string folder = ParentPath(buffer);
  return folder.empty() ? std::string("/") : folder;
}

// A relative or missing HOME is passed over for the password database, and the result is empty
// when that has no absolute path either.
std::string HomeFolder() {
  const char* home = getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  struct passwd* pw = getpwuid(getuid());
  if (pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') return pw->pw_dir;
  return std::string();
}

// Like mkdir -p; folders made here are private to the user.
void MakeFolders(const std::string& path) {
  struct stat st;
  // Ends the recursion: at the first ancestor that exists, or at the empty parent of the root.
  // Parents are made before the folder itself, as mkdir makes one level at a time.
  if (path.empty() || stat(path.c_str(), &st) == 0) return;
  MakeFolders(ParentPath(path));
  mkdir(path.c_str(), 0700);
}

}  // namespace

namespace fsinternal {

// Finds only folders that MacDirID has registered in this process. The entry is copied out under
// the lock, so the caller's copy is unaffected by later updates.
bool LookUpFolder(int16_t vRefNum, int32_t dirID, RegisteredFolder* folder) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.byId.find({vRefNum, dirID});
  if (it == r.byId.end()) return false;
  *folder = it->second;
  return true;
}

std::string MacCodeSideFileName(const std::string& name) { return "." + name + ".maccodes"; }

// A slash or ".." would lead out of the folder, and system calls would cut the name at a zero byte
// and reach a different file.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Flushing a folder makes the names in it durable, which flushing the file alone need not do. A
// relative path counts from the given folder descriptor; failures are ignored.
void SyncFolderAt(int folder, const std::string& path) {
  if (path.empty()) return;
  int fd = openat(folder, path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Opens regular files and nothing else, or returns -1. O_NONBLOCK keeps a FIFO from stalling the
// open, and the type is checked on the open descriptor, so the file checked is the file used. The
// flag is then cleared, and the caller gets an ordinary blocking descriptor.
int OpenRegular(const std::string& path, int flags, mode_t mode) {
  if (path.empty()) return -1;
  int fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  int status = fcntl(fd, F_GETFL);
  if (status != -1) fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  return fd;
}

}  // namespace fsinternal

void ForceMacCodeSideFiles(bool force) { forceSideFiles = force; }

// ---- FolderItem --------------------------------------------------------

FolderItem::FolderItem(std::string path) {
  // System calls stop at a zero byte, so such a path would name another file than the string says.
  if (path.empty() || path.find('\0') != std::string::npos) {
    valid_ = false;
    return;
  }
  if (path[0] != '/') {
    char* cwd = getcwd(nullptr, 0);
    if (cwd == nullptr) {
      valid_ = false;
      return;
    }
    path = JoinPath(cwd, path);
    free(cwd);
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // Trailing slashes are gone by now, because ParentPath and BaseName cut at the last slash:
  // "/a/b/" would otherwise have an empty name. The root keeps its slash.
  path_ = std::move(path);
}

std::shared_ptr<FolderItem> FolderItem::FromPath(const std::string& path) { return std::make_shared<FolderItem>(path); }

std::shared_ptr<FolderItem> FolderItem::Child(const std::string& name) const {
  // A refused name gives an invalid item and not nullptr, so calls can be chained without a check.
  if (!valid_ || !fsinternal::IsPlainName(name)) return std::make_shared<FolderItem>(std::string());
  return std::make_shared<FolderItem>(JoinPath(path_, name));
}

std::shared_ptr<FolderItem> FolderItem::Parent() const {
  if (!valid_) return nullptr;
  std::string parent = ParentPath(path_);
  // The root has no parent, so a walk upwards ends with nullptr.
  if (parent.empty()) return nullptr;
  return std::make_shared<FolderItem>(parent);
}

bool FolderItem::Exists() const {
  struct stat st;
  // stat follows links, so a link whose target is gone does not exist here, though Delete can
  // still remove it.
  return valid_ && stat(path_.c_str(), &st) == 0;
}

bool FolderItem::Directory() const {
  struct stat st;
  return valid_ && stat(path_.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FolderItem::Visible() const {
  if (!valid_) return false;
  std::string name = Name();
  return name.empty() || name[0] != '.';
}

std::string FolderItem::Name() const { return valid_ ? BaseName(path_) : std::string(); }

std::string FolderItem::NativePath() const { return valid_ ? path_ : std::string(); }

int FolderItem::Count() const {
  // The old listing goes first, so a folder that can no longer be opened counts 0 and Item then
  // gives nullptr. Names beginning with "." are counted, side files included; Visible tells them
  // apart.
  listing_.clear();
  listed_ = true;
  if (!valid_) return 0;
  DIR* dir = opendir(path_.c_str());
  if (dir == nullptr) return 0;
  while (struct dirent* entry = readdir(dir)) {
    if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) continue;
    listing_.emplace_back(entry->d_name);
  }
  closedir(dir);
  SortByName(listing_);
  if (listing_.size() > static_cast<size_t>(INT_MAX)) listing_.resize(static_cast<size_t>(INT_MAX));
  return static_cast<int>(listing_.size());
}

std::shared_ptr<FolderItem> FolderItem::Item(int index) const {
  // Lists the folder just once, unless Count is called again. Files added or removed in between do
  // not shift the indexes, but an item may be gone by the time it is used.
  if (!listed_) Count();
  if (index < 1 || static_cast<size_t>(index) > listing_.size()) return nullptr;
  return Child(listing_[static_cast<size_t>(index) - 1]);
}

std::string FolderItem::MacType() const {
  return valid_ ? ReadMacCode(path_, kTypeAttribute, kTypeSlot) : std::string();
}

std::string FolderItem::MacCreator() const {
  return valid_ ? ReadMacCode(path_, kCreatorAttribute, kCreatorSlot) : std::string();
}

bool FolderItem::SetMacType(const std::string& code) {
  return valid_ && WriteMacCode(path_, kTypeAttribute, kTypeSlot, code);
}

bool FolderItem::SetMacCreator(const std::string& code) {
  return valid_ && WriteMacCode(path_, kCreatorAttribute, kCreatorSlot, code);
}

bool FolderItem::Delete() {
  if (!valid_) return false;
  struct stat st;
  // lstat looks at the link itself, so deleting a link to a folder unlinks the link and leaves the
  // folder.
  if (lstat(path_.c_str(), &st) != 0) return false;
  int result = S_ISDIR(st.st_mode) ? rmdir(path_.c_str()) : unlink(path_.c_str());
  if (result != 0) return false;
  // The codes go after the file, so a failed deletion keeps them; left behind, they would attach
  // to a new file of the same name.
  std::string side = SideFilePath(path_);
  if (!side.empty()) unlink(side.c_str());
  return true;
}

bool FolderItem::MoveFileTo(const std::shared_ptr<FolderItem>& destination) {
  if (!valid_ || !destination || !destination->valid_) return false;
  // rename replaces the destination in one step and fails across file systems, in which case
  // nothing has changed yet.
  if (rename(path_.c_str(), destination->path_.c_str()) != 0) return false;
  // Extended attributes travel with the file; side files must be moved along,
  // and the replaced destination's codes must not stick to the new content.
  std::string from = SideFilePath(path_);
  std::string to = SideFilePath(destination->path_);
  // When an item is moved onto itself both paths are equal, and its side file must be left alone.
  if (!from.empty() && !to.empty() && from != to) {
    struct stat st;
    // Moving "x" to "y" in one folder turns ".x.maccodes" into ".y.maccodes"; if "x" had none, an
    // old ".y.maccodes" is removed. The file has moved by then, so a failure here does not change
    // the result.
    if (lstat(from.c_str(), &st) == 0) {
      rename(from.c_str(), to.c_str());
    } else {
      unlink(to.c_str());
    }
  }
  // The rename lives in the folder: until the folder reaches the disk, a
  // power cut can bring the old name back.
  fsinternal::SyncFolderAt(AT_FDCWD, ParentPath(destination->path_));
  return true;
}

bool FolderItem::CreateAsFolder() {
  if (!valid_) return false;
  if (mkdir(path_.c_str(), 0777) == 0) return true;
  // A folder already there counts as success, but a file of that name does not.
  return errno == EEXIST && Directory();
}

std::shared_ptr<Picture> FolderItem::OpenAsPicture() const {
  if (!valid_) return nullptr;
  // Open takes a shared pointer, and this item cannot hand out the one that owns it, so a copy
  // goes along.
  return Picture::Open(std::make_shared<FolderItem>(*this));
}

std::shared_ptr<Sound> FolderItem::OpenAsSound() const {
  if (!valid_) return nullptr;
  return Sound::Open(std::make_shared<FolderItem>(*this));
}

int16_t FolderItem::MacVRefNum() const {
  if (!valid_) return 0;
  std::string folder = ParentPath(path_);
  struct stat st;
  // Asks the containing folder, so an item that does not exist yet has a volume too; the root
  // stands for itself. 0 means failure, as real references are negative.
  if (stat(folder.empty() ? path_.c_str() : folder.c_str(), &st) != 0) return 0;
  return VolumeReference(st.st_dev);
}

int32_t FolderItem::MacDirID() const {
  if (!valid_) return 0;
  std::string folder = ParentPath(path_);
  struct stat st;
  if (folder.empty() || stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return 0;
  // Registering is what lets LookUpFolder resolve the pair later. The volume comes from the same
  // folder that MacVRefNum asks, so the two numbers belong together.
  return RegisterFolder(VolumeReference(st.st_dev), st, folder);
}

std::shared_ptr<FolderItem> FolderItem::TemporaryFolder() const {
  if (!valid_) return nullptr;
  std::string folder = ParentPath(path_);
  struct stat folderStat;
  if (folder.empty() || stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) return nullptr;
  std::string temporary = JoinPath(folder, ".Temporary Items");
  // A folder left from an earlier call is welcome, but EEXIST may also mean a file or a link,
  // which the checks below sort out.
  if (mkdir(temporary.c_str(), 0700) != 0 && errno != EEXIST) return nullptr;
  // Not through a link, on the same file system (so an exchange is atomic),
  // and our own (nobody else may read or swap what is staged there).
  struct stat st;
  if (lstat(temporary.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return nullptr;
  if (st.st_dev != folderStat.st_dev || st.st_uid != geteuid()) return nullptr;
  // One of ours that we may no longer write (its mode changed) is no use.
  if (faccessat(AT_FDCWD, temporary.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return nullptr;
  return std::make_shared<FolderItem>(temporary);
}

// ---- Special folders ---------------------------------------------------

namespace SpecialFolder {

std::shared_ptr<FolderItem> ApplicationFolder() {
  std::string path = Override(applicationOverride);
  return FolderItem::FromPath(path.empty() ? ExecutableFolder() : path);
}

std::shared_ptr<FolderItem> Resources() {
  std::string path = Override(resourcesOverride);
  return FolderItem::FromPath(path.empty() ? JoinPath(ExecutableFolder(), "resources") : path);
}

std::shared_ptr<FolderItem> Preferences() {
  // An override comes first, then an absolute XDG_CONFIG_HOME, then ".config" in the home folder.
  // The environment is read at each call.
  std::string path = Override(preferencesOverride);
  if (!path.empty()) return FolderItem::FromPath(path);
  const char* config = getenv("XDG_CONFIG_HOME");
  if (config != nullptr && config[0] == '/') {
    path = config;
  } else {
    std::string home = HomeFolder();
    path = home.empty() ? std::string() : JoinPath(home, ".config");
  }
  // With no home folder known the item is invalid, so settings do not land in the working
  // directory.
  if (path.empty()) return FolderItem::FromPath(std::string());
  MakeFolders(path);
  return FolderItem::FromPath(path);
}

void SetApplicationFolder(const std::string& path) { SetOverride(applicationOverride, path); }
void SetResourcesFolder(const std::string& path) { SetOverride(resourcesOverride, path); }
void SetPreferencesFolder(const std::string& path) { SetOverride(preferencesOverride, path); }

}  // namespace SpecialFolder

std::shared_ptr<FolderItem> GetFolderItem(const std::string& name) {
  auto folder = SpecialFolder::ApplicationFolder();
  // The name goes through Child, so "a/b" gives an invalid item and not a file in a subfolder.
  return name.empty() ? folder : folder->Child(name);
}
