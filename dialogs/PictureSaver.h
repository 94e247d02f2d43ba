#pragma once
// Picture savers: each writes a picture in one file format and then marks
// the file with that format's Mac file type and the creator it was made with.
#include <cstdint>
#include <memory>
#include <string>

class FolderItem;
class Picture;

class PictureSaver {
 public:
  // A saver of no format: it writes nothing anyone can use.
  explicit PictureSaver(const std::string& creator);
  virtual ~PictureSaver() = default;
  PictureSaver(const PictureSaver&) = delete;
  PictureSaver& operator=(const PictureSaver&) = delete;

  // Writes picture into file at quality (clamped into -1 to 100), then puts
  // the type and creator on it. true only when the writer reports the file
  // written; a failed save marks nothing, so a file it could not replace
  // keeps its old codes.
  virtual bool SavePicture(const std::shared_ptr<FolderItem>& file,
                           const std::shared_ptr<Picture>& picture, int32_t quality);
  // Stores the creator and lets the format set itself up.
  virtual void Constructor(const std::string& creator);

 protected:
  PictureSaver() = default;
  virtual void Initialize() {}

 public:
  // Whether the platform can write this format, as asked when the saver was made.
  virtual bool IsSaveAvail();
  // The file-name extension, with its dot.
  virtual std::string GetExtention();

 protected:
  int32_t ItsFileFoormat = 0;
  std::string ItsExtension;
  bool ItsSaveAvail = false;
  std::string ItsMacType;
  std::string ItsMacCreator;
};

class PictureSaverPNG : public PictureSaver {
 public:
  explicit PictureSaverPNG(const std::string& creator) { Constructor(creator); }
  void Initialize() override;
};

class PictureSaverBMP : public PictureSaver {
 public:
  explicit PictureSaverBMP(const std::string& creator) { Constructor(creator); }
  void Initialize() override;
};

class PictureSaverJPEG : public PictureSaver {
 public:
  explicit PictureSaverJPEG(const std::string& creator) { Constructor(creator); }
  void Initialize() override;
};
