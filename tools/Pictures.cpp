// The standard background, the "oops" background, the gauge tiles, the start
// button and the About window's pictures.
#include <QLinearGradient>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>

#include "ArtKit.h"
#include "Resources.h"

using namespace art;

namespace {

// ---------------------------------------------------------------- BackPict

void Cloud(QPainter& p, QPointF at, double s) {
  QPainterPath path;
  // With the winding rule the overlapping puffs add up to one filled cloud instead of cancelling
  // each other out.
  path.setFillRule(Qt::WindingFill);
  path.addEllipse(at + QPointF(-38, 4) * s, 26 * s, 18 * s);
  path.addEllipse(at + QPointF(-12, -12) * s, 30 * s, 26 * s);
  path.addEllipse(at + QPointF(20, -6) * s, 26 * s, 22 * s);
  path.addEllipse(at + QPointF(42, 8) * s, 20 * s, 15 * s);
  path.addRoundedRect(QRectF(at + QPointF(-50, 2) * s, QSizeF(100 * s, 20 * s)), 10 * s, 10 * s);
  path = path.simplified();
  // The gradient spans the cloud from the top of its tallest puff, -12 - 26 = -38, to the bottom
  // of its flat base, 2 + 20 = 22. Both ends scale with s, so a cloud of any size gets the same
  // shading.
  QLinearGradient g(at + QPointF(0, -38) * s, at + QPointF(0, 22) * s);
  g.setColorAt(0, Hex(0xFFFFFF));
  g.setColorAt(0.7, Hex(0xF4F9FD));
  g.setColorAt(1, Hex(0xD6E7F3));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(path);
}

// Five petals sit 72 degrees apart, the first pointing up. Each has its centre at distance r and a
// radius of 0.75 r, so the flower reaches 1.75 r from c. The yellow middle is drawn last to cover
// the place where the petals meet.
void Flower(QPainter& p, QPointF c, double r, QColor petal) {
  p.setPen(Qt::NoPen);
  p.setBrush(petal);
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5 - M_PI / 2;
    p.drawEllipse(c + QPointF(std::cos(a), std::sin(a)) * r, r * 0.75, r * 0.75);
  }
  p.setBrush(Hex(0xFFD23A));
  p.drawEllipse(c, r * 0.6, r * 0.6);
}

