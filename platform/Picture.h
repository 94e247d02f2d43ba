#pragma once
#include <memory>
#include <string>

#include "platform/Color.h"

class FolderItem;
class Graphics;

// Per-pixel access to a picture.
class RGBSurface {
 public:
  virtual ~RGBSurface() = default;
  // Outside the picture: black, and writes are ignored.
  virtual Color Pixel(int x, int y) const = 0;
  virtual void SetPixel(int x, int y, Color c) = 0;
};

// A bitmap of a given depth (1, 8, 16, 24 or 32 bits) with an optional mask.
//
// Drawing always happens on a 32-bit surface; the depth shows where it
// matters: pixel reads, drawing the picture elsewhere and saving all see the
// colours reduced to the depth (16: 5 bits a channel; 8: a fixed 256-colour
// palette; 1: black and white by brightness).
class Picture : public std::enable_shared_from_this<Picture> {
 public:
  // A new picture, all white. nullptr when the size or depth is not usable
  // (width or height below 1, or more pixels than MaxPixels).
  static std::shared_ptr<Picture> Create(int width, int height, int depth);
  // The file opened as a picture (PNG, JPEG, BMP, GIF; whatever Qt reads).
  // An alpha channel becomes the picture's mask. nullptr when the file is
  // missing, unreadable, not a picture, or would decode larger than MaxPixels.
  static std::shared_ptr<Picture> Open(const std::shared_ptr<FolderItem>& file);

  // A sane bound on decoded pictures: 64 megapixels.
  static constexpr long long MaxPixels = 64LL * 1024 * 1024;

  int Width() const;
  int Height() const;
  int Depth() const;

  // The drawing surface; the same object on every call.
  std::shared_ptr<class Graphics> Graphics();

  // The mask: a grey picture of the same size laid over this one. Black is
  // opaque, white transparent, a grey of brightness m leaves opacity 1 - m.
  // With create true a missing mask is made (all black: fully opaque).
  std::shared_ptr<Picture> Mask(bool create = true);
  bool HasMask() const;

  // 1: pure white pixels are not drawn. 0: they are.
  int Transparent = 0;

  std::shared_ptr<class RGBSurface> RGBSurface();

  enum class SaveFormat { PNG, BMP, JPEG };
  // Writes the picture at its depth. quality 0..100 (used by JPEG; -1 the
  // writer's default). false when the file cannot be written; an existing
  // file is then left as it was, unless its folder takes no new file and it
  // had to be written in place.
  bool Save(const std::shared_ptr<FolderItem>& file, SaveFormat format, int quality = 100);
  // The framework's format codes for the same writers.
  static constexpr int SaveAsPNG = 150;
  static constexpr int SaveAsJPEG = 151;
  static constexpr int SaveAsWindowsBMP = 350;
  // Save by format code; false for a code that names no writer.
  bool Save(const std::shared_ptr<FolderItem>& file, int formatCode, int quality);
  // Whether a format given by its type identifier ("public.png",
  // "com.microsoft.bmp", "public.jpeg") can be written.
  static bool IsExportFormatSupported(const std::string& typeIdentifier);

  ~Picture();
  struct Impl;
  Impl& impl() { return *impl_; }
  const Impl& impl() const { return *impl_; }

 private:
  explicit Picture(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
