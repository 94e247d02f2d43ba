// The board's sprites: panels, frame strips, corner, mesh and the panel overlay
// of the conversion preview. Cells are 60 x 60, the frame strips 20 wide.
#include <QLinearGradient>
#include <QPolygonF>
#include <QRadialGradient>

#include "ArtKit.h"
#include "Resources.h"

using namespace art;

namespace {

// Six cells and two strips make 6 * 60 + 2 * 20 = 400, which the overlay and its mask spell out as
// a literal. The arrow and hole coordinates also assume a 60 pixel cell.
constexpr int kCell = 60;
constexpr int kStrip = 20;

// InLine and Openable share the cream tile and differ in arrow colour; Holed has no arrow and is
// filled with white where it is see-through.
enum class PanelLook { Intact, InLine, Openable, Holed };
enum class Side { Top, Bottom, Left, Right };

const QColor kGrout = Hex(0x27304A);
const TileColours kPlainTile{Hex(0xA4C8EE), Hex(0x6F9BD3), Hex(0xE4F0FC), Hex(0x3A5A8C)};
const TileColours kLineTile{Hex(0xFFF4CF), Hex(0xF0D98E), Hex(0xFFFCEE), Hex(0xB0904A)};

// The see-through part of a holed panel, in the cell's own coordinates.
const QRectF kHole(6, 6, 48, 48);
constexpr double kHoleRadius = 7;

// Both the panel drawing and the overlay mask use this test, so their hole pixels coincide
// exactly.
bool InHole(double x, double y) { return InRoundedRect(x, y, kHole, kHoleRadius); }

// A double-headed arrow across the cell: along the row (horizontal) or the column.
QPainterPath PanelArrow(bool vertical) {
  // Outline points in drawing order, starting at the left tip. The vertical arrow swaps x and y,
  // so (9, 30) becomes (30, 9); this works because the cell is square and the arrow is centred in
  // it.
  const QPointF pts[] = {{9, 30},    {21, 20},   {21, 26.5}, {39, 26.5}, {39, 20},
                         {51, 30},   {39, 40},   {39, 33.5}, {21, 33.5}, {21, 40}};
  QPolygonF poly;
  for (const QPointF& q : pts) poly << (vertical ? QPointF(q.y(), q.x()) : q);
  // addPolygon does not close the outline, so the first point is repeated; otherwise the pen would
  // leave out the last edge.
  poly << poly.front();
  QPainterPath path;
  path.addPolygon(poly);
  return path;
}

// Paints one cell in layers, grout, tile, then hole wall or arrow, and finishes with direct pixel
// edits. It opens its own painter, so the caller must not have one active on the same image.
void DrawPanel(QImage& image, QPoint origin, PanelLook look, bool vertical) {
  const QRect cell(origin, QSize(kCell, kCell));
  {
    // This painter ends with the block, before the pixel edits below touch the image.
    QPainter p(&image);
    Smooth(p);
    p.translate(origin);
    p.fillRect(QRect(0, 0, kCell, kCell), kGrout);
    // One pixel of grout stays on each side, so adjacent tiles are two pixels apart.
    const QRectF tile(1, 1, kCell - 2, kCell - 2);
    const bool inLine = look == PanelLook::InLine || look == PanelLook::Openable;
    BevelTile(p, tile, 7, inLine ? kLineTile : kPlainTile);

    if (look == PanelLook::Holed) {
      // The wall of the hole: dark where the light cannot reach.
      QLinearGradient wall(kHole.topLeft(), kHole.bottomRight());
      wall.setColorAt(0, Hex(0x1A2238));
      wall.setColorAt(0.6, Hex(0x2E4470));
      wall.setColorAt(1, Hex(0x9DB9DF));
      // Half of this 4 wide stroke falls inside the hole and is overwritten by the white fill
      // later, leaving about 2 pixels of wall.
      p.setPen(QPen(QBrush(wall), 4));
      p.setBrush(Qt::NoBrush);
      p.drawPath(RoundedRect(kHole, kHoleRadius));
    } else {
      QColor fill, edge;
      switch (look) {
        case PanelLook::Intact: fill = Hex(0x26406E); edge = Hex(0x162542); break;
        case PanelLook::InLine: fill = Hex(0xB9AE92); edge = Hex(0x938870); break;
        default: fill = Hex(0xE5222B); edge = Hex(0x7E0C12); break;
      }
      const QPainterPath arrow = PanelArrow(vertical);
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0, 0, 0, look == PanelLook::Openable ? 70 : 45));
      // The shadow goes down first, shifted right and down, so that the arrow covers all but its
      // edge.
      p.drawPath(arrow.translated(1.2, 1.6));
      p.setBrush(fill);
      p.setPen(QPen(edge, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPath(arrow);
      if (look == PanelLook::Openable) {
        // A glint along the upper edge of the red arrow.
        p.setPen(QPen(Hex(0xFF8A8A, 200), 1.2, Qt::SolidLine, Qt::RoundCap));
        if (vertical)
          p.drawLine(QPointF(28.2, 22), QPointF(28.2, 38));
        else
          p.drawLine(QPointF(22, 28.2), QPointF(38, 28.2));
      }
    }
  }
  // This must come before the hole is filled: run afterwards, it would turn the hole's pure white
  // into near white.
  AvoidWhite(image, cell);
  if (look == PanelLook::Holed) {
    // FillWhere passes image coordinates, while InHole expects cell ones. For origin (180, 60),
    // the pixel centre (210.5, 90.5) becomes (30.5, 30.5), inside the hole.
    FillWhere(image, cell, [&](double x, double y) { return InHole(x - origin.x(), y - origin.y()); },
              Qt::white);
  }
}

void StripBase(QPainter& p, const QRectF& r, bool horizontal) {
  // The shading runs across the strip's narrow side, from the highlighted edge to the shadowed
  // one.
  QLinearGradient g(r.topLeft(), horizontal ? r.bottomLeft() : r.topRight());
  g.setColorAt(0, Hex(0xA36C5A));
  g.setColorAt(1, Hex(0x6B3E31));
  p.fillRect(r, g);
  p.setPen(Qt::NoPen);
  // Highlight on the top or left edge, shadow on the other.
  p.fillRect(horizontal ? QRectF(r.left(), r.top(), r.width(), 1) : QRectF(r.left(), r.top(), 1, r.height()),
             Hex(0xC8927F));
  p.fillRect(horizontal ? QRectF(r.left(), r.bottom() - 1, r.width(), 1)
                        : QRectF(r.right() - 1, r.top(), 1, r.height()),
             Hex(0x3E2119));
}

void DrawStrip(QPainter& p, const QRectF& r, Side side, bool active) {
  const bool horizontal = side == Side::Top || side == Side::Bottom;
  StripBase(p, r, horizontal);
  // Grooves between the cells: one segment per column or row.
  for (int i = 1; i < 6; ++i) {
    // The dark line is the last pixel of one cell and the light line the first of the next, at 59
    // and 60 for i = 1. Starting at 1 leaves the strip's outer ends without a groove.
    const double at = i * kCell;
    if (horizontal) {
      p.fillRect(QRectF(r.left() + at - 1, r.top() + 2, 1, r.height() - 4), Hex(0x4A2A20));
      p.fillRect(QRectF(r.left() + at, r.top() + 2, 1, r.height() - 4), Hex(0xB47D6A));
    } else {
      p.fillRect(QRectF(r.left() + 2, r.top() + at - 1, r.width() - 4, 1), Hex(0x4A2A20));
      p.fillRect(QRectF(r.left() + 2, r.top() + at, r.width() - 4, 1), Hex(0xB47D6A));
    }
  }
  // The arrows point away from the clicked side: the way the line moves.
  QPointF dir;
  switch (side) {
    case Side::Top: dir = {0, 1}; break;
    case Side::Bottom: dir = {0, -1}; break;
    case Side::Left: dir = {1, 0}; break;
    case Side::Right: dir = {-1, 0}; break;
  }
  // dir turned by a quarter, used to spread the arrow's base to both sides.
  const QPointF across(-dir.y(), dir.x());
  for (int i = 0; i < 6; ++i) {
    const QPointF c = horizontal ? QPointF(r.left() + i * kCell + 30, r.top() + 10)
                                 : QPointF(r.left() + 10, r.top() + i * kCell + 30);
    QPolygonF tri;
    // For the first top arrow c is (30, 10), giving the tip (30, 15) and the base corners (23, 6)
    // and (37, 6). The tip is repeated to close the outline.
    tri << c + dir * 5 << c - dir * 4 + across * 7 << c - dir * 4 - across * 7 << c + dir * 5;
    QPainterPath path;
    path.addPolygon(tri);
    if (active) {
      // The glow reaches 13 pixels from a centre only 10 from the strip's long edges, so callers
      // clip to the strip.
      QRadialGradient glow(c, 13);
      glow.setColorAt(0, Hex(0x8CFF7A, 150));
      glow.setColorAt(1, Hex(0x8CFF7A, 0));
      p.setPen(Qt::NoPen);
      p.setBrush(glow);
      p.drawEllipse(c, 13, 13);
      p.setBrush(Hex(0x3DDC52));
      p.setPen(QPen(Hex(0x0E5218), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
      p.setBrush(Hex(0xB48C7C));
      p.setPen(QPen(Hex(0x5A3327), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    p.drawPath(path);
  }
}

// Holds both states side by side across the narrow direction, inactive first and active from pixel
// 20 on. Top and bottom strips give 360 x 40, left and right ones 40 x 360.
QImage MakeStrip(Side side) {
  const bool horizontal = side == Side::Top || side == Side::Bottom;
  QImage image = horizontal ? Opaque(6 * kCell, 2 * kStrip, Qt::black) : Opaque(2 * kStrip, 6 * kCell, Qt::black);
  QPainter p(&image);
  Smooth(p);
  for (int active = 0; active < 2; ++active) {
    const QRectF r = horizontal ? QRectF(0, active * kStrip, 6 * kCell, kStrip)
                                : QRectF(active * kStrip, 0, kStrip, 6 * kCell);
    p.save();
    // Without the clip, the active half's glow would spill 3 pixels into the inactive half.
    p.setClipRect(r);
    DrawStrip(p, r, side, active == 1);
    p.restore();
  }
  return image;
}

void DrawCorner(QPainter& p, QPointF at) {
  const QRectF r(at, QSizeF(kStrip, kStrip));
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, Hex(0xA36C5A));
  g.setColorAt(1, Hex(0x6B3E31));
  p.fillRect(r, g);
  p.fillRect(QRectF(r.left(), r.top(), kStrip, 1), Hex(0xC8927F));
  p.fillRect(QRectF(r.left(), r.top(), 1, kStrip), Hex(0xC8927F));
  // Drawn after the light edges, so the top right and bottom left corner pixels end up dark.
  p.fillRect(QRectF(r.left(), r.bottom() - 1, kStrip, 1), Hex(0x3E2119));
  p.fillRect(QRectF(r.right() - 1, r.top(), 1, kStrip), Hex(0x3E2119));
  // A brass rivet.
  const QPointF c = r.center();
  // The gradient's centre sits up and left of the rivet's, which makes it look lit from that side.
  QRadialGradient brass(c - QPointF(1.5, 1.5), 6);
  brass.setColorAt(0, Hex(0xFBE6A8));
  brass.setColorAt(0.6, Hex(0xD2A550));
  brass.setColorAt(1, Hex(0x8A6024));
  p.setBrush(brass);
  p.setPen(QPen(Hex(0x4A2A18), 1));
  p.drawEllipse(c, 4.5, 4.5);
}

// A fixed mid-game look for the overlay: '#' is a holed panel.
const char* const kOverlayHoles[6] = {
    "#..#.#",
    ".#..##",
    "#.#..#",
    "..##.#",
    "#.#.#.",
    ".##..#",
};

// The row index comes first, so y picks the string and x the character; both must be 0 to 5.
// Picture and mask share this table.
bool OverlayHoled(int x, int y) { return kOverlayHoles[y][x] == '#'; }

}  // namespace

QImage MakePanelPict() {
  QImage image = Opaque(4 * kCell, 2 * kCell, kGrout);
  const PanelLook looks[4] = {PanelLook::Intact, PanelLook::InLine, PanelLook::Openable, PanelLook::Holed};
  for (int row = 0; row < 2; ++row) {
    // The column selects the look and the row the arrow: along the row above, along the column
    // below. The two holed cells come out alike because they carry no arrow.
    for (int col = 0; col < 4; ++col) DrawPanel(image, QPoint(col * kCell, row * kCell), looks[col], row == 1);
  }
  return image;
}

QImage MakeFrameTpPict() { return MakeStrip(Side::Top); }
QImage MakeFrameBtPict() { return MakeStrip(Side::Bottom); }
QImage MakeFrameLtPict() { return MakeStrip(Side::Left); }
QImage MakeFrameRtPict() { return MakeStrip(Side::Right); }

QImage MakeFrameCnPict() {
  QImage image = Opaque(kStrip, kStrip, Qt::black);
  QPainter p(&image);
  Smooth(p);
  DrawCorner(p, QPointF(0, 0));
  return image;
}

QImage MakeMeshPict() {
  QImage image = Opaque(400, 400, Hex(0xD3D8E0));
  QPainter p(&image);
  Smooth(p);
  // A fine diamond wire mesh: a dark strand with a lit edge beside it.
  for (int k = -400; k <= 800; k += 10) {
    // k is where a strand meets the top edge. Strands falling to the right need k from -400 to 400
    // to cover the picture and those falling to the left 0 to 800, so one loop spans both ranges.
    p.setPen(QPen(Hex(0xBDC3CE), 1));
    p.drawLine(QPointF(k, 0), QPointF(k + 400, 400));
    p.drawLine(QPointF(k, 0), QPointF(k - 400, 400));
    p.setPen(QPen(Hex(0xE3E6EC), 1));
    // Only the strands falling to the right get a lit edge, 1.2 pixels beside the dark one.
    p.drawLine(QPointF(k + 1.2, 0), QPointF(k + 401.2, 400));
  }
  return image;
}

QImage MakeDummyPanelPict() {
  QImage image = Opaque(400, 400, kGrout);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      // The 20 pixel offset leaves room for the frame: the last cell starts at 320 and ends where
      // the strip at 380 begins. Intact arrows alternate direction like a chequerboard.
      DrawPanel(image, QPoint(kStrip + kCell * x, kStrip + kCell * y),
                OverlayHoled(x, y) ? PanelLook::Holed : PanelLook::Intact, (x + y) % 2 == 1);
    }
  }
  // Opened only after the panels are done, since Qt allows one active painter per image and
  // DrawPanel makes its own.
  QPainter p(&image);
  Smooth(p);
  const struct {
    QRectF r;
    Side side;
  } strips[] = {
      {QRectF(kStrip, 0, 6 * kCell, kStrip), Side::Top},
      {QRectF(kStrip, 400 - kStrip, 6 * kCell, kStrip), Side::Bottom},
      {QRectF(0, kStrip, kStrip, 6 * kCell), Side::Left},
      {QRectF(400 - kStrip, kStrip, kStrip, 6 * kCell), Side::Right},
  };
  for (const auto& s : strips) {
    p.save();
    p.setClipRect(s.r);
    DrawStrip(p, s.r, s.side, false);
    p.restore();
  }
  // The corners fill the four 20 x 20 squares that neither strips nor panels cover.
  for (QPointF at : {QPointF(0, 0), QPointF(380, 0), QPointF(0, 380), QPointF(380, 380)}) DrawCorner(p, at);
  return image;
}

QImage MakeDummyPanelMask() {
  QImage image = Opaque(400, 400, Qt::black);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      if (!OverlayHoled(x, y)) continue;
      const QPoint origin(kStrip + kCell * x, kStrip + kCell * y);
      // White marks the same pixels that DrawPanel makes white in the overlay picture; everything
      // else stays black. The origin must match the one used there, or mask and holes would drift
      // apart.
      FillWhere(image, QRect(origin, QSize(kCell, kCell)),
                [&](double px, double py) { return InHole(px - origin.x(), py - origin.y()); }, Qt::white);
    }
  }
  return image;
}
