/*
 * Keeps the arrows and holes of a 6 x 6 wrap-round table together with one selected row or column.
 * Dealing fills the table and picks the line, opening a hole turns the selection about that cell,
 * and shifting rotates a line that crosses it. ShiftForStrip only turns a frame cell into the line
 * and step that Shift takes, so it runs first.
 */
#include "game/Board.h"

#include <algorithm>
#include <cmath>

namespace {

// The second modulo handles negatives: -1 % 6 is -1, plus 6 gives 5.
int32_t Wrap(int32_t i) { return ((i % Board::BoardSize) + Board::BoardSize) % Board::BoardSize; }

// Shifts wrap and both ways are offered, so a distance is the shorter way round.
int32_t CyclicDistance(int32_t a, int32_t b) { return std::min(Wrap(a - b), Wrap(b - a)); }

bool OnBoard(int32_t c) { return 0 <= c && c < Board::BoardSize; }

}  // namespace

void Board::Reset() {
  for (int32_t x = 0; x < BoardSize; ++x) {
    for (int32_t y = 0; y < BoardSize; ++y) ItsGameTable[x][y] = {(x + y) % 2, 0};
  }
}

void Board::Flip() {
  for (auto& column : ItsGameTable) {
    for (auto& panel : column) panel[LayerArrow] = (panel[LayerArrow] + 1) % 2;
  }
}

void Board::Deal(const std::array<int32_t, PanelCount>& order, double drawX, double drawY) {
  for (int32_t y = 0; y < BoardSize; ++y) {
    // A permutation of 0 to 35 has 18 even numbers, so 18 panels get each arrow.
    for (int32_t x = 0; x < BoardSize; ++x) ItsGameTable[x][y] = {order[BoardSize * y + x] % 2, 0};
  }
  // 900 is a multiple of 6, so the six columns are equally likely; a draw of 0.999 gives 899 % 6 =
  // 5.
  ItsCurrentX = static_cast<int32_t>(std::floor(drawX * 900)) % BoardSize;
  ItsCurrentY = static_cast<int32_t>(std::floor(drawY * 900)) % BoardSize;
  ItsCurrentD = Arrow(ItsCurrentX, ItsCurrentY);
}

bool Board::InSelectedLine(int32_t x, int32_t y) const {
  return ItsCurrentD == ArrowHorizontal ? y == ItsCurrentY : x == ItsCurrentX;
}

bool Board::IsOpenable(int32_t x, int32_t y) const {
  return !IsHoled(x, y) && InSelectedLine(x, y) && Arrow(x, y) == ItsCurrentD;
}

bool Board::OpenHole(int32_t x, int32_t y) {
  // The range tests come first because IsOpenable indexes the table unchecked.
  if (!OnBoard(x) || !OnBoard(y) || !IsOpenable(x, y)) return false;
  ItsGameTable[x][y][LayerHole] = 1;
  ItsCurrentX = x;
  ItsCurrentY = y;
  ItsCurrentD = (ItsCurrentD + 1) % 2;
  return true;
}

bool Board::ShiftForStrip(int32_t x, int32_t y, int32_t& line, int32_t& step) const {
  // Along the selection the line moved is the one through the strip's cell.
  const int32_t along = ItsCurrentD == ArrowHorizontal ? x : y;
  const int32_t across = ItsCurrentD == ArrowHorizontal ? y : x;
  // This rejects the corners; line and step stay unwritten whenever the result is false.
  if (!OnBoard(along)) return false;
  if (across == -1) {
    step = 1;
  } else if (across == BoardSize) {
    step = -1;
  } else {
    return false;
  }
  line = along;
  return true;
}

void Board::Shift(int32_t line, int32_t step) {
  auto panel = [&](int32_t i) -> std::array<int32_t, 2>& {
    return ItsCurrentD == ArrowHorizontal ? ItsGameTable[line][i] : ItsGameTable[i][line];
  };
  // Whole panels are copied first, since moving them in place would overwrite ones not yet moved.
  std::array<std::array<int32_t, 2>, BoardSize> before;
  for (int32_t i = 0; i < BoardSize; ++i) before[i] = panel(i);
  for (int32_t i = 0; i < BoardSize; ++i) panel(Wrap(i + step)) = before[i];
}

int32_t Board::IntactCount() const {
  int32_t count = 0;
  for (int32_t x = 0; x < BoardSize; ++x) {
    for (int32_t y = 0; y < BoardSize; ++y) count += IsHoled(x, y) ? 0 : 1;
  }
  return count;
}

int32_t Board::ShiftNeed() const {
  int32_t need = NoPanelNeed;
  for (int32_t x = 0; x < BoardSize; ++x) {
    for (int32_t y = 0; y < BoardSize; ++y) {
      if (IsHoled(x, y) || Arrow(x, y) != ItsCurrentD) continue;
      // Only the panel's column (a row selected) or its row (a column
      // selected) has to move.
      const int32_t d = ItsCurrentD == ArrowHorizontal ? CyclicDistance(y, ItsCurrentY)
                                                       : CyclicDistance(x, ItsCurrentX);
      // With row 0 selected, a panel in row 5 is 1 away, not 5; an openable panel gives 0.
      need = std::min(need, d);
    }
  }
  return need;
}

void Board::SetRows(const Rows& rows) {
  for (int32_t y = 0; y < BoardSize; ++y) {
    for (int32_t x = 0; x < BoardSize; ++x) {
      // Short rows are filled up with intact horizontal panels, and letters past the sixth are
      // ignored.
      const char c = x < static_cast<int32_t>(rows[y].size()) ? rows[y][x] : 'H';
      ItsGameTable[x][y][LayerArrow] = (c == 'V' || c == 'v') ? ArrowVertical : ArrowHorizontal;
      ItsGameTable[x][y][LayerHole] = (c == 'h' || c == 'v') ? 1 : 0;
    }
  }
}

Board::Rows Board::ToRows() const {
  Rows rows;
  for (int32_t y = 0; y < BoardSize; ++y) {
    for (int32_t x = 0; x < BoardSize; ++x) {
      const bool vertical = Arrow(x, y) == ArrowVertical;
      rows[y] += IsHoled(x, y) ? (vertical ? 'v' : 'h') : (vertical ? 'V' : 'H');
    }
  }
  return rows;
}
