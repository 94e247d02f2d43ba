#pragma once
// The Qt side of Picture; only platform/ sources include this.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Picture.h"

struct Picture::Impl {
  int width = 0;
  int height = 0;
  int depth = 32;
  // Always Format_RGB32 and always holding colours already reduced to the
  // picture's depth, so reads, copies and saves need no further reduction.
  QImage surface;
  // Bumped by every write (each ends with Touch); keys the drawable cache of
  // this picture and of any picture that uses this one as its mask.
  uint64_t version = 0;
  // True while every pixel is uniformColour: set by a fill of the whole
  // picture, cleared by any other write. A mask in this state gives one
  // opacity to every pixel, so drawing through it needs no pixel of it.
  bool uniform = false;
  QRgb uniformColour = 0;

  std::shared_ptr<Picture> mask;
  std::shared_ptr<class Graphics> graphics;
  std::shared_ptr<class RGBSurface> rgbSurface;

  // The picture as it is drawn elsewhere (colour plus opacity from the mask
  // and transparency), rebuilt only when one of its inputs changed.
  mutable QImage drawable;
  mutable bool drawableValid = false;
  mutable uint64_t drawableVersion = 0;
  mutable uint64_t drawableMaskVersion = 0;
  mutable const Picture* drawableMask = nullptr;
  mutable int drawableTransparent = 0;

  // The picture reduced to a lower depth, for opaque copies into pictures of
  // that depth; rebuilt when the picture changed.
  mutable QImage reduced;
  mutable int reducedDepth = 0;
  mutable uint64_t reducedVersion = 0;

  // 8-bit pictures: colours already matched to the palette, by a hash of the
  // colour (the colour, with its alpha byte set, in the high half; the
  // palette colour in the low half; 0 where nothing is kept yet).
  mutable std::unique_ptr<uint64_t[]> paletteMemo;

  void Touch() {
    ++version;
    uniform = false;
  }
  // The colour as a pixel of this picture's depth can hold it.
  QRgb Reduce(QRgb c) const;
  // Reduces a run of pixels of one row in place.
  void ReduceRun(QRgb* row, int count) const;
  // Reduces a region after something (text, smooth scaling) painted freely.
  void ReduceRect(const QRect& r);
  // Fills a rectangle already clipped to the picture.
  void Fill(const QRect& r, QRgb c);
};

// Reduction of a colour to a depth (1, 8, 16, 24, 32); alpha becomes opaque.
QRgb ReduceToDepth(QRgb c, int depth);
// The fixed 256-colour palette of 8-bit pictures and the index of the entry
// nearest to a colour.
const QList<QRgb>& Palette8();
int NearestPaletteIndex8(QRgb c);

// The image a picture draws elsewhere: its surface when it is fully opaque
// (Format_RGB32), otherwise Format_ARGB32 (not premultiplied) carrying the
// opacity of its mask and transparency. Cached on the picture.
const QImage& DrawableImage(const Picture& picture);
// The pixels of a picture as they land when copied opaque into a picture of
// the target's depth (below 24). Cached on the picture; nullptr when it
// cannot be made.
const QImage* ReducedImage(const Picture& picture, const Picture::Impl& target);
// A 32-bit picture made from the image; its alpha, where not all opaque,
// becomes the mask. An image handed over with std::move becomes the surface
// itself where it is 32 bits a pixel, so no second full copy is made.
// nullptr when the image is null or too large.
std::shared_ptr<Picture> PictureFromImage(QImage image);

// The test seam of Picture::Open: the hook hears of the file (by its path)
// once its size has been taken and once it has been checked whole, before it
// is decoded. nullptr removes it.
enum class PictureOpenMoment { SizeTaken, Checked };
void SetPictureOpenHook(std::function<void(PictureOpenMoment, const std::string&)> hook);
