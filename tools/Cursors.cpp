// The five cursors, 32 x 32 with transparency; the hot spot travels with the
// picture as the text keys "HotSpotX" and "HotSpotY".
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>

#include "ArtKit.h"
#include "Resources.h"

using namespace art;

namespace {

// The image comes in by value and the text keys are set on that copy, which is returned. Both
// numbers are stored as decimal text, so a reader has to turn them back into integers.
QImage WithHotSpot(QImage image, int x, int y) {
  image.setText("HotSpotX", QString::number(x));
  image.setText("HotSpotY", QString::number(y));
  return image;
}

// Fills a shape in white with a black outline that stays readable on any background.
void Outlined(QPainter& p, const QPainterPath& shape, QColor fill, double outline = 1.3) {
  // The stroke is centred on the edge of the shape, so half of it falls outside: the default 1.3
  // adds 0.65 pixels all round. Pen and brush stay changed afterwards, so a caller sets its own
  // before drawing on.
  p.setPen(QPen(Qt::black, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(shape);
}

QPainterPath Face(QPointF c, double r) {
  QPainterPath path;
  path.addEllipse(c, r, r);
  return path;
}

// Pixel 15 covers 15 to 16, so this is the middle of pixel (15, 15), the hot spot of the cursors
// drawn around it.
const QPointF kCentre(15.5, 15.5);

}  // namespace

QImage MakeButtonCursor() {
  QImage image = Clear(32, 32);
  QPainter p(&image);
  Smooth(p);
  // A pointing hand, index finger up; its tip is the hot spot.
  QPainterPath hand;
  // The parts overlap. Under the default odd-even rule the overlaps would turn into holes; the
  // winding rule keeps them filled.
  hand.setFillRule(Qt::WindingFill);
  hand.addRoundedRect(QRectF(9, 1.5, 6, 17), 3, 3);        // index finger
  hand.addRoundedRect(QRectF(14, 10, 5, 10), 2.5, 2.5);    // middle
  hand.addRoundedRect(QRectF(18, 11, 5, 10), 2.5, 2.5);    // ring
  hand.addRoundedRect(QRectF(22, 12.5, 4.5, 9), 2.2, 2.2); // little
  hand.addRoundedRect(QRectF(9, 15, 17.5, 14), 5, 5);      // palm
  QPainterPath thumb;
  thumb.addRoundedRect(QRectF(-2.5, -2.5, 11, 5), 2.5, 2.5);
  // Points are rotated first and moved second, so the thumb turns about its own origin, which
  // lands on (8, 19). Its free end comes out near (6.4, 17.1) and the other end is buried in the
  // palm near (13.5, 25.5).
  hand.addPath(QTransform().translate(8, 19).rotate(50).map(thumb));
  // Merging the parts first leaves one outer contour; otherwise each finger's outline would run
  // across the palm.
  Outlined(p, hand.simplified(), Qt::white);
  // Knuckle creases.
  p.setPen(QPen(Qt::black, 0.9, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(18.5, 15), QPointF(18.5, 19));
  p.drawLine(QPointF(22.5, 16), QPointF(22.5, 19.5));
  // Painting ends before the image is handed over, so no painter is still active on it when
  // WithHotSpot takes its copy.
  p.end();
  // The index finger spans x 9 to 15 and starts at y 1.5, which puts its tip at (12, 2).
  return WithHotSpot(image, 12, 2);
}

QImage MakePointCursor() {
  QImage image = Clear(32, 32);
  QPainter p(&image);
  Smooth(p);
  // A crosshair with a ring; white under black so it shows on dark and light.
  auto lines = [&](QColor colour, double width) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(2, kCentre.y()), QPointF(11, kCentre.y()));
    p.drawLine(QPointF(20, kCentre.y()), QPointF(29, kCentre.y()));
    p.drawLine(QPointF(kCentre.x(), 2), QPointF(kCentre.x(), 11));
    p.drawLine(QPointF(kCentre.x(), 20), QPointF(kCentre.x(), 29));
    p.drawEllipse(kCentre, 7, 7);
  };
  // The wide white pass must come first. Black at 1.8 over white at 4 leaves a white border of 1.1
  // on each side of every line.
  lines(Qt::white, 4);
  lines(Qt::black, 1.8);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(kCentre, 2, 2);
  p.setBrush(Hex(0xE5222B));
  p.drawEllipse(kCentre, 1.2, 1.2);
  p.end();
  return WithHotSpot(image, 15, 15);
}

QImage MakeHappyCursor() {
  QImage image = Clear(32, 32);
  QPainter p(&image);
  Smooth(p);
  QRadialGradient sun(kCentre + QPointF(-4, -4), 16);
  sun.setColorAt(0, Hex(0xFFF59A));
  sun.setColorAt(1, Hex(0xFFC21E));
  p.setPen(QPen(Qt::black, 1.4));
  p.setBrush(sun);
  p.drawPath(Face(kCentre, 13));
  // Laughing eyes and a wide smile.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Hex(0x2A1A10), 1.8, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From 20 over
  // 140 degrees is the top of the circle, which gives an eye arched upwards.
  p.drawArc(QRectF(8, 9.5, 6, 6), 20 * 16, 140 * 16);
  p.drawArc(QRectF(17, 9.5, 6, 6), 20 * 16, 140 * 16);
  QPainterPath smile;
  smile.moveTo(9, 18);
  smile.cubicTo(11, 25.5, 20, 25.5, 22, 18);
  // Closing the path draws the straight upper lip from (22, 18) back to (9, 18).
  smile.closeSubpath();
  p.setPen(QPen(Hex(0x2A1A10), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Hex(0xD8402E));
  p.drawPath(smile);
  p.setPen(Qt::NoPen);
  p.setBrush(Hex(0xFF7F8E, 150));
  p.drawEllipse(QPointF(7.5, 17), 2.2, 1.5);
  p.drawEllipse(QPointF(23.5, 17), 2.2, 1.5);
  p.end();
  return WithHotSpot(image, 15, 15);
}

QImage MakeSadCursor() {
  QImage image = Clear(32, 32);
  QPainter p(&image);
  Smooth(p);
  QRadialGradient moon(kCentre + QPointF(-4, -4), 16);
  moon.setColorAt(0, Hex(0xDCEBFA));
  moon.setColorAt(1, Hex(0x8FB0D8));
  p.setPen(QPen(Qt::black, 1.4));
  p.setBrush(moon);
  p.drawPath(Face(kCentre, 13));
  // Drooping brows, small eyes, a frown and a tear.
  p.setPen(QPen(Hex(0x1E2A44), 1.4, Qt::SolidLine, Qt::RoundCap));
  // The inner ends sit higher, 8.5 against 10, and that slant is what makes the brows look sad.
  p.drawLine(QPointF(8, 10), QPointF(13, 8.5));
  p.drawLine(QPointF(23, 10), QPointF(18, 8.5));
  p.setPen(Qt::NoPen);
  p.setBrush(Hex(0x1E2A44));
  p.drawEllipse(QPointF(11, 13.5), 1.6, 2);
  p.drawEllipse(QPointF(20, 13.5), 1.6, 2);
  // Without this the open frown would be filled as if its two ends were joined.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Hex(0x1E2A44), 1.8, Qt::SolidLine, Qt::RoundCap));
  QPainterPath frown;
  frown.moveTo(10, 23);
  frown.cubicTo(12, 18.5, 19, 18.5, 21, 23);
  p.drawPath(frown);
  QPainterPath tear;
  tear.moveTo(9.5, 16);
  tear.cubicTo(8, 19, 7.5, 21, 9.5, 21.5);
  tear.cubicTo(11.5, 21, 11, 19, 9.5, 16);
  p.setPen(QPen(Hex(0x1F5FA8), 0.8));
  p.setBrush(Hex(0x7CC4FF));
  p.drawPath(tear);
  p.end();
  return WithHotSpot(image, 15, 15);
}

QImage MakeStartCursor() {
  QImage image = Clear(32, 32);
  QPainter p(&image);
  Smooth(p);
  // A twinkling star with two small sparkles: something is about to begin.
  auto sparkle = [](QPointF c, double outer, double inner) {
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
      // Eight corners lie 45 degrees apart, the even ones at the outer radius and the odd ones at
      // the inner, which gives four points. The start at -90 degrees is straight up because y
      // grows downwards: for the large star, corner 0 is (15.5, 4) and corner 1 about (18.05,
      // 12.95).
      const double a = -M_PI / 2 + i * M_PI / 4;
      const double r = i % 2 == 0 ? outer : inner;
      const QPointF q = c + QPointF(std::cos(a) * r, std::sin(a) * r);
      if (i == 0)
        path.moveTo(q);
      else
        path.lineTo(q);
    }
    path.closeSubpath();
    return path;
  };
  QRadialGradient gold(kCentre + QPointF(-2, -2), 12);
  gold.setColorAt(0, Hex(0xFFFBD0));
  gold.setColorAt(1, Hex(0xFFB81C));
  p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(gold);
  p.drawPath(sparkle(kCentre, 11.5, 3.6));
  Outlined(p, sparkle(QPointF(26, 6), 4.5, 1.4), Hex(0xBFE8FF), 1.0);
  Outlined(p, sparkle(QPointF(6, 25), 3.8, 1.2), Hex(0xFFC6E0), 1.0);
  p.end();
  return WithHotSpot(image, 15, 15);
}
