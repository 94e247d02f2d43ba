#pragma once
// Shared by the BackPicture tests: a probe onto the protected state, picture
// builders, and a resources folder holding solid stand-ins for BackPict and
// OopsPict (the catalogue caches them for the whole run).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "components/Resources.h"
#include "game/BackPicture.h"
#include "platform/Color.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/TestSeams.h"
#include "platform/Utilities.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolder.h"

inline constexpr Color kBackColor = RGB(20, 90, 200);   // BackPict stand-in
inline constexpr Color kOopsColor = RGB(230, 20, 160);  // OopsPict stand-in

class BackPictureProbe : public BackPicture {
 public:
  using BackPicture::ItsBasePicture;
  using BackPicture::ItsFileArrey;
  using BackPicture::ItsFileCount;
  using BackPicture::ItsFileCurrent;
  using BackPicture::ItsPictureFile;
  using BackPicture::ItsPictureName;
  using BackPicture::ItsPictureStatus;
  using BackPicture::ItsSignArrey;
  using BackPicture::SetPicture;
};

// A colour unique to every pixel of a 400 x 432 area.
inline Color PatternAt(int x, int y) { return RGB(x % 256, y % 256, 16 * (x / 256) + 64 * (y / 256) + 7); }

// A picture whose every pixel is told apart by PatternAt (offset by dy rows).
inline std::shared_ptr<Picture> Patterned(int width, int height, int dy = 0) {
  auto p = Picture::Create(width, height, 32);
  auto g = p->Graphics();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) g->SetPixel(x, y, PatternAt(x, y + dy));
  return p;
}

inline Color PixelOf(const std::shared_ptr<Picture>& p, int x, int y) { return p->Graphics()->Pixel(x, y); }

// How many pixels of the buffer differ from the source rectangle starting at
// (sx, sy) of source; 0 when the buffer is that rectangle unchanged.
inline int CountDifferences(const std::shared_ptr<Picture>& buffer, const std::shared_ptr<Picture>& source,
                            int sx, int sy) {
  int differences = 0;
  auto b = buffer->Graphics();
  auto s = source->Graphics();
  for (int y = 0; y < buffer->Height(); ++y)
    for (int x = 0; x < buffer->Width(); ++x)
      if (!(b->Pixel(x, y) == s->Pixel(sx + x, sy + y))) ++differences;
  return differences;
}

inline int CountNot(const std::shared_ptr<Picture>& p, Color color) {
  int differences = 0;
  auto g = p->Graphics();
  for (int y = 0; y < p->Height(); ++y)
    for (int x = 0; x < p->Width(); ++x)
      if (!(g->Pixel(x, y) == color)) ++differences;
  return differences;
}

// A converted background picture built as the conversion does it.
inline std::shared_ptr<Picture> Converted(BackPicture& model, const std::shared_ptr<Picture>& image, int32_t mode,
                                          int depth = 32) {
  auto file = Picture::Create(BackPicture::BackSize, BackPicture::ConvertedHeight, depth);
  file->Graphics()->UseOldRenderer = true;
  model.StampPicture(file, mode);
  if (mode % 2 == 1)
    BackPicture::MixTiles(image, file);
  else
    file->Graphics()->DrawPicture(image, 0, BackPicture::ImageTop);
  return file;
}

// Points the resources folder at solid BackPict and OopsPict stand-ins, or at
// an empty folder, for as long as it lives, with the catalogue emptied. The
// catalogue caches what it loads for the whole run, so a fixture declares it
// before anything that loads a picture.
class ResourcesFolder {
 public:
  explicit ResourcesFolder(bool withPictures) : scope_(ScopedSpecialFolder::Which::Resources, Prepared(withPictures)) {}

 private:
  const std::string& Prepared(bool withPictures) {
    if (withPictures) {
      WriteSolidPng(folder_, "BackPict.png", 400, 400, kBackColor);
      WriteSolidPng(folder_, "OopsPict.png", 400, 400, kOopsColor);
    }
    return folder_.Path();
  }
  ScopedFreshResources fresh_;
  TestFolder folder_;
  ScopedSpecialFolder scope_;
};

// A fresh application folder per test, with Rnd under the test's control,
// and the resources folder with or without the stand-in pictures.
template <bool WithPictures>
class AppFolderTestOf : public testing::Test {
 protected:
  void FixRnd(double value) {
    rnd_.emplace([value] { return value; });
  }
  // A solid ordinary picture file inside "picts".
  std::string PictFile(const std::string& relative, Color color) const {
    return WriteSolidPng(app_, "picts/" + relative, 40, 40, color);
  }
  std::shared_ptr<FolderItem> PictItem(const std::string& relative) const {
    return FolderItem::FromPath(app_.PathOf("picts/" + relative));
  }
  ResourcesFolder resources_{WithPictures};
  TestFolder app_;
  ScopedSpecialFolder appScope_{ScopedSpecialFolder::Which::Application, app_.Path()};
  std::optional<ScopedRndSource> rnd_;
};
using AppFolderTest = AppFolderTestOf<true>;
