/*
 * Supplies the images, colours and shapes that sprite code combines, then writes the result as
 * PNG. Painter helpers such as BevelTile draw through a QPainter, while AvoidWhite and FillWhere
 * edit pixels of the image directly. The format picked at creation decides whether SavePng writes
 * an alpha channel.
 */
#include "ArtKit.h"

#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace art {

QImage Opaque(int width, int height, QColor fill) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

QImage Clear(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

bool SavePng(const QImage& image, const QString& path) {
  // PNG holds straight alpha, so premultiplied pixels are converted here first.
  QImage out = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                       : image.convertToFormat(QImage::Format_RGB32);
  // 72 dpi, whatever the image was made with.
  out.setDotsPerMeterX(2835);
  out.setDotsPerMeterY(2835);
  QImageWriter writer(path, "png");
  return writer.write(out);
}

void Smooth(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QColor Mix(QColor a, QColor b, double t) {
  // Rounds to the nearest step: 100 towards 200 at t = 0.4 gives 140. A t outside 0 to 1 can leave
  // the 0 to 255 range QColor accepts.
  auto lerp = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                lerp(a.alpha(), b.alpha()));
}

QColor Hex(uint32_t rgb, int alpha) {
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, alpha);
}

void AvoidWhite(QImage& image, const QRect& area) {
  // Clipping keeps setPixel inside the image. An area wholly outside leaves an empty rectangle,
  // for which neither loop runs.
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) image.setPixel(x, y, 0xFFFEFEFE);
    }
  }
}

void FillWhere(QImage& image, const QRect& area, const std::function<bool(double, double)>& inside,
               QColor colour) {
  const QRect r = area.intersected(image.rect());
  const QRgb value = colour.rgba();
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x) {
      if (inside(x + 0.5, y + 0.5)) image.setPixel(x, y, value);
    }
  }
}

bool InRoundedRect(double x, double y, const QRectF& r, double rad) {
  if (x < r.left() || x > r.right() || y < r.top() || y > r.bottom()) return false;
  // (cx, cy) is the nearest point of the rectangle shrunk by rad. With r from 6 to 54 and rad 7 it
  // stays within 13 to 47, so (6.5, 6.5) is measured from (13, 13): 84.5 exceeds 49, outside.
  // std::clamp needs rad to be at most half of each side.
  const double cx = std::clamp(x, r.left() + rad, r.right() - rad);
  const double cy = std::clamp(y, r.top() + rad, r.bottom() - rad);
  const double dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= rad * rad;
}

QPainterPath RoundedRect(const QRectF& r, double radius) {
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  return path;
}

void BevelTile(QPainter& p, const QRectF& r, double radius, const TileColours& c) {
  p.save();
  QLinearGradient face(r.topLeft(), r.bottomLeft());
  face.setColorAt(0, c.faceTop);
  face.setColorAt(1, c.faceBottom);
  p.setPen(Qt::NoPen);
  p.setBrush(face);
  p.drawPath(RoundedRect(r, radius));

  // A soft gloss over the upper half.
  QRectF gloss(r.left() + r.width() * 0.12, r.top() + r.height() * 0.06, r.width() * 0.76,
               r.height() * 0.42);
  QLinearGradient shine(gloss.topLeft(), gloss.bottomLeft());
  shine.setColorAt(0, QColor(255, 255, 255, 70));
  shine.setColorAt(1, QColor(255, 255, 255, 0));
  p.setBrush(shine);
  p.drawPath(RoundedRect(gloss, radius * 0.8));

  // The rim: light on the top left, dark on the bottom right.
  const double w = std::max(1.5, r.width() / 24.0);
  QLinearGradient rim(r.topLeft(), r.bottomRight());
  rim.setColorAt(0.0, c.light);
  rim.setColorAt(0.45, Mix(c.light, c.faceBottom, 0.5));
  rim.setColorAt(0.55, Mix(c.dark, c.faceBottom, 0.4));
  rim.setColorAt(1.0, c.dark);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QBrush(rim), w));
  // A stroke is centred on its path, so insetting by w / 2 keeps the rim within r. A 58 wide tile
  // has w of about 2.42, and radius 7 becomes about 5.79 to stay concentric.
  p.drawPath(RoundedRect(r.adjusted(w / 2, w / 2, -w / 2, -w / 2), std::max(0.0, radius - w / 2)));
  p.restore();
}

}  // namespace art