// Three blades fan out from a base at c. For i = -1, 0 and 1 the tips lean by -6, 0 and 6 and rise
// by 8, 10 and 8, all times s, so the middle blade is the tallest.
void GrassTuft(QPainter& p, QPointF c, double s) {
  p.setPen(QPen(Hex(0x3E8F2E), 1.4 * s, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  for (int i = -1; i <= 1; ++i) {
    QPainterPath blade;
    blade.moveTo(c + QPointF(i * 2.5, 0) * s);
    blade.quadTo(c + QPointF(i * 3, -6) * s, c + QPointF(i * 6, -10 + std::abs(i) * 2) * s);
    p.drawPath(blade);
  }
}

// Everything is placed relative to c, the middle of the body, and painted from back to front. The
// picture has no layers, so moving a step changes what covers what.
void Chick(QPainter& p, QPointF c) {
  // Shadow on the grass.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 60, 10, 60));
  p.drawEllipse(c + QPointF(4, 46), 40, 9);

  // Feet.
  p.setPen(QPen(Hex(0xE8892A), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  for (double fx : {-13.0, 13.0}) {
    // The legs start at 40 below the centre, where the body's lower edge is about 40.1 at this x.
    // The body is painted afterwards and hides the joint.
    const QPointF f = c + QPointF(fx, 40);
    p.drawLine(f, f + QPointF(0, 6));
    p.drawLine(f + QPointF(0, 6), f + QPointF(-6, 9));
    p.drawLine(f + QPointF(0, 6), f + QPointF(6, 9));
    p.drawLine(f + QPointF(0, 6), f + QPointF(0, 10));
  }

  // Body: a round ball of fluff.
  QRadialGradient body(c + QPointF(-14, -18), 62);
  body.setColorAt(0, Hex(0xFFF8B8));
  body.setColorAt(0.55, Hex(0xFFE04A));
  body.setColorAt(1, Hex(0xF5B021));
  p.setBrush(body);
  p.setPen(QPen(Hex(0xC98A1E), 2));
  p.drawEllipse(c, 44, 42);

  // Head tuft.
  p.setBrush(Qt::NoBrush);
  // The tuft is two open curves in one path, hence the cleared brush above: a filled open curve
  // would become a solid blob.
  p.setPen(QPen(Hex(0xC98A1E), 2.4, Qt::SolidLine, Qt::RoundCap));
  QPainterPath tuft;
  tuft.moveTo(c + QPointF(-2, -41));
  tuft.cubicTo(c + QPointF(-6, -52), c + QPointF(4, -58), c + QPointF(6, -50));
  tuft.moveTo(c + QPointF(3, -41));
  tuft.cubicTo(c + QPointF(6, -50), c + QPointF(16, -50), c + QPointF(14, -43));
  p.drawPath(tuft);

  // Wing.
  p.save();
  // The wing is drawn about its own origin, so the ellipse and its gradient tilt together. The
  // restore below brings back the upright axes that the face needs.
  p.translate(c + QPointF(37, 12));
  p.rotate(-40);
  QLinearGradient wing(QPointF(0, -12), QPointF(0, 12));
  wing.setColorAt(0, Hex(0xFFE466));
  wing.setColorAt(1, Hex(0xEFA91E));
  p.setBrush(wing);
  p.setPen(QPen(Hex(0xC98A1E), 1.8));
  p.drawEllipse(QPointF(0, 0), 9, 14);
  p.restore();

  // Cheeks.
  p.setPen(Qt::NoPen);
  p.setBrush(Hex(0xFF8FA3, 150));
  p.drawEllipse(c + QPointF(-25, 6), 7, 4.5);
  p.drawEllipse(c + QPointF(21, 6), 7, 4.5);

  // Eyes with a glint.
  for (double ex : {-14.0, 12.0}) {
    // The eyes at -14 and 12 are centred on -1, the same x as the tip of the beak; moving one
    // without the other would twist the face.
    const QPointF e = c + QPointF(ex, -8);
    p.setBrush(Hex(0x2A1A10));
    p.drawEllipse(e, 4.6, 5.8);
    p.setBrush(Hex(0xFFFFFF));
    // The glint is shifted the same way in both eyes, as from a single light.
    p.drawEllipse(e + QPointF(1.5, -2.0), 1.6, 1.8);
  }

  // Beak, open: "piyo!"
  QPolygonF upper, lower;
  upper << c + QPointF(-8, 2) << c + QPointF(8, 2) << c + QPointF(-1, 10) << c + QPointF(-8, 2);
  lower << c + QPointF(-6, 4) << c + QPointF(6, 4) << c + QPointF(-1, 13) << c + QPointF(-6, 4);
  p.setPen(QPen(Hex(0xB8560E), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Hex(0xF07A1E));
  // The lower half goes first and the upper one covers most of it. Its tip is at 13 against 10, so
  // about three pixels show below as the open mouth.
  p.drawPolygon(lower);
  p.setBrush(Hex(0xFF9A33));
  p.drawPolygon(upper);
}

void EggShell(QPainter& p, QPointF c) {
  QPainterPath shell;
  shell.moveTo(c + QPointF(-20, -6));
  // The broken rim runs from the left edge at (-20, -6) through these seven corners to the right
  // edge at (20, -6). The two curves then go round the bottom and end exactly at the start, which
  // closes the outline. Their level control points at y 20 join without a kink.
  const double zig[][2] = {{-14, -14}, {-9, -5}, {-3, -15}, {3, -6}, {9, -15}, {14, -5}, {20, -6}};
  for (const auto& z : zig) shell.lineTo(c + QPointF(z[0], z[1]));
  shell.cubicTo(c + QPointF(22, 8), c + QPointF(12, 20), c + QPointF(0, 20));
  shell.cubicTo(c + QPointF(-12, 20), c + QPointF(-22, 8), c + QPointF(-20, -6));
  QLinearGradient g(c + QPointF(-20, 0), c + QPointF(20, 0));
  g.setColorAt(0, Hex(0xFFFDF6));
  g.setColorAt(1, Hex(0xE9DCC4));
  p.setBrush(g);
  p.setPen(QPen(Hex(0xB9A27E), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(shell);
}

void MusicNote(QPainter& p, QPointF c, double s, QColor colour) {
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  // The tilt is meant for the head alone; the restore comes before the stem so that the stem
  // stands upright.
  p.save();
  p.translate(c);
  p.rotate(-20);
  p.drawEllipse(QPointF(0, 0), 6 * s, 4.5 * s);
  p.restore();
  p.setPen(QPen(colour, 2 * s, Qt::SolidLine, Qt::RoundCap));
  // The stem stands at 5 s, inside the head's 6 s half width, so the two join. At (262, 236) with
  // s = 1 its top is (267, 214), and the flag hangs from that same point.
  const QPointF top = c + QPointF(5 * s, -22 * s);
  p.drawLine(c + QPointF(5 * s, -1 * s), top);
  p.setBrush(Qt::NoBrush);
  QPainterPath flag;
  flag.moveTo(top);
  flag.cubicTo(top + QPointF(2, 6) * s, top + QPointF(10, 6) * s, top + QPointF(9, 14) * s);
  p.drawPath(flag);
}

// ---------------------------------------------------------------- OopsPict

// A little landscape photo, as the broken picture shows it.
void Snapshot(QPainter& p, const QRectF& r) {
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0, Hex(0x8CCBF0));
  sky.setColorAt(1, Hex(0xD9F0FA));
  p.fillRect(r, sky);
  p.setPen(Qt::NoPen);
  p.setBrush(Hex(0xFFD84A));
  p.drawEllipse(QPointF(r.right() - 36, r.top() + 30), 15, 15);
  QPainterPath hills;
  // The hills are given as fractions of r and follow its size, while the sun keeps a fixed
  // distance from the top right corner. For the 196 x 140 photo at (102, 56) the first peak is at
  // (160.8, 109.2).
  hills.moveTo(r.left(), r.bottom());
  hills.lineTo(r.left(), r.top() + r.height() * 0.7);
  hills.lineTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.38);
  hills.lineTo(r.left() + r.width() * 0.52, r.top() + r.height() * 0.62);
  hills.lineTo(r.left() + r.width() * 0.72, r.top() + r.height() * 0.46);
  hills.lineTo(r.right(), r.top() + r.height() * 0.75);
  hills.lineTo(r.right(), r.bottom());
  hills.closeSubpath();
  p.setBrush(Hex(0x72B85C));
  p.drawPath(hills);
}

// "Oops!" drawn as strokes: the letters need no font.
QPainterPath OopsLetters() {
  // These are the baseline and the top of the small letters, in the coordinates of the 400 x 400
  // picture. The path holds the centre lines of the strokes, so it is meant for a thick pen and
  // not for filling. The dot of the exclamation mark is missing here because OopsLettering paints
  // it as a disc.
  const double base = 322, xh = 278;
  QPainterPath path;
  path.addEllipse(QRectF(74, 252, 52, 70));        // O
  path.addEllipse(QRectF(148, xh, 40, base - xh));  // o
  path.addEllipse(QRectF(210, xh, 40, base - xh));  // p: bowl
  path.moveTo(210, xh + 6);                         //    stem
  path.lineTo(210, base + 26);
  const double sx = 272;                            // s
  path.moveTo(sx + 30, xh + 8);
  path.cubicTo(sx + 26, xh - 1, sx + 3, xh - 1, sx + 3, xh + 11);
  path.cubicTo(sx + 3, xh + 23, sx + 30, xh + 20, sx + 30, xh + 32);
  path.cubicTo(sx + 30, xh + 46, sx + 5, xh + 46, sx + 1, xh + 35);
  path.moveTo(326, 252);                            // !
  path.lineTo(326, 298);
  return path;
}

void OopsLettering(QPainter& p) {
  const QPainterPath letters = OopsLetters();
  const QPointF dot(326, 320);
  // One pass paints the letters and the dot in a single colour and width. The dot's radius follows
  // the width, so its border matches that of the letters: 13 for the outline less 8 for the
  // letters is 5, the same as (24 - 14) / 2.
  auto stroke = [&](QColor colour, double width, QPointF offset) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letters.translated(offset));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(dot + offset, width / 2 + 1, width / 2 + 1);
  };
  stroke(QColor(60, 20, 40, 70), 24, QPointF(4, 5));  // shadow
  stroke(Hex(0x5A1A22), 24, QPointF(0, 0));          // outline
  stroke(Hex(0xFF5A4A), 14, QPointF(0, 0));          // letters
  // A highlight on the upper left of each stroke.
  p.save();
  // The clip ends the highlight at y 300, so the lower parts of the letters and the dot get none.
  // The restore removes the clip again.
  p.setClipRect(QRectF(0, 0, 400, 300));
  stroke(Hex(0xFF8C7A, 160), 4, QPointF(-3, -3));
  p.restore();
}

// ---------------------------------------------------------------- BonusPict

constexpr int kTile = 32;
const QColor kGaugeBack = Hex(0x663333);

// The gauge is drawn at 8 bits, so the tiles use crisp pixels in the colours
// of the 6-level colour cube and survive the reduction unchanged.
void Block(QPainter& p, int top, QColor face, QColor light, QColor dark, QColor edge) {
  // Each rectangle covers part of the one before, and what stays visible makes the bevel. Dark is
  // 26 wide and light 24 from the same corner, which leaves two dark pixels at the right and
  // bottom; the face starts two pixels further in and leaves two light ones at the left and top.
  // Another order would hide the bevel.
  p.fillRect(QRect(2, top + 2, 28, 28), edge);
  p.fillRect(QRect(3, top + 3, 26, 26), dark);
  p.fillRect(QRect(3, top + 3, 24, 24), light);
  p.fillRect(QRect(5, top + 5, 22, 22), face);
}

void PartialTile(QPainter& p, int top, int points) {
  // An empty glass that fills from the bottom, a quarter per point.
  p.fillRect(QRect(2, top + 2, 28, 28), Hex(0x996666));
  p.fillRect(QRect(4, top + 4, 24, 24), Hex(0x330000));
  // The glass is 24 pixels high inside, so a point is worth 6. Two points give a level of 12 and a
  // surface at top + 16, and the filling ends with the glass at top + 28. The side strips are
  // level - 2 high, so points must be at least 1.
  const int level = 6 * points;
  const int y = top + 28 - level;
  p.fillRect(QRect(4, y, 24, level), Hex(0xFFCC33));
  p.fillRect(QRect(4, y, 24, 2), Hex(0xFFFF99));
  p.fillRect(QRect(4, y + 2, 2, level - 2), Hex(0xFFFF66));
  p.fillRect(QRect(26, y + 2, 2, level - 2), Hex(0xCC9933));
  // Quarter marks on the empty part.
  for (int q = 1; q < 4; ++q) {
    const int my = top + 28 - 6 * q;
    // Marks below the surface are skipped. With two points the mark at top + 22 is left out, while
    // those at top + 16, on the surface row, and top + 10 are drawn.
    if (my > y) continue;
    p.fillRect(QRect(4, my, 3, 1), Hex(0x996666));
    p.fillRect(QRect(25, my, 3, 1), Hex(0x996666));
  }
}

void Star(QPainter& p, QPointF c, double outer, double inner, QColor fill, QColor edge) {
  QPolygonF star;
  for (int i = 0; i < 10; ++i) {
    // Ten corners at 36 degrees, switching between outer and inner radius, make a star with five
    // points, the first one straight up.
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double r = i % 2 == 0 ? outer : inner;
    star << c + QPointF(std::cos(a) * r, std::sin(a) * r);
  }
  p.setPen(QPen(edge, 1));
  p.setBrush(fill);
  p.drawPolygon(star);
}

// ---------------------------------------------------------------- StartBtn

constexpr double kButtonRadius = 15;
const QPointF kButtonCentre(16, 16);
const QColor kWindowGrey = Hex(0x999999);

// StartButton and MakeStartBtnPictM both use this test, so the white surround of the button and
// the black disc of the mask have the same edge. Change the circle here and not in one of them.
bool InButton(double x, double y) {
  const double dx = x - kButtonCentre.x(), dy = y - kButtonCentre.y();
  return dx * dx + dy * dy <= kButtonRadius * kButtonRadius;
}

enum class ButtonLook { Normal, Pushed, Disabled };

QImage StartButton(ButtonLook look) {
  // Drawn over the window's grey so that the smoothed rim blends into it;
  // what lies outside the circle is then made white, the see-through colour.
  QImage image = Opaque(32, 32, kWindowGrey);
  {
    QPainter p(&image);
    Smooth(p);
    QColor hi, mid, lo, rim, mark, markEdge;
    // Every look has to set all six colours; a colour left out would stay an invalid QColor.
    switch (look) {
      case ButtonLook::Normal:
        hi = Hex(0xFFC27A); mid = Hex(0xF26A22); lo = Hex(0xB23A0C);
        rim = Hex(0x6E2206); mark = Hex(0xFFF6E0); markEdge = Hex(0x9A3510);
        break;
      case ButtonLook::Pushed:
        hi = Hex(0xE08A48); mid = Hex(0xC24E14); lo = Hex(0x8A2A08);
        rim = Hex(0x5A1A04); mark = Hex(0xF2DEC0); markEdge = Hex(0x7A2A0C);
        break;
      case ButtonLook::Disabled:
        hi = Hex(0xE2E2E2); mid = Hex(0xB8B8B8); lo = Hex(0x8C8C8C);
        rim = Hex(0x666666); mark = Hex(0xDADADA); markEdge = Hex(0x8A8A8A);
        break;
    }
    const bool pushed = look == ButtonLook::Pushed;
    // When pushed, the shading and the triangle move one pixel right and down while the rim stays
    // put, so the button seems to sink without leaving its circle.
    const QPointF shift = pushed ? QPointF(1, 1) : QPointF(0, 0);
    QRadialGradient face(kButtonCentre + QPointF(-4, -5) + shift, 19);
    face.setColorAt(0, hi);
    face.setColorAt(0.55, mid);
    face.setColorAt(1, lo);
    p.setBrush(face);
    p.setPen(QPen(rim, 1.2));
    // Half of the 1.2 pen lies outside the ellipse. Taking 0.6 off the radius puts the outer edge
    // of the rim exactly on the circle that InButton tests.
    p.drawEllipse(kButtonCentre, kButtonRadius - 0.6, kButtonRadius - 0.6);
    if (pushed) {
      // Pressed in: a shadow along the upper inside of the rim.
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(QColor(40, 10, 0, 110), 2));
      // The arc runs from 30 to 150 degrees, across the top. Its radius of 13 with a pen of 2
      // keeps it between 12 and 14, against the inside of the rim.
      p.drawArc(QRectF(3, 3, 26, 26), 30 * 16, 120 * 16);
    } else {
      // The gloss fades out at y 16, just below the ellipse that ends at y 15, so its lower edge
      // is hardly visible.
      QLinearGradient gloss(QPointF(0, 3), QPointF(0, 16));
      gloss.setColorAt(0, QColor(255, 255, 255, look == ButtonLook::Disabled ? 110 : 150));
      gloss.setColorAt(1, QColor(255, 255, 255, 0));
      p.setPen(Qt::NoPen);
      p.setBrush(gloss);
      p.drawEllipse(QRectF(7, 3, 18, 12));
    }
    QPolygonF play;
    // The corners average to x 16.2, so the triangle looks centred although its box sits to the
    // right of the middle.
    play << QPointF(12.5, 9) + shift << QPointF(23.5, 16) + shift << QPointF(12.5, 23) + shift
         << QPointF(12.5, 9) + shift;
    p.setBrush(mark);
    p.setPen(QPen(markEdge, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolygon(play);
  }
  // This has to come before FillWhere: at this point the surround is still grey and has not been
  // made white on purpose.
  AvoidWhite(image, image.rect());
  FillWhere(image, image.rect(), [](double x, double y) { return !InButton(x, y); }, Qt::white);
  return image;
}

}  // namespace

QImage MakeBackPict() {
  // The scene is painted from the farthest thing to the nearest: sky, sun, clouds, hills, meadow,
  // plants, then the chick and the notes.
  QImage image = Opaque(400, 400, Qt::white);
  QPainter p(&image);
  Smooth(p);

  // The sky reaches its last colour at y 260 and keeps it below that, where the hills and the
  // meadow cover it.
  QLinearGradient sky(QPointF(0, 0), QPointF(0, 260));
  sky.setColorAt(0, Hex(0x62BEEE));
  sky.setColorAt(1, Hex(0xDDF3FB));
  p.fillRect(image.rect(), sky);

  // Sun and its glow.
  QRadialGradient glow(QPointF(322, 68), 95);
  glow.setColorAt(0, Hex(0xFFF7C8, 210));
  glow.setColorAt(1, Hex(0xFFF7C8, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(QPointF(322, 68), 95, 95);
  // The sun's gradient is centred 6 pixels up and left of its disc, which gives it a bright side;
  // the glow is centred on the disc itself.
  QRadialGradient sun(QPointF(316, 62), 32);
  sun.setColorAt(0, Hex(0xFFFBE0));
  sun.setColorAt(1, Hex(0xFFD646));
  p.setBrush(sun);
  p.drawEllipse(QPointF(322, 68), 28, 28);

  Cloud(p, QPointF(96, 76), 1.0);
  Cloud(p, QPointF(236, 138), 0.62);
  Cloud(p, QPointF(40, 176), 0.45);
  Cloud(p, QPointF(372, 180), 0.5);

  // Far hills.
  QPainterPath far;
  // The outline goes up the left side, along the ridge and down the right side, and closing it
  // follows the bottom edge. The meadow is built the same way and overlaps these hills, so no sky
  // shows between them.
  far.moveTo(0, 400);
  far.lineTo(0, 238);
  far.cubicTo(60, 206, 120, 210, 170, 232);
  far.cubicTo(220, 252, 280, 196, 340, 206);
  far.cubicTo(370, 211, 390, 220, 400, 226);
  far.lineTo(400, 400);
  far.closeSubpath();
  QLinearGradient farFill(QPointF(0, 200), QPointF(0, 300));
  farFill.setColorAt(0, Hex(0xB2E08E));
  farFill.setColorAt(1, Hex(0x86C86A));
  p.setBrush(farFill);
  p.drawPath(far);

  // Near meadow.
  QPainterPath near;
  near.moveTo(0, 400);
  near.lineTo(0, 292);
  near.cubicTo(90, 262, 170, 262, 240, 276);
  near.cubicTo(300, 288, 350, 270, 400, 262);
  near.lineTo(400, 400);
  near.closeSubpath();
  QLinearGradient nearFill(QPointF(0, 262), QPointF(0, 400));
  nearFill.setColorAt(0, Hex(0x84D25E));
  nearFill.setColorAt(1, Hex(0x4A9E36));
  p.setBrush(nearFill);
  p.drawPath(near);

  // Flowers and grass, scattered the same way on every run.
  Lcg rnd(1108);
  const QColor petals[] = {Hex(0xFFFFFF), Hex(0xFFB3C8), Hex(0xFFF1A0), Hex(0xE3C8FF)};
  for (int i = 0; i < 34; ++i) {
    const double x = rnd.Unit() * 400;
    const double y = 300 + rnd.Unit() * 96;
    // Position draws are made before this test, so a skipped plant still uses up two numbers. The
    // band from x 140 to 260 down to y 358 clears the chick, whose shadow ends at 296 + 46 + 9 =
    // 351.
    if (std::abs(x - 200) < 60 && y < 358) continue;  // keep the chick clear
    if (rnd.Unit() < 0.45) {
      GrassTuft(p, QPointF(x, y), 0.8 + rnd.Unit() * 0.6);
    } else {
      // One draw a statement: arguments are evaluated in no fixed order, and
      // the colour has always been drawn before the size.
      const QColor petal = petals[rnd.Next() % 4];
      const double size = 2.2 + rnd.Unit() * 1.6;
      Flower(p, QPointF(x, y), size, petal);
    }
  }

  // The shell stands outside the cleared band, so a plant may have been drawn there; painting the
  // shell afterwards puts it in front.
  EggShell(p, QPointF(284, 340));
  Chick(p, QPointF(196, 296));
  MusicNote(p, QPointF(262, 236), 1.0, Hex(0xF2679A));
  MusicNote(p, QPointF(286, 214), 0.7, Hex(0xFF9E5A));
  return image;
}

QImage MakeOopsPict() {
  QImage image = Opaque(400, 400, Hex(0xEDE7F3));
  QPainter p(&image);
  Smooth(p);

  // Soft diagonal stripes.
  p.setPen(Qt::NoPen);
  p.setBrush(Hex(0xE3DBEE));
  // Each band is 20 wide at a step of 40 and moves 400 to the right on its way down, which is 45
  // degrees. Starting at -400 is needed for the lower left: that band enters at (0, 400).
  for (int k = -400; k < 400; k += 40) {
    QPolygonF band;
    band << QPointF(k, 0) << QPointF(k + 20, 0) << QPointF(k + 420, 400) << QPointF(k + 400, 400);
    p.drawPolygon(band);
  }

  // A framed picture, cracked in two.
  const QRectF frame(86, 40, 228, 172);
  QPainterPath crack;  // the line of the break, top to bottom
  // Both halves use these points, so their torn edges fit each other. The line runs from y 34 to
  // 218, past the frame's 40 to 212, so the cut goes right through the frame and its shadow.
  const QPointF breakLine[] = {{212, 34}, {196, 78}, {216, 104}, {192, 142}, {210, 172}, {194, 218}};
  QPainterPath leftPart, rightPart;
  leftPart.moveTo(0, 0);
  for (const QPointF& q : breakLine) leftPart.lineTo(q);
  leftPart.lineTo(0, 218);
  leftPart.closeSubpath();
  rightPart.moveTo(400, 0);
  for (const QPointF& q : breakLine) rightPart.lineTo(q);
  rightPart.lineTo(400, 218);
  rightPart.closeSubpath();

  // The whole framed photo is drawn on each call and the clip keeps one half of it. The transform
  // is set before the clip so that the clip moves with the picture; the other way round, the torn
  // edge would stay in place while the photo turned beneath it.
  auto drawFrame = [&](const QPainterPath& clip, const QTransform& t) {
    p.save();
    p.setTransform(t);
    p.setClipPath(clip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 20, 60, 50));
    p.drawRoundedRect(frame.translated(5, 6), 8, 8);
    p.setBrush(Hex(0x6C6F86));
    p.drawRoundedRect(frame, 8, 8);
    p.setBrush(Hex(0xF7F3E8));
    p.drawRect(frame.adjusted(10, 10, -10, -10));
    Snapshot(p, frame.adjusted(16, 16, -16, -16));
    p.restore();
  };
  // The rotation is about the picture's corner (0, 0), and the shift follows it. The top of the
  // break, (212, 34), goes to about (207.5, 26.9) in the left half and (220.2, 62.3) in the right
  // one, which opens the crack and sets the halves at different heights.
  drawFrame(leftPart, QTransform().translate(-6, 4).rotate(-3, Qt::ZAxis));
  QTransform right;
  right.translate(12, 10);
  right.rotate(5);
  drawFrame(rightPart, right);

  // A question mark badge over the break.
  const QPointF badge(290, 196);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(60, 20, 40, 60));
  p.drawEllipse(badge + QPointF(3, 4), 40, 40);
  QRadialGradient red(badge + QPointF(-12, -14), 56);
  red.setColorAt(0, Hex(0xFF9A7E));
  red.setColorAt(1, Hex(0xE0392B));
  p.setBrush(red);
  p.setPen(QPen(Hex(0x5A1A22), 3));
  p.drawEllipse(badge, 40, 40);
  QPainterPath question;
  const QRectF arc(badge.x() - 15, badge.y() - 28, 30, 28);
  question.arcMoveTo(arc, 180);
  // The arc starts at the left and a negative sweep runs clockwise: over the top, down the right
  // side and on to the lower right. The curve after it bends back to the middle to form the stem.
  question.arcTo(arc, 180, -240);
  question.quadTo(badge + QPointF(0, 2), badge + QPointF(0, 10));
  p.setPen(QPen(Hex(0xFFF8EC), 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(question);
  p.setPen(Qt::NoPen);
  p.setBrush(Hex(0xFFF8EC));
  // The stem's round end reaches 14.5 below the badge's centre and the dot starts at 18.5, so a
  // gap of 4 keeps them apart.
  p.drawEllipse(badge + QPointF(0, 24), 5.5, 5.5);

  OopsLettering(p);
  return image;
}

QImage MakeBonusPict() {
  // Five tiles are stacked from top to bottom: one, two and three points, then the whole block at
  // y 96 and the crossed one at y 128. Code that cuts out a tile depends on this order.
  QImage image = Opaque(kTile, 5 * kTile, kGaugeBack);
  // Smoothing would mix neighbouring colours and add shades outside the colour cube.
  QPainter p(&image);  // crisp: no antialiasing
  for (int points = 1; points <= 3; ++points) PartialTile(p, (points - 1) * kTile, points);

  const int whole = 3 * kTile;
  Block(p, whole, Hex(0xFFCC33), Hex(0xFFFF99), Hex(0xCC9933), Hex(0x993300));
  Star(p, QPointF(16, whole + 16.5), 9, 4, Hex(0xFFFF99), Hex(0xCC6600));

  const int reserved = 4 * kTile;
  Block(p, reserved, Hex(0x999999), Hex(0xCCCCCC), Hex(0x666666), Hex(0x333333));
  p.setPen(QPen(Hex(0x666666), 3, Qt::SolidLine, Qt::SquareCap));
  p.drawLine(QPoint(9, reserved + 9), QPoint(22, reserved + 22));
  p.drawLine(QPoint(22, reserved + 9), QPoint(9, reserved + 22));
  return image;
}

QImage MakeStartBtnPictN() { return StartButton(ButtonLook::Normal); }
QImage MakeStartBtnPictR() { return StartButton(ButtonLook::Pushed); }
QImage MakeStartBtnPictD() { return StartButton(ButtonLook::Disabled); }

QImage MakeStartBtnPictM() {
  QImage image = Opaque(32, 32, Qt::white);
  // Black marks the inside of the button and white the outside, with the same edge as in
  // StartButton.
  FillWhere(image, image.rect(), InButton, Qt::black);
  return image;
}

QImage MakeIconPict() {
  QImage image = Opaque(32, 32, Qt::white);
  QPainter p(&image);
  Smooth(p);
  BevelTile(p, QRectF(1, 1, 30, 30), 5, {Hex(0xA4C8EE), Hex(0x6F9BD3), Hex(0xE4F0FC), Hex(0x3A5A8C)});
  // A hole in the panel with a chick peeking out.
  const QPointF hole(16, 17.5);
  p.setPen(Qt::NoPen);
  p.setBrush(Hex(0x1A2238));
  p.drawEllipse(hole, 10.5, 10.5);
  p.save();
  QPainterPath clip;
  clip.addEllipse(hole, 10, 10);
  // The fluff sits 1.2 below the middle of the hole with a radius of 9.8, so it would stick out at
  // the bottom. The clip cuts it at 10, inside the dark 10.5 hole, and a dark crescent remains
  // above the head.
  p.setClipPath(clip);
  QRadialGradient fluff(hole + QPointF(-3, -2), 13);
  fluff.setColorAt(0, Hex(0xFFF6A8));
  fluff.setColorAt(1, Hex(0xF7BE2A));
  p.setBrush(fluff);
  p.drawEllipse(hole + QPointF(0, 1.2), 9.8, 9.8);
  // The clip must be gone before the tuft, which rises past the rim. The pen was switched off
  // before the save, so the eyes and the beak still have no outline.
  p.restore();
  p.setBrush(Hex(0x2A1A10));
  p.drawEllipse(hole + QPointF(-3.6, 0.6), 1.5, 1.8);
  p.drawEllipse(hole + QPointF(3.6, 0.6), 1.5, 1.8);
  QPolygonF beak;
  beak << hole + QPointF(-2.6, 3.4) << hole + QPointF(2.6, 3.4) << hole + QPointF(0, 6.6);
  p.setBrush(Hex(0xF07A1E));
  p.drawPolygon(beak);
  p.setBrush(Hex(0xFF8FA3, 140));
  p.drawEllipse(hole + QPointF(-6.2, 4), 2, 1.3);
  p.drawEllipse(hole + QPointF(6.2, 4), 2, 1.3);
  // Tuft over the rim of the hole.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Hex(0xF2B21E), 1.6, Qt::SolidLine, Qt::RoundCap));
  QPainterPath tuft;
  tuft.moveTo(hole + QPointF(0, -7));
  tuft.cubicTo(hole + QPointF(-1, -12), hole + QPointF(3, -14), hole + QPointF(3.5, -11));
  p.drawPath(tuft);
  return image;
}

QImage MakeTalvimarkPict() {
  QImage image = Opaque(32, 32, Qt::white);
  QPainter p(&image);
  Smooth(p);
  const QPointF c(16, 16);
  QRadialGradient night(c + QPointF(-4, -5), 20);
  night.setColorAt(0, Hex(0x3A64A8));
  night.setColorAt(1, Hex(0x172C52));
  p.setBrush(night);
  p.setPen(QPen(Hex(0x9CC4F0), 1));
  p.drawEllipse(c, 14.5, 14.5);
  // A six-armed frost star: the mark of winter.
  p.setPen(QPen(Hex(0xEAF4FF), 1.6, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 6; ++i) {
    const double a = i * M_PI / 3 - M_PI / 2;
    const QPointF d(std::cos(a), std::sin(a));
    // n is d turned by a right angle, so d + n and d - n point 45 degrees to either side of the
    // arm.
    const QPointF n(-d.y(), d.x());
    p.drawLine(c, c + d * 10.5);
    // The side twigs start at 6.5 and reach 9.1 along the arm, short of its tip at 10.5. For the
    // arm pointing up they run from (16, 9.5) to (18.6, 6.9) and (13.4, 6.9).
    const QPointF b = c + d * 6.5;
    p.drawLine(b, b + (d + n) * 2.6);
    p.drawLine(b, b + (d - n) * 2.6);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(Hex(0xEAF4FF));
  // The disc covers the point where the six arms meet.
  p.drawEllipse(c, 2, 2);
  return image;
}

QImage MakeTargetSystemPict() {
  // Only the 16 x 8 badge at (0, 32) is shown: "LNX" in a dark pill.
  QImage image = Opaque(16, 40, Qt::white);
  const QRect badge(0, 32, 16, 8);
  const QRgb back = Hex(0x2B303C).rgb(), ink = Hex(0xFFC233).rgb();
  // QRect counts its bottom and right as the last pixel inside, 39 and 15 here, so both loops
  // include the end value.
  for (int y = badge.top(); y <= badge.bottom(); ++y)
    for (int x = badge.left(); x <= badge.right(); ++x) image.setPixel(x, y, back);
  // Whitening the four corner pixels gives the badge its rounded look.
  for (QPoint corner : {badge.topLeft(), badge.topRight(), badge.bottomLeft(), badge.bottomRight()})
    image.setPixel(corner, 0xFFFFFFFF);
  const char* const glyphs[5] = {
      // L   N    X
      "#...#..#.#.#",
      "#...##.#.#.#",
      "#...#.##..#.",
      "#...#..#.#.#",
      "###.#..#.#.#",
  };
  // The text is 12 columns by 5 rows and starts at (2, 34), so it fills x 2 to 13 and y 34 to 38.
  // The inner loop stops at the end of the string; a row longer than 14 characters would run past
  // the right edge of the image.
  for (int row = 0; row < 5; ++row)
    for (int col = 0; glyphs[row][col]; ++col)
      if (glyphs[row][col] == '#') image.setPixel(2 + col, badge.top() + 2 + row, ink);
  return image;
}
