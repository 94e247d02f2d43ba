/*
 * Keeps a picture on a 32-bit surface and offers filling, pixel access, a mask, saving and derived
 * images on top of it. Fill, SetPixel and ReduceRect pass colours through the reduction to the
 * picture's depth, so the surface holds colours that depth can show. DrawableImage and
 * ReducedImage store their result inside the picture and reuse it while the version they noted
 * still matches, which is why Fill and SetPixel call Touch after writing.
 */
#include "platform/Picture.h"

#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>
#include <array>

#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/internal/FileSystemInternal.h"
#include "platform/internal/GraphicsTarget.h"
#include "platform/internal/PictureImpl.h"

// ---------------------------------------------------------------------------
// Depth reduction

namespace {

// The 8-bit palette: the 6 x 6 x 6 colour cube (levels 0, 51, ..., 255) and
// ramps of red, green, blue and grey at the ten levels 17 * k that the cube
// lacks, so every multiple of 17 is an exact grey.
constexpr std::array<int, 10> kRamp = {17, 34, 68, 85, 119, 136, 170, 187, 221, 238};
// The ramps follow the cube: red at 216 to 225, green at 226 to 235, blue at 236 to 245, grey at
// 246 to 255. NearestPaletteIndex8 counts on this order.
constexpr int kCubeSize = 216;

QList<QRgb> MakePalette8() {
  QList<QRgb> palette;
  palette.reserve(256);
  // Blue changes fastest, so a cube colour sits at r * 36 + g * 6 + b. With the 216 cube colours
  // and four ramps of ten, the palette has exactly 256 entries and an index fits a byte.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) palette.push_back(qRgb(r * 51, g * 51, b * 51));
  for (int v : kRamp) palette.push_back(qRgb(v, 0, 0));
  for (int v : kRamp) palette.push_back(qRgb(0, v, 0));
  for (int v : kRamp) palette.push_back(qRgb(0, 0, v));
  for (int v : kRamp) palette.push_back(qRgb(v, v, v));
  return palette;
}

// Index into kRamp of the level nearest to target / scale (scale 1 or 3, so
// the grey ramp can be matched against the channel sum without division).
int NearestRamp(int target, int scale) {
  int best = 0;
  int bestDistance = std::abs(kRamp[0] * scale - target);
  for (int i = 1; i < static_cast<int>(kRamp.size()); ++i) {
    int d = std::abs(kRamp[i] * scale - target);
    // A tie keeps the lower level: 51 is 17 away from both 34 and 68, and gives 34.
    if (d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

inline int Sq(int v) { return v * v; }

// Keeps the top five bits of a channel and refills the low three from the highest of them, so 255
// stays 255. For 200: 200 >> 3 is 25, and 200 | 6 gives 206. Reducing 206 again gives 206.
QRgb Reduce16(QRgb c) {
  auto level = [](int v) {
    int five = v >> 3;
    return (five << 3) | (five >> 2);
  };
  return qRgb(level(qRed(c)), level(qGreen(c)), level(qBlue(c)));
}

// The largest channel counts as brightness, so pure blue becomes white and a grey of 127 black.
QRgb Reduce1(QRgb c) {
  return std::max({qRed(c), qGreen(c), qBlue(c)}) >= 128 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
}

}  // namespace

const QList<QRgb>& Palette8() {
  static const QList<QRgb> palette = MakePalette8();
  return palette;
}

// Starts from the nearest cube colour and tries one candidate from each ramp; a ramp must be
// strictly nearer to win. For (20, 20, 20) the cube gives black at distance 1200, the red ramp 809
// and the grey 17 only 27, so the result is index 246.
int NearestPaletteIndex8(QRgb c) {
  // Adding 25 before dividing by 51 rounds to the nearest level: 25 gives level 0, 26 gives level
  // 1.
  const int r = qRed(c), g = qGreen(c), b = qBlue(c);
  // The nearest cube colour is nearest channel by channel.
  const int ri = (r + 25) / 51, gi = (g + 25) / 51, bi = (b + 25) / 51;
  int best = ri * 36 + gi * 6 + bi;
  int bestDistance = Sq(r - ri * 51) + Sq(g - gi * 51) + Sq(b - bi * 51);
  if (bestDistance == 0) return best;

  auto consider = [&](int index, int distance) {
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  };
  int k = NearestRamp(r, 1);
  // A red ramp colour has no green or blue, so those channels count in full; the next two ramps
  // work likewise.
  consider(kCubeSize + k, Sq(r - kRamp[k]) + Sq(g) + Sq(b));
  k = NearestRamp(g, 1);
  consider(kCubeSize + 10 + k, Sq(r) + Sq(g - kRamp[k]) + Sq(b));
  k = NearestRamp(b, 1);
  consider(kCubeSize + 20 + k, Sq(r) + Sq(g) + Sq(b - kRamp[k]));
  // A grey's distance grows with its distance from the channels' mean.
  k = NearestRamp(r + g + b, 3);
  consider(kCubeSize + 30 + k, Sq(r - kRamp[k]) + Sq(g - kRamp[k]) + Sq(b - kRamp[k]));
  return best;
}

QRgb ReduceToDepth(QRgb c, int depth) {
  switch (depth) {
    case 1: return Reduce1(c);
    case 8: return Palette8()[NearestPaletteIndex8(c)];
    case 16: return Reduce16(c);
    // Depths 24 and 32 keep the colour and only become opaque.
    default: return c | 0xff000000u;
  }
}

namespace {
// 4096 slots of 8 bytes, 32 KB, allocated for a picture once it first reduces a colour at depth 8.
constexpr int kPaletteMemoBits = 12;
}  // namespace

QRgb Picture::Impl::Reduce(QRgb c) const {
  if (depth != 8) return ReduceToDepth(c, depth);
  // Matching a colour to the palette takes a search; a picture sees the same
  // few colours again and again.
  if (!paletteMemo) paletteMemo = std::make_unique<uint64_t[]>(size_t{1} << kPaletteMemoBits);
  const QRgb key = c | 0xff000000u;
  // The product wraps at 32 bits and its top 12 bits pick the slot, 0 to 4095. Colours sharing a
  // slot overwrite each other, which costs a new search but never gives a wrong colour.
  uint64_t& entry = paletteMemo[(key * 2654435761u) >> (32 - kPaletteMemoBits)];
  // The upper half of an entry is the key, the lower half the result. Slots start at zero and a
  // key's alpha is 255, so an empty slot cannot match.
  if (entry >> 32 == key) return static_cast<QRgb>(entry);
  const QRgb reduced = ReduceToDepth(key, 8);
  entry = (uint64_t{key} << 32) | reduced;
  return reduced;
}

void Picture::Impl::ReduceRun(QRgb* row, int count) const {
  // The first pixel is read below, before the loop, so an empty run must leave here.
  if (count <= 0) return;
  // Runs are mostly a few colours at a time: remember the last one.
  QRgb lastIn = row[0] | 0xff000000u, lastOut = Reduce(lastIn);
  for (int x = 0; x < count; ++x) {
    // Alpha is set before comparing, so pixels that differ only in alpha count as one colour.
    const QRgb c = row[x] | 0xff000000u;
    if (c != lastIn) {
      lastIn = c;
      lastOut = Reduce(c);
    }
    row[x] = lastOut;
  }
}

void Picture::Impl::ReduceRect(const QRect& area) {
  // The area may reach beyond the picture; it is clipped here. Touch is not called, so this step
  // alone does not renew the cached images.
  QRect r = area & QRect(0, 0, width, height);
  if (depth >= 24 || r.isEmpty()) return;
  uchar* bits = surface.bits();
  const qsizetype stride = surface.bytesPerLine();
  for (int y = r.top(); y <= r.bottom(); ++y) ReduceRun(reinterpret_cast<QRgb*>(bits + y * stride) + r.left(), r.width());
}

// The rectangle must lie inside the picture, as it is not clipped here.
void Picture::Impl::Fill(const QRect& r, QRgb c) {
  if (r.isEmpty()) return;
  const QRgb value = Reduce(c);
  // Filling a picture of one colour with that colour changes nothing (the
  // fader holding its opacity does this every tick).
  if (uniform && uniformColour == value) return;
  uchar* bits = surface.bits();
  const qsizetype stride = surface.bytesPerLine();
  for (int y = r.top(); y <= r.bottom(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride);
    std::fill_n(row + r.left(), r.width(), value);
  }
  Touch();
  // Only a fill of the whole picture proves it to be of one colour, whatever it held before.
  if (r == QRect(0, 0, width, height)) {
    uniform = true;
    uniformColour = value;
  }
}

// ---------------------------------------------------------------------------
// Pixel access

namespace {

// Holds the picture weakly, because the picture owns this object and a strong link back would keep
// both alive for good. Once the picture is gone, reads give black and writes do nothing.
class PictureRGBSurface final : public RGBSurface {
 public:
  explicit PictureRGBSurface(std::weak_ptr<Picture> picture) : picture_(std::move(picture)) {}

  Color Pixel(int x, int y) const override {
    auto picture = picture_.lock();
    if (!picture) return RGB(0, 0, 0);
    const auto& im = picture->impl();
    if (x < 0 || y < 0 || x >= im.width || y >= im.height) return RGB(0, 0, 0);
    QRgb c = reinterpret_cast<const QRgb*>(im.surface.constScanLine(y))[x];
    return RGB(qRed(c), qGreen(c), qBlue(c));
  }

  void SetPixel(int x, int y, Color c) override {
    auto picture = picture_.lock();
    if (!picture) return;
    auto& im = picture->impl();
    if (x < 0 || y < 0 || x >= im.width || y >= im.height) return;
    // Stores the reduced colour, so a read may differ from what was set: at depth 1, (200, 0, 0)
    // reads back as white.
    reinterpret_cast<QRgb*>(im.surface.scanLine(y))[x] = im.Reduce(qRgb(c.Red, c.Green, c.Blue));
    im.Touch();
  }

 private:
  std::weak_ptr<Picture> picture_;
};

// The image written for a save: colours at the picture's depth, in the
// smallest pixel format the writers keep exactly.
QImage ImageForSave(const Picture::Impl& im, Picture::SaveFormat format) {
  // JPEG has neither a palette nor a one-bit form, so the depth does not change the pixel format
  // here.
  if (format == Picture::SaveFormat::JPEG) return im.surface.convertToFormat(QImage::Format_RGB888);
  if (im.depth == 1) {
    QImage out(im.width, im.height, QImage::Format_Mono);
    if (out.isNull()) return out;
    out.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // A new QImage has undefined pixels and the loop only sets bits, so black has to be laid down
    // first.
    out.fill(0);
    for (int y = 0; y < im.height; ++y) {
      const QRgb* src = reinterpret_cast<const QRgb*>(im.surface.constScanLine(y));
      uchar* dst = out.scanLine(y);
      // The leftmost pixel is the highest bit of its byte: x = 10 goes to byte 1, bit 0x80 >> 2 =
      // 0x20.
      for (int x = 0; x < im.width; ++x)
        if ((src[x] & 0xffffff) != 0) dst[x >> 3] |= static_cast<uchar>(0x80 >> (x & 7));
    }
    return out;
  }
  if (im.depth == 8) {
    QImage out(im.width, im.height, QImage::Format_Indexed8);
    if (out.isNull()) return out;
    out.setColorTable(Palette8());
    for (int y = 0; y < im.height; ++y) {
      const QRgb* src = reinterpret_cast<const QRgb*>(im.surface.constScanLine(y));
      uchar* dst = out.scanLine(y);
      // There is a first pixel in each row because Create refuses a width below 1. A run of equal
      // colours then needs one palette search.
      QRgb last = src[0];
      int lastIndex = NearestPaletteIndex8(last);
      for (int x = 0; x < im.width; ++x) {
        if (src[x] != last) {
          last = src[x];
          lastIndex = NearestPaletteIndex8(last);
        }
        dst[x] = static_cast<uchar>(lastIndex);
      }
    }
    return out;
  }
  return im.surface.convertToFormat(QImage::Format_RGB888);
}

const char* WriterFormat(Picture::SaveFormat format) {
  switch (format) {
    case Picture::SaveFormat::PNG: return "png";
    case Picture::SaveFormat::BMP: return "bmp";
    case Picture::SaveFormat::JPEG: return "jpeg";
  }
  // Reached for a value outside the enum; Save then returns false.
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Picture

Picture::Picture(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because the unique_ptr needs the complete Impl to delete it.
Picture::~Picture() = default;

std::shared_ptr<Picture> Picture::Create(int width, int height, int depth) {
  if (width < 1 || height < 1) return nullptr;
  // Widened before multiplying, as 65536 x 65536 does not fit an int. 8192 x 8192 is exactly the
  // limit and is accepted.
  if (static_cast<long long>(width) * height > MaxPixels) return nullptr;
  if (depth != 1 && depth != 8 && depth != 16 && depth != 24 && depth != 32) return nullptr;
  auto impl = std::make_unique<Impl>();
  impl->width = width;
  impl->height = height;
  impl->depth = depth;
  impl->surface = QImage(width, height, QImage::Format_RGB32);
  if (impl->surface.isNull()) return nullptr;  // out of memory
  impl->surface.fill(qRgb(255, 255, 255));
  // Matches the fill above, so filling a new picture with white returns early.
  impl->uniform = true;
  impl->uniformColour = qRgb(255, 255, 255);
  // The constructor is private, which rules out make_shared. A shared_ptr must own the picture,
  // since Graphics and RGBSurface take pointers from it.
  return std::shared_ptr<Picture>(new Picture(std::move(impl)));
}

int Picture::Width() const { return impl_->width; }
int Picture::Height() const { return impl_->height; }
int Picture::Depth() const { return impl_->depth; }

std::shared_ptr<Graphics> Picture::Graphics() {
  if (!impl_->graphics) impl_->graphics = MakePictureGraphics(shared_from_this());
  return impl_->graphics;
}

std::shared_ptr<Picture> Picture::Mask(bool create) {
  if (!impl_->mask && create) {
    // Depth 32 whatever this picture's depth, so the mask's greys are not reduced.
    impl_->mask = Create(impl_->width, impl_->height, 32);
    if (impl_->mask) {
      auto& m = impl_->mask->impl();
      // Create gives white, which in a mask means transparent; black makes the new mask change
      // nothing.
      m.Fill(m.surface.rect(), qRgb(0, 0, 0));
    }
  }
  return impl_->mask;
}

bool Picture::HasMask() const { return impl_->mask != nullptr; }

std::shared_ptr<RGBSurface> Picture::RGBSurface() {
  if (!impl_->rgbSurface) impl_->rgbSurface = std::make_shared<PictureRGBSurface>(weak_from_this());
  return impl_->rgbSurface;
}

bool Picture::Save(const std::shared_ptr<FolderItem>& file, SaveFormat format, int quality) {
  if (!file) return false;
  const std::string path = file->NativePath();
  const char* writerFormat = WriterFormat(format);
  if (path.empty() || !writerFormat || fsinternal::OutputCreationFails()) return false;
  // Built before the file is opened, so running out of memory here touches nothing on disk.
  QImage image = ImageForSave(*impl_, format);
  if (image.isNull()) return false;

  // Written aside and moved into place, so a failed save leaves an existing
  // file as it was. Only where the folder takes no file beside it is an
  // existing file written in place, as the one way to save there at all.
  QSaveFile out(QString::fromStdString(path));
  out.setDirectWriteFallback(true);
  if (!out.open(QIODevice::WriteOnly)) return false;
  QImageWriter writer(&out, writerFormat);
  // A quality of 150 becomes 100, and one below -1 becomes -1, Qt's default.
  if (format == SaveFormat::JPEG) writer.setQuality(std::clamp(quality, -1, 100));
  if (!writer.write(image)) {
    out.cancelWriting();
    return false;
  }
  // QSaveFile puts the new file in place only now, so a failure up to this point must count as a
  // failed save.
  return out.commit();
}

bool Picture::Save(const std::shared_ptr<FolderItem>& file, int formatCode, int quality) {
  switch (formatCode) {
    case SaveAsPNG: return Save(file, SaveFormat::PNG, quality);
    case SaveAsJPEG: return Save(file, SaveFormat::JPEG, quality);
    case SaveAsWindowsBMP: return Save(file, SaveFormat::BMP, quality);
  }
  return false;
}

bool Picture::IsExportFormatSupported(const std::string& typeIdentifier) {
  QByteArray format;
  if (typeIdentifier == "public.png") format = "png";
  else if (typeIdentifier == "com.microsoft.bmp") format = "bmp";
  else if (typeIdentifier == "public.jpeg") format = "jpeg";
  else return false;
  // A known identifier is not enough: the writers Qt offers depend on its image plugins.
  return QImageWriter::supportedImageFormats().contains(format);
}

// ---------------------------------------------------------------------------
// Internal helpers

const QImage& DrawableImage(const Picture& picture) {
  const auto& im = picture.impl();
  const Picture* mask = im.mask.get();
  const int transparent = picture.Transparent != 0 ? 1 : 0;
  // Without mask or transparency the surface itself serves, with no copy. Either way the reference
  // is to an image inside the picture, which a later call may rebuild.
  if (!mask && !transparent) return im.surface;

  // The mask is a picture with a version of its own, so a change in it also renews the cached
  // image.
  const uint64_t maskVersion = mask ? mask->impl().version : 0;
  if (im.drawableValid && im.drawableVersion == im.version && im.drawableMask == mask &&
      im.drawableMaskVersion == maskVersion && im.drawableTransparent == transparent)
    return im.drawable;

  if (im.drawable.size() != im.surface.size() || im.drawable.format() != QImage::Format_ARGB32)
    im.drawable = QImage(im.width, im.height, QImage::Format_ARGB32);
  // Cleared before the rebuild, so the early return below cannot leave an old result marked as
  // valid.
  im.drawableValid = false;
  if (im.drawable.isNull()) return im.surface;  // out of memory: draw opaque

  uchar* bits = im.drawable.bits();
  const qsizetype stride = im.drawable.bytesPerLine();
  for (int y = 0; y < im.height; ++y) {
    const QRgb* src = reinterpret_cast<const QRgb*>(im.surface.constScanLine(y));
    const QRgb* m = mask ? reinterpret_cast<const QRgb*>(mask->impl().surface.constScanLine(y)) : nullptr;
    QRgb* out = reinterpret_cast<QRgb*>(bits + y * stride);
    for (int x = 0; x < im.width; ++x) {
      const QRgb c = src[x] & 0xffffff;
      // A mask's grey of brightness m leaves opacity 1 - m.
      uint32_t alpha = 255;
      // A mask grey of 64 gives alpha 255 - 64 = 191. In a coloured mask pixel the largest channel
      // counts.
      if (m) alpha = 255 - std::max({qRed(m[x]), qGreen(m[x]), qBlue(m[x])});
      // Exact white disappears whatever the mask says; (254, 255, 255) is still drawn.
      if (transparent && c == 0xffffff) alpha = 0;
      out[x] = (alpha << 24) | c;
    }
  }
  im.drawableValid = true;
  im.drawableVersion = im.version;
  im.drawableMask = mask;
  im.drawableMaskVersion = maskVersion;
  im.drawableTransparent = transparent;
  return im.drawable;
}

const QImage* ReducedImage(const Picture& picture, const Picture::Impl& target) {
  const auto& im = picture.impl();
  // One result is kept, for one depth at a time. The depth is enough to identify it, because the
  // reduction depends on nothing else in the target.
  if (!im.reduced.isNull() && im.reducedDepth == target.depth && im.reducedVersion == im.version) return &im.reduced;
  // A deep copy, so that reducing the rows leaves the picture's own surface unchanged.
  im.reduced = im.surface.copy();
  if (im.reduced.isNull()) return nullptr;
  uchar* bits = im.reduced.bits();
  const qsizetype stride = im.reduced.bytesPerLine();
  for (int y = 0; y < im.height; ++y) target.ReduceRun(reinterpret_cast<QRgb*>(bits + y * stride), im.width);
  im.reducedDepth = target.depth;
  im.reducedVersion = im.version;
  return &im.reduced;
}
