#pragma once
// The picture behind the board: which one is chosen (the standard picture, a
// file in "picts", a group of files there, or a file named on the command
// line or dropped on the window),
// and the 400 x 400 buffer it is rendered into at each game start.
//
// Also the reader and writer of converted background pictures: 400 x 432
// files whose top row of 8 x 8 squares carries a signature and a stamp mode,
// followed by a comment strip (rows 8 to 31) and the image (rows 32 to 431),
// stored plain or shuffled in 16 x 16 tiles.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FolderItem;
class Graphics;
class Picture;

// The stamp's signature: four one-byte characters, first byte most
// significant. Writer and reader must agree, so it never changes.
inline constexpr char BackPictureSignature[] = "PYPK";
// Tile mixing moves tile n to position (n * TileMixMultiplier) mod 625; the
// multiplier is coprime to 625, so this is a permutation. Never changes.
inline constexpr int32_t TileMixMultiplier = 263;

class BackPicture {
 public:
  // ItsPictureStatus
  static constexpr int32_t PictureStatusChanged = 0;  // choice changed since the last start
  static constexpr int32_t PictureStatusCleared = 1;  // last game with this picture completed
  static constexpr int32_t PictureStatusInUse = 2;    // the buffer holds the current picture

  // TestPicture results besides the stamp mode (0 to 65535).
  static constexpr int32_t PictureKindOrdinary = -2;  // used as its centred square, scaled
  static constexpr int32_t PictureKindExact = -1;     // 400 x 400, used as it is

  // Stamp modes written by the conversion; a reader looks at the lowest bit only.
  static constexpr int32_t StampModePlain = 2;
  static constexpr int32_t StampModeMixed = 3;

  // Size of the background and of a converted picture.
  static constexpr int BackSize = 400;
  static constexpr int ConvertedHeight = 432;
  static constexpr int ImageTop = 32;  // first image row of a converted picture

  // The buffer holds the standard picture; no choice made yet.
  BackPicture();
  virtual ~BackPicture() = default;
  BackPicture(const BackPicture&) = delete;
  BackPicture& operator=(const BackPicture&) = delete;

  // The buffer itself, shared: every later rendering shows through it.
  std::shared_ptr<Picture> GetPicture() const;
  // Chooses by name inside "picts": "" the standard picture, a file, or a
  // group folder. A name that cannot be used leaves the previous choice and
  // gives false.
  bool SetPictureName(const std::string& name);
  // Chooses one given file (already opened by the caller).
  void SetPictureFile(const std::shared_ptr<FolderItem>& file);
  // The game with the current picture was completed: a group offers another
  // file at the next start.
  void GameClear();
  // Picks and renders the picture for a new game when the choice changed or
  // the last game was cleared.
  void GameStart();

  // PictureKindOrdinary, PictureKindExact or the stamp mode of a converted
  // background picture. A nil picture is ordinary.
  int32_t TestPicture(const std::shared_ptr<Picture>& picture);
  // Draws the stamp row (signature and mode) into rows 0 to 7 of picture.
  // A mode of 0 or less leaves the mode squares white.
  void StampPicture(const std::shared_ptr<Picture>& picture, int32_t mode);
  // Whether "picts" holds a sub-folder (a group) of that name.
  bool TestPictureName(const std::string& name);

  // The one rule for which items of a group folder are the group's files:
  // those that exist (a broken or looping link does not), are visible and
  // are no folder (groups do not nest). A file that exists but cannot be
  // read as a picture is still one; it shows as OopsPict when picked.
  static bool IsGroupFile(const FolderItem& item);
  // How many of the group folder's items are its files.
  static int32_t GetGroupFileCount(const FolderItem& group);
  // The same for the group of that name in "picts"; 0 when it is no group.
  static int32_t GetGroupFileCount(const std::string& name);

  // Draws source at (0, 0) of g as the background is made from it: an
  // ordinary picture (kind PictureKindOrdinary) as its largest centred square
  // scaled to 400 x 400, the odd pixel left at the bottom or right; an exact
  // one as it is. Other kinds draw nothing. Also the conversion's way from a
  // chosen picture to its image.
  static void DrawSourceSquare(Graphics& g, const std::shared_ptr<Picture>& source, int32_t kind);

  // For writers of converted pictures: draws the 400 x 400 source into
  // rows 32 to 431 of the 400 x 432 destination, tile-mixed, so that the
  // reader gives the source back exactly.
  static void MixTiles(const std::shared_ptr<Picture>& source400,
                       const std::shared_ptr<Picture>& destination432);

 protected:
  // Redraws the whole buffer from picture according to its kind; nil stands
  // for the standard picture. When no picture can be had the buffer stays.
  void SetPicture(const std::shared_ptr<Picture>& picture);
  // The signature bits from the first four bytes of text.
  void MakeSignArrey(const std::string& text);

  std::shared_ptr<Picture> ItsBasePicture;
  std::string ItsPictureName;
  std::shared_ptr<FolderItem> ItsPictureFile;
  std::vector<std::shared_ptr<FolderItem>> ItsFileArrey;
  int32_t ItsFileCount = 0;
  int32_t ItsFileCurrent = -1;
  int32_t ItsPictureStatus = PictureStatusInUse;
  std::array<int32_t, 32> ItsSignArrey{};
  std::shared_ptr<Picture> ItsSignPicture;

 private:
  // Opens the file in use and renders it, OopsPict when it cannot be read.
  void RenderCurrentFile();
  // Stores file at ItsFileArrey(ItsFileCount), growing the array, and counts it.
  void AddFile(const std::shared_ptr<FolderItem>& file);
  // The "picts" folder beside the application, or nullptr when there is none.
  static std::shared_ptr<FolderItem> PictsFolder();
};
