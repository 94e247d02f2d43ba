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

// round((s * a + d * (255 - a)) / 255) for one channel, exactly.
inline uint32_t BlendChannel(uint32_t s, uint32_t d, uint32_t a) {
  const uint32_t t = s * a + d * (255 - a) + 128;
  return (t + (t >> 8)) >> 8;
}

inline QRgb Blend(QRgb s, QRgb d, uint32_t a) {
  return 0xff000000u | (BlendChannel(qRed(s), qRed(d), a) << 16) | (BlendChannel(qGreen(s), qGreen(d), a) << 8) |
         BlendChannel(qBlue(s), qBlue(d), a);
}

struct Placement {
  long long x, y, w, h;      // destination rectangle
  long long sx, sy, sw, sh;  // source rectangle
  QRect clip;                // destination pixels inside the surface
  QRect sourceClip;          // source pixels inside the picture
  bool Scaled() const { return w != sw || h != sh; }
};

// For each destination pixel along one axis, the nearest source pixel by
// its centre; -1 where that lies outside the source picture.
std::vector<int> NearestMap(int first, int count, long long dest, long long destSize, long long source,
                            long long sourceSize, int sourceLimit) {
  std::vector<int> map(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const long long u = first + i - dest;
    const long long s = destSize == sourceSize ? source + u : source + ((2 * u + 1) * sourceSize) / (2 * destSize);
    map[static_cast<size_t>(i)] = s >= 0 && s < sourceLimit ? static_cast<int>(s) : -1;
  }
  return map;
}

// Draws onto a picture pixel by pixel: unscaled or nearest-pixel scaled,
// with each pixel of opacity a giving round(src * a + dst * (1 - a)).
void BlendNearest(Picture::Impl& dst, const QImage& src, const Placement& at) {
  const QRect& clip = at.clip;
  const std::vector<int> cols = NearestMap(clip.left(), clip.width(), at.x, at.w, at.sx, at.sw, src.width());
  const std::vector<int> rows = NearestMap(clip.top(), clip.height(), at.y, at.h, at.sy, at.sh, src.height());
  const bool opaque = src.format() != QImage::Format_ARGB32;
  const bool reduce = dst.depth < 24;
  uchar* bits = dst.surface.bits();
  const qsizetype stride = dst.surface.bytesPerLine();

  // Unscaled opaque copies onto a full-depth picture are row copies.
  if (opaque && !reduce && !at.Scaled()) {
    auto firstCol = std::find_if(cols.begin(), cols.end(), [](int c) { return c >= 0; });
    if (firstCol == cols.end()) return;
    const size_t offset = static_cast<size_t>(firstCol - cols.begin());
    const size_t run = static_cast<size_t>(std::count_if(firstCol, cols.end(), [](int c) { return c >= 0; }));
    for (int j = 0; j < clip.height(); ++j) {
      if (rows[static_cast<size_t>(j)] < 0) continue;
      const QRgb* srow = reinterpret_cast<const QRgb*>(src.constScanLine(rows[static_cast<size_t>(j)]));
      QRgb* drow = reinterpret_cast<QRgb*>(bits + (clip.top() + j) * stride) + clip.left() + offset;
      std::memmove(drow, srow + *firstCol, run * sizeof(QRgb));
    }
    return;
  }

  QRgb lastIn = 0, lastOut = dst.Reduce(0);
  for (int j = 0; j < clip.height(); ++j) {
    const int sy = rows[static_cast<size_t>(j)];
    if (sy < 0) continue;
    const QRgb* srow = reinterpret_cast<const QRgb*>(src.constScanLine(sy));
    QRgb* drow = reinterpret_cast<QRgb*>(bits + (clip.top() + j) * stride) + clip.left();
    for (int i = 0; i < clip.width(); ++i) {
      const int sx = cols[static_cast<size_t>(i)];
      if (sx < 0) continue;
      const QRgb c = srow[sx];
      QRgb out;
      if (opaque) {
        out = c | 0xff000000u;
      } else {
        const uint32_t a = qAlpha(c);
        if (a == 0) continue;
        out = a == 255 ? c : Blend(c, drow[i], a);
      }
      if (reduce) {
        if (out != lastIn) {
          lastIn = out;
          lastOut = dst.Reduce(out);
        }
        out = lastOut;
      }
      drow[i] = out;
    }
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
    // A copy of just the part, so smoothing cannot pull in pixels from
    // outside the source rectangle.
    painter.drawImage(dest, src.copy(part));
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
    QFont font(QString::fromStdString(name));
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
  // A shallow copy: when a picture is drawn into itself, the first write
  // detaches the surface and this copy keeps the pixels as they were.
  const QImage source = DrawableImage(*picture);

  Target& t = target();
  if (auto target = t.picture()) {
    auto& dst = target->impl();
    if (!at.Scaled() || UseOldRenderer) {
      BlendNearest(dst, source, at);
    } else {
      QPainter painter(&dst.surface);
      PaintImage(painter, surfaceWidth, surfaceHeight, source, at, true);
      painter.end();
      dst.ReduceRect(at.clip);
    }
    dst.Touch();
  } else if (QPainter* painter = t.painter()) {
    PaintImage(*painter, surfaceWidth, surfaceHeight, source, at, at.Scaled() && !UseOldRenderer);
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
