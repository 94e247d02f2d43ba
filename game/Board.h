#pragma once
// The rules of the board as plain data: the 6 x 6 panels with their arrows
// and holes, the selected line with its pivot, the three ways the table is
// filled, opening a hole, shifting a line, and what the dead-end test needs
// to know. No control, picture, sound or points account here: the board
// control maps pixels to cells, runs the phases and pays for shifts.
#include <array>
#include <cstdint>
#include <string>

struct Board {
  // Layers of ItsGameTable
  static constexpr int32_t LayerArrow = 0;
  static constexpr int32_t LayerHole = 1;  // 0 intact, 1 holed

  // Arrows; also the values of ItsCurrentD (0: a row is selected).
  static constexpr int32_t ArrowHorizontal = 0;
  static constexpr int32_t ArrowVertical = 1;

  static constexpr int32_t BoardSize = 6;
  static constexpr int32_t PanelCount = BoardSize * BoardSize;
  // The shift need when no panel anywhere can be brought into the line.
  static constexpr int32_t NoPanelNeed = 99;

  // Indexed [x][y][layer].
  using GameTable = std::array<std::array<std::array<int32_t, 2>, BoardSize>, BoardSize>;
  // The text form: six rows, top to bottom, one letter a panel: H or V an
  // intact panel with its arrow, h or v a holed one.
  using Rows = std::array<std::string, BoardSize>;

  GameTable ItsGameTable{};
  // The pivot: at the start of a game an openable panel, then the last hole.
  int32_t ItsCurrentX = 0;
  int32_t ItsCurrentY = 0;
  // ArrowHorizontal: row ItsCurrentY is selected; ArrowVertical: column ItsCurrentX.
  int32_t ItsCurrentD = ArrowHorizontal;

  bool operator==(const Board&) const = default;

  // The resting pattern: a checkerboard of arrows, (0, 0) horizontal, no
  // holes. The selection stays.
  void Reset();
  // Every arrow turns; holes and selection stay.
  void Flip();
  // A new board from a permutation of 0 to 35 (even: horizontal, in rows
  // from the top left) and two draws in [0, 1) for the start panel's column
  // and row. The start panel's own arrow chooses the line, so it is openable.
  void Deal(const std::array<int32_t, PanelCount>& order, double drawX, double drawY);

  int32_t Arrow(int32_t x, int32_t y) const { return ItsGameTable[x][y][LayerArrow]; }
  bool IsHoled(int32_t x, int32_t y) const { return ItsGameTable[x][y][LayerHole] != 0; }
  // The panel lies in the selected row or column.
  bool InSelectedLine(int32_t x, int32_t y) const;
  // Intact, in the selected line, and its arrow along that line.
  bool IsOpenable(int32_t x, int32_t y) const;

  // Holes an openable panel, makes it the pivot and turns the selection
  // about it; false, changing nothing, for any other panel.
  bool OpenHole(int32_t x, int32_t y);

  // The shift asked for by a click on the frame cell (x, y), -1 and 6 being
  // the strips: with a row selected the strips above and below the board
  // move their column, with a column selected those beside it move their
  // row, away from the strip clicked. false for a corner or a strip across
  // the other direction.
  bool ShiftForStrip(int32_t x, int32_t y, int32_t& line, int32_t& step) const;
  // Moves every panel of the line across the selection (column `line` while
  // a row is selected, row `line` while a column is) by step cells, down or
  // to the right when positive, with wrap-round. Holes move with their
  // panels; the selection stays on its row or column number.
  void Shift(int32_t line, int32_t step);

  int32_t IntactCount() const;
  // The fewest one-cell shifts of a single line that bring an intact panel
  // with the line's arrow into the selected line; NoPanelNeed when there is
  // no such panel.
  int32_t ShiftNeed() const;

  // Letters other than V and v read as horizontal arrows, other than h and v
  // as intact panels; the selection is left as it is.
  void SetRows(const Rows& rows);
  Rows ToRows() const;
};
