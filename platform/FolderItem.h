#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Picture;
class Sound;

// A reference to a file or folder, which need not exist.
class FolderItem {
 public:
  // An item for a native UTF-8 path.
  static std::shared_ptr<FolderItem> FromPath(const std::string& path);

  // A direct child of this folder. A name holding a path separator, or "."
  // or "..", or an empty name gives an item that does not exist, so a name
  // read from settings or a listing never steers the path elsewhere.
  std::shared_ptr<FolderItem> Child(const std::string& name) const;
  std::shared_ptr<FolderItem> Parent() const;

  bool Exists() const;
  bool Directory() const;
  // A name beginning with "." is invisible.
  bool Visible() const;
  std::string Name() const;
  std::string NativePath() const;

  // The folder's items, 1-based, ordered by name as a file manager lists
  // them. Count lists the folder afresh; Item uses that listing.
  int Count() const;
  std::shared_ptr<FolderItem> Item(int index) const;

  // Four-character codes kept with the file (extended attributes, or a
  // hidden side file where the file system refuses those). Empty when unset.
  std::string MacType() const;
  std::string MacCreator() const;
  bool SetMacType(const std::string& code);
  bool SetMacCreator(const std::string& code);

  // Deletes a file or an empty folder. false when it could not.
  bool Delete();
  // Moves this file onto the destination item (same volume), which takes the
  // destination's name; an existing destination is replaced.
  bool MoveFileTo(const std::shared_ptr<FolderItem>& destination);
  bool CreateAsFolder();

  std::shared_ptr<Picture> OpenAsPicture() const;
  std::shared_ptr<Sound> OpenAsSound() const;

  // The volume and the identifier of the folder that holds the item.
  int16_t MacVRefNum() const;
  int32_t MacDirID() const;
  // The temporary folder of the item's volume: on the same file system as the
  // item, hidden from the user's view, made on demand. nullptr when none.
  std::shared_ptr<FolderItem> TemporaryFolder() const;

  explicit FolderItem(std::string path);

 private:
  std::string path_;
  bool valid_ = true;
  mutable std::vector<std::string> listing_;
  mutable bool listed_ = false;
};

// The special folders, with test seams.
namespace SpecialFolder {
// The folder that holds the application (the executable's folder).
std::shared_ptr<FolderItem> ApplicationFolder();
// The bundle's resources folder: resources/ beside the executable.
std::shared_ptr<FolderItem> Resources();
// The user's Preferences folder: $XDG_CONFIG_HOME, default ~/.config.
std::shared_ptr<FolderItem> Preferences();

// Test seams: an empty path restores the normal folder.
void SetApplicationFolder(const std::string& path);
void SetResourcesFolder(const std::string& path);
// A folder set here is used as it is (not made when missing).
void SetPreferencesFolder(const std::string& path);
}  // namespace SpecialFolder

// The folder that holds the application, as the framework's GetFolderItem("").
// A non-empty name gives that child of the application folder.
std::shared_ptr<FolderItem> GetFolderItem(const std::string& name);

// Test seam: keep Mac type and creator codes in hidden side files, as where
// the file system refuses extended attributes. false restores the normal way.
void ForceMacCodeSideFiles(bool force);
