#include "platform/Graphics.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/internal/GraphicsTarget.h"
#include "platform/Picture.h"
#include "platform/internal/PictureImpl.h"
#include "platform/internal/PixelRows.h"
#include "platform/internal/WidgetImpl.h"

namespace {

QRgb ToRgb(Color c) { return qRgb(c.Red, c.Green, c.Blue); }
Color ToColor(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

// The part of a rectangle inside a width x height area; empty when nothing
// of it is inside or its size is not positive. Wide arithmetic, so extreme
// coordinates cannot wrap round.
QRect ClipRect(long long x, long long y, long long w, long long h, long long width, long long height) {
  if (w <= 0 || h <= 0) return {};
  const long long left = std::max(x, 0LL), top = std::max(y, 0LL);
  const long long right = std::min(x + w, width), bottom = std::min(y + h, height);
  if (left >= right || top >= bottom) return {};
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

struct Placement {
  long long x, y, w, h;      // destination rectangle
  long long sx, sy, sw, sh;  // source rectangle
  QRect clip;                // destination pixels inside the surface
  QRect sourceClip;          // source pixels inside the picture
  bool Scaled() const { return w != sw || h != sh; }
};

// The destination pixels along one axis that have a source pixel under them,
// and which one: the same offset throughout when the axis is not scaled,
// otherwise the nearest source pixel by its centre.
struct Axis {
  int first = 0;
  int count = 0;
  long long offset = 0;
  std::vector<int> nearest;  // scaled only: the source of each, from first
  bool Scaled() const { return !nearest.empty(); }
  int Source(int i) const { return Scaled() ? nearest[static_cast<size_t>(i)] : static_cast<int>(first + i + offset); }
};

Axis MapAxis(int clipFirst, int clipCount, long long dest, long long destSize, long long source, long long sourceSize,
             int sourceLimit) {
  Axis axis;
  if (destSize == sourceSize) {
    const long long offset = source - dest;
    const long long first = std::max<long long>(clipFirst, -offset);
    const long long end = std::min<long long>(0LL + clipFirst + clipCount, sourceLimit - offset);
    if (first < end) {
      axis.first = static_cast<int>(first);
      axis.count = static_cast<int>(end - first);
      axis.offset = offset;
    }
    return axis;
  }
  // The nearest source pixel only grows along the axis, so those inside the
  // source picture form one run.
  for (int i = 0; i < clipCount; ++i) {
    const long long u = clipFirst + i - dest;
    const long long s = source + ((2 * u + 1) * sourceSize) / (2 * destSize);
    if (s < 0) continue;
    if (s >= sourceLimit) break;
    if (axis.nearest.empty()) axis.first = clipFirst + i;
    axis.nearest.push_back(static_cast<int>(s));
  }
  axis.count = static_cast<int>(axis.nearest.size());
  return axis;
}

// What a picture lays over the pixels it is drawn on.
struct Coverage {
  // Shallow copies: when a picture is drawn into itself or its mask, the
  // first write detaches the target and these keep the pixels as they were.
  QImage surface;
  QImage mask;             // null when every pixel has the same opacity
  uint32_t opacity = 255;  // that opacity
  bool keyed = false;      // pure white is left out
};

Coverage CoverageOf(const Picture& picture) {
  const auto& im = picture.impl();
  Coverage cover;
  cover.surface = im.surface;
  cover.keyed = picture.Transparent != 0;
  if (im.mask) {
    const auto& m = im.mask->impl();
    if (m.uniform) {
      // A mask's grey of brightness m leaves opacity 1 - m.
      cover.opacity = 255 - std::max({qRed(m.uniformColour), qGreen(m.uniformColour), qBlue(m.uniformColour)});
    } else {
      cover.mask = m.surface;
    }
  }
  return cover;
}

// Row by row through an image without a call per row.
struct Rows {
  explicit Rows(const QImage& image) : bits(image.constBits()), stride(image.bytesPerLine()) {}
  const uint32_t* operator[](int y) const { return reinterpret_cast<const uint32_t*>(bits + y * stride); }
  const uchar* bits;
  qsizetype stride;
};

// One run of source pixels over a run of the target's.
void LayRun(uint32_t* dst, const uint32_t* src, const uint32_t* mask, int count, const Coverage& cover) {
  if (mask) {
    pixelrows::BlendMasked(dst, src, mask, count, cover.keyed);
  } else if (cover.opacity < 255) {
    pixelrows::BlendConstant(dst, src, count, cover.opacity, cover.keyed);
  } else if (cover.keyed) {
    pixelrows::CopyKeyed(dst, src, count);
  } else {
    std::memcpy(dst, src, static_cast<size_t>(count) * sizeof(uint32_t));
  }
}

// Draws onto a picture unscaled or nearest-pixel scaled, with each pixel of
// opacity a giving round(src * a + dst * (1 - a)), reduced to the target's
// depth.
void DrawNearest(Picture::Impl& dst, const Picture& picture, const Placement& at) {
  Coverage cover = CoverageOf(picture);
  if (cover.mask.isNull() && cover.opacity == 0) return;
  bool reduce = dst.depth < 24;
  if (reduce && cover.mask.isNull() && cover.opacity == 255 && !cover.keyed) {
    // An opaque copy lands as the source's pixels reduced to the target's
    // depth, which need no reducing when they are at that depth already
    // (black and white, all a 1-bit picture holds, are at every depth). A
    // reduced copy of the source is kept only when it is no larger than the
    // target, as sprite sheets are; a large picture is reduced where drawn.
    const long long sourcePixels = 1LL * picture.Width() * picture.Height();
    if (picture.Depth() == dst.depth || picture.Depth() == 1) {
      reduce = false;
    } else if (sourcePixels <= 1LL * dst.width * dst.height) {
      if (const QImage* reduced = ReducedImage(picture, dst)) {
        cover.surface = *reduced;
        reduce = false;
      }
    }
  }
  const QRect& clip = at.clip;
  const Axis cols = MapAxis(clip.left(), clip.width(), at.x, at.w, at.sx, at.sw, cover.surface.width());
  const Axis rows = MapAxis(clip.top(), clip.height(), at.y, at.h, at.sy, at.sh, cover.surface.height());
  if (cols.count == 0 || rows.count == 0) return;
  const bool masked = !cover.mask.isNull();

  // Scaled across: each source row picked out into a run once.
  std::vector<uint32_t> picked, pickedMask;
  if (cols.Scaled()) {
    picked.resize(static_cast<size_t>(cols.count));
    if (masked) pickedMask.resize(static_cast<size_t>(cols.count));
  }
  int pickedRow = -1;

  const Rows source(cover.surface);
  const Rows sourceMask(cover.mask);
  uchar* bits = dst.surface.bits();
  const qsizetype stride = dst.surface.bytesPerLine();
  for (int j = 0; j < rows.count; ++j) {
    const int sy = rows.Source(j);
    const uint32_t* src = source[sy];
    const uint32_t* mask = masked ? sourceMask[sy] : nullptr;
    if (cols.Scaled()) {
      if (sy != pickedRow) {
        for (int i = 0; i < cols.count; ++i) picked[static_cast<size_t>(i)] = src[cols.nearest[static_cast<size_t>(i)]];
        if (masked)
          for (int i = 0; i < cols.count; ++i)
            pickedMask[static_cast<size_t>(i)] = mask[cols.nearest[static_cast<size_t>(i)]];
        pickedRow = sy;
      }
      src = picked.data();
      mask = masked ? pickedMask.data() : nullptr;
    } else {
      src += cols.first + cols.offset;
      if (mask) mask += cols.first + cols.offset;
    }
    uint32_t* out = reinterpret_cast<uint32_t*>(bits + (rows.first + j) * stride) + cols.first;
    LayRun(out, src, mask, cols.count, cover);
    // Pixels left as they were are already at the depth; reducing them
    // again keeps them.
    if (reduce) dst.ReduceRun(out, cols.count);
  }
}

// Draws through a painter (a control's paint, or smooth scaling on a
// picture), clipped to the width x height area.
void PaintImage(QPainter& painter, int width, int height, const QImage& src, const Placement& at, bool smooth) {
  const QRect& part = at.sourceClip;
  const double fx = static_cast<double>(at.w) / static_cast<double>(at.sw);
  const double fy = static_cast<double>(at.h) / static_cast<double>(at.sh);
  const QRectF dest(static_cast<double>(at.x) + (part.x() - at.sx) * fx, static_cast<double>(at.y) + (part.y() - at.sy) * fy,
                    part.width() * fx, part.height() * fy);
  painter.save();
  painter.setClipRect(QRect(0, 0, width, height), Qt::IntersectClip);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  if (!at.Scaled()) {
    painter.drawImage(QPoint(static_cast<int>(at.x + (part.x() - at.sx)), static_cast<int>(at.y + (part.y() - at.sy))),
                      src, part);
  } else if (smooth) {
    // Just the part, so smoothing cannot pull in pixels from outside the
    // source rectangle: a view on the source's own rows where the pixels
    // allow it, so a large source costs no second surface.
    if (src.depth() == 32) {
      const QImage view(src.constScanLine(part.y()) + static_cast<qsizetype>(part.x()) * 4, part.width(),
                        part.height(), src.bytesPerLine(), src.format());
      painter.drawImage(dest, view);
    } else {
      painter.drawImage(dest, src.copy(part));
    }
  } else {
    painter.drawImage(dest, src, QRectF(part));
  }
  painter.restore();
}

class PictureTarget final : public Graphics::Target {
 public:
  explicit PictureTarget(std::weak_ptr<Picture> picture) : picture_(std::move(picture)) {}
  std::shared_ptr<Picture> picture() const override { return picture_.lock(); }

 private:
  std::weak_ptr<Picture> picture_;
};

class PainterTarget final : public Graphics::Target {
 public:
  explicit PainterTarget(QPainter& painter) : painter_(painter) {}
  QPainter* painter() const override { return &painter_; }

 private:
  QPainter& painter_;
};

class PictureGraphics final : public Graphics {
 public:
  explicit PictureGraphics(std::weak_ptr<Picture> picture) : target_(std::move(picture)) {}

  int Width() const override {
    auto picture = target_.picture();
    return picture ? picture->Width() : 0;
  }
  int Height() const override {
    auto picture = target_.picture();
    return picture ? picture->Height() : 0;
  }
  Color Pixel(int x, int y) const override {
    auto picture = target_.picture();
    return picture ? picture->RGBSurface()->Pixel(x, y) : RGB(0, 0, 0);
  }
  void SetPixel(int x, int y, Color c) override {
    if (auto picture = target_.picture()) picture->RGBSurface()->SetPixel(x, y, c);
  }

 protected:
  Target& target() override { return target_; }
  const Target& target() const override { return target_; }

 private:
  PictureTarget target_;
};

class PainterGraphics final : public Graphics {
 public:
  PainterGraphics(QPainter& painter, int width, int height)
      : target_(painter), width_(std::max(width, 0)), height_(std::max(height, 0)) {}

  int Width() const override { return width_; }
  int Height() const override { return height_; }

  Color Pixel(int x, int y) const override {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return RGB(0, 0, 0);
    QPainter& painter = *target_.painter();
    QPaintDevice* device = painter.device();
    if (device && device->devType() == QInternal::Image) {
      const QImage* image = static_cast<const QImage*>(device);
      const QPoint p = painter.deviceTransform().map(QPoint(x, y));
      if (image->rect().contains(p)) return ToColor(image->pixel(p));
    }
    return RGB(0, 0, 0);
  }
  void SetPixel(int x, int y, Color c) override {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    target_.painter()->fillRect(QRect(x, y, 1, 1), QColor(ToRgb(c)));
  }

 protected:
  Target& target() override { return target_; }
  const Target& target() const override { return target_; }

 private:
  PainterTarget target_;
  int width_;
  int height_;
};

const QFont& FontOf(const Graphics::Target& target, const std::string& name, int size) {
  if (target.fontName != name || target.fontSize != size || target.fontSize == 0) {
    // The controls' font names mean the same here, so text measured on a
    // picture is the text a control shows.
    QFont font(FontFamily(name));
    font.setPixelSize(size > 0 ? size : 12);
    target.font = font;
    target.fontName = name;
    target.fontSize = size;
  }
  return target.font;
}

}  // namespace

std::unique_ptr<Graphics> MakePainterGraphics(QPainter& painter, int width, int height) {
  return std::make_unique<PainterGraphics>(painter, width, height);
}

std::shared_ptr<Graphics> MakePictureGraphics(const std::shared_ptr<Picture>& picture) {
  return std::make_shared<PictureGraphics>(picture);
}

void Graphics::FillRect(int x, int y, int width, int height) {
  const QRect r = ClipRect(x, y, width, height, Width(), Height());
  if (r.isEmpty()) return;
  Target& t = target();
  if (auto picture = t.picture()) {
    picture->impl().Fill(r, ToRgb(ForeColor));
  } else if (QPainter* painter = t.painter()) {
    painter->fillRect(r, QColor(ToRgb(ForeColor)));
  }
}

void Graphics::DrawRect(int x, int y, int width, int height) {
  if (width <= 0 || height <= 0) return;
  const long long pw = std::min(std::max(PenWidth, 1), width);
  const long long ph = std::min(std::max(PenHeight, 1), height);
  const int surfaceWidth = Width(), surfaceHeight = Height();
  std::vector<QRect> bands = {ClipRect(x, y, width, ph, surfaceWidth, surfaceHeight),
                              ClipRect(x, 0LL + y + height - ph, width, ph, surfaceWidth, surfaceHeight)};
  const long long side = height - 2 * ph;
  if (side > 0) {
    bands.push_back(ClipRect(x, y + ph, pw, side, surfaceWidth, surfaceHeight));
    bands.push_back(ClipRect(0LL + x + width - pw, y + ph, pw, side, surfaceWidth, surfaceHeight));
  }
  Target& t = target();
  auto picture = t.picture();
  QPainter* painter = t.painter();
  for (const QRect& band : bands) {
    if (band.isEmpty()) continue;
    if (picture) picture->impl().Fill(band, ToRgb(ForeColor));
    else if (painter) painter->fillRect(band, QColor(ToRgb(ForeColor)));
  }
}

void Graphics::DrawPicture(const std::shared_ptr<Picture>& picture, int x, int y) {
  if (!picture) return;
  DrawPicture(picture, x, y, picture->Width(), picture->Height(), 0, 0, picture->Width(), picture->Height());
}

void Graphics::DrawPicture(const std::shared_ptr<Picture>& picture, int x, int y, int width, int height, int sourceX,
                           int sourceY, int sourceWidth, int sourceHeight) {
  if (!picture || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return;
  const int surfaceWidth = Width(), surfaceHeight = Height();
  Placement at{x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, {}, {}};
  at.clip = ClipRect(x, y, width, height, surfaceWidth, surfaceHeight);
  at.sourceClip = ClipRect(sourceX, sourceY, sourceWidth, sourceHeight, picture->Width(), picture->Height());
  if (at.clip.isEmpty() || at.sourceClip.isEmpty()) return;

  Target& t = target();
  if (auto target = t.picture()) {
    auto& dst = target->impl();
    if (!at.Scaled() || UseOldRenderer) {
      DrawNearest(dst, *picture, at);
    } else {
      // A shallow copy: when a picture is drawn into itself, the first write
      // detaches the surface and this copy keeps the pixels as they were.
      const QImage source = DrawableImage(*picture);
      QPainter painter(&dst.surface);
      PaintImage(painter, surfaceWidth, surfaceHeight, source, at, true);
      painter.end();
      dst.ReduceRect(at.clip);
    }
    dst.Touch();
  } else if (QPainter* painter = t.painter()) {
    PaintImage(*painter, surfaceWidth, surfaceHeight, DrawableImage(*picture), at, at.Scaled() && !UseOldRenderer);
  }
}

void Graphics::DrawString(const std::string& text, int x, int y, int wrapWidth) {
  if (text.empty() || !qGuiApp) return;
  Target& t = target();
  auto picture = t.picture();
  QPainter* painter = t.painter();
  if (!picture && !painter) return;

  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  s.replace(QLatin1Char('\n'), QChar::LineSeparator);

  const QFont& font = FontOf(t, TextFont, TextSize);
  const QFontMetrics metrics(font);
  QTextLayout layout(s, font);
  QTextOption option;
  // Lines break between words, and anywhere (between Japanese characters
  // too) where a word does not fit.
  option.setWrapMode(wrapWidth > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  for (int index = 0;; ++index) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(wrapWidth > 0 ? wrapWidth : 1e7);
    // Baselines one text height apart, the first on y.
    line.setPosition(QPointF(0, index * metrics.height() + metrics.ascent() - line.ascent()));
  }
  layout.endLayout();

  const QPointF origin(x, y - metrics.ascent());
  const QColor colour(ToRgb(ForeColor));
  if (picture) {
    auto& dst = picture->impl();
    QPainter p(&dst.surface);
    p.setPen(colour);
    layout.draw(&p, origin);
    p.end();
    dst.ReduceRect(layout.boundingRect().translated(origin).toAlignedRect().adjusted(-2, -2, 2, 2));
    dst.Touch();
  } else {
    painter->save();
    painter->setClipRect(QRect(0, 0, Width(), Height()), Qt::IntersectClip);
    painter->setPen(colour);
    layout.draw(painter, origin);
    painter->restore();
  }
}

int Graphics::TextAscent() const {
  if (!qGuiApp) return 0;
  return QFontMetrics(FontOf(target(), TextFont, TextSize)).ascent();
}

int Graphics::TextHeight() const {
  if (!qGuiApp) return 0;
  return QFontMetrics(FontOf(target(), TextFont, TextSize)).height();
}

int Graphics::StringWidth(const std::string& text) const {
  if (!qGuiApp || text.empty()) return 0;
  return QFontMetrics(FontOf(target(), TextFont, TextSize))
      .horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
