#pragma once
// Shared drawing helpers for the resource generator.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <functional>

namespace art {

// An opaque picture. It is saved without an alpha channel, because the game
// turns a PNG's alpha channel into a mask.
QImage Opaque(int width, int height, QColor fill);
// A fully transparent ARGB picture (cursors).
QImage Clear(int width, int height);

// Writes a PNG with fixed metadata (resolution, and only the text keys set
// on the image), so that reruns give the same bytes.
bool SavePng(const QImage& image, const QString& path);

// A painter with antialiasing on.
void Smooth(QPainter& p);

QColor Mix(QColor a, QColor b, double t);
QColor Hex(uint32_t rgb, int alpha = 255);

// Pure white is transparent on the sheets drawn white-transparent: outside
// the places meant to be see-through it becomes a near white.
void AvoidWhite(QImage& image, const QRect& area);
// Sets each pixel of area whose centre satisfies inside(x + 0.5, y + 0.5).
void FillWhere(QImage& image, const QRect& area, const std::function<bool(double, double)>& inside,
               QColor colour);
// Whether (x, y) lies in the rounded rectangle r with corner radius rad.
bool InRoundedRect(double x, double y, const QRectF& r, double rad);

QPainterPath RoundedRect(const QRectF& r, double radius);

// A tile with a vertical face gradient and a bevelled rim lit from the top left.
struct TileColours {
  QColor faceTop, faceBottom, light, dark;
};
void BevelTile(QPainter& p, const QRectF& r, double radius, const TileColours& c);

// A small fixed-seed generator: the same numbers on every run.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : state_(seed) {}
  uint32_t Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_;
  }
  double Unit() { return (Next() >> 8) / 16777216.0; }  // [0, 1)
  double Signed() { return Unit() * 2.0 - 1.0; }        // [-1, 1)

 private:
  uint32_t state_;
};

}  // namespace art
