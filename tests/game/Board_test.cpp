#include "game/Board.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <string>

// Failures show the board in its text form; found by lookup in Board's namespace.
static void PrintTo(const Board& b, std::ostream* os) {
  *os << "pivot (" << b.ItsCurrentX << ", " << b.ItsCurrentY << ") d " << b.ItsCurrentD;
  for (const auto& row : b.ToRows()) *os << "\n    " << row;
}

namespace {

using Rows = Board::Rows;

const Rows kCheckerboard = {"HVHVHV", "VHVHVH", "HVHVHV", "VHVHVH", "HVHVHV", "VHVHVH"};

Rows Filled(const std::string& row) { return {row, row, row, row, row, row}; }
Rows With(Rows rows, int x, int y, char c) {
  rows[y][x] = c;
  return rows;
}

Board Make(const Rows& rows, int x, int y, int d) {
  Board b;
  b.SetRows(rows);
  b.ItsCurrentX = x;
  b.ItsCurrentY = y;
  b.ItsCurrentD = d;
  return b;
}

TEST(Board, TheTextFormRoundTripsAndReadsTheTable) {
  const Rows rows = {"HVhvHV", "vvvvvv", "HHHHHH", "hhhhhh", "VVVVVV", "HhVvHh"};
  Board b;
  b.SetRows(rows);
  EXPECT_EQ(b.ToRows(), rows);
  // x first, then y: (2, 0) is the holed H of the top row.
  EXPECT_EQ(b.ItsGameTable[2][0], (std::array<int32_t, 2>{Board::ArrowHorizontal, 1}));
  EXPECT_EQ(b.ItsGameTable[1][0], (std::array<int32_t, 2>{Board::ArrowVertical, 0}));
  EXPECT_EQ(b.ItsGameTable[3][5], (std::array<int32_t, 2>{Board::ArrowVertical, 1}));
  EXPECT_EQ(b.IntactCount(), 36 - 2 - 6 - 6 - 3);
}

TEST(Board, ResetLaysTheCheckerboardAndKeepsTheSelection) {
  Board b = Make(Filled("vhVHvv"), 3, 4, 1);
  b.Reset();
  EXPECT_EQ(b.ToRows(), kCheckerboard);
  EXPECT_EQ(b.Arrow(0, 0), Board::ArrowHorizontal);
  EXPECT_EQ(b.Arrow(1, 0), Board::ArrowVertical);
  EXPECT_EQ(b.Arrow(5, 4), Board::ArrowVertical);
  EXPECT_EQ(b.Arrow(5, 5), Board::ArrowHorizontal);
  EXPECT_EQ(b.ItsCurrentX, 3);
  EXPECT_EQ(b.ItsCurrentY, 4);
  EXPECT_EQ(b.ItsCurrentD, 1);
}

TEST(Board, FlipTurnsEveryArrowAndLeavesTheHoles) {
  const Rows played = {"HhVvHH", "VVVVVV", "hhhhhh", "vHvHvH", "HHHHHH", "hVhVhV"};
  Board b = Make(played, 2, 3, 1);
  b.Flip();
  EXPECT_EQ(b.ToRows(), (Rows{"VvHhVV", "HHHHHH", "vvvvvv", "hVhVhV", "VVVVVV", "vHvHvH"}));
  b.Flip();
  EXPECT_EQ(b, Make(played, 2, 3, 1));

  // The start animation's four flips end on the resting pattern again.
  b.Reset();
  for (int i = 0; i < 4; ++i) b.Flip();
  EXPECT_EQ(b.ToRows(), kCheckerboard);
}

TEST(Board, TheDealTakesItsArrowsFromTheOrderAndTheStartPanelFromTwoDraws) {
  std::array<int32_t, Board::PanelCount> order;
  // A permutation that is not the identity: 7 is coprime to 36.
  for (int i = 0; i < Board::PanelCount; ++i) order[i] = (7 * i + 5) % 36;
  const struct {
    double drawX, drawY;
    int x, y;
  } cases[] = {{0.5, 0.25, 0, 3}, {0.999, 0.0, 5, 0}, {0.0056, 0.0078, 5, 1}, {0.00111, 0.9, 0, 0}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(testing::Message() << tc.drawX << ", " << tc.drawY);
    Board b = Make(Filled("hvhvhv"), 4, 4, 1);
    b.Deal(order, tc.drawX, tc.drawY);
    EXPECT_EQ(b.ItsCurrentX, tc.x);
    EXPECT_EQ(b.ItsCurrentY, tc.y);
    int horizontal = 0;
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        EXPECT_FALSE(b.IsHoled(x, y));
        EXPECT_EQ(b.Arrow(x, y), order[6 * y + x] % 2);
        horizontal += b.Arrow(x, y) == Board::ArrowHorizontal;
      }
    }
    EXPECT_EQ(horizontal, 18);
    // The start panel's own arrow picks the line, so the game opens playable.
    EXPECT_EQ(b.ItsCurrentD, b.Arrow(tc.x, tc.y));
    EXPECT_TRUE(b.IsOpenable(tc.x, tc.y));
    EXPECT_EQ(b.ShiftNeed(), 0);
  }
}

TEST(Board, AHoleOpensOnlyAnOpenablePanelAndTurnsTheSelectionAboutIt) {
  const Rows rows = {"HHVVHH",   // (2,0) V outside column 3, (3,0) V in it
                     "HHHHHH",   // (1,1) H outside row 2, (3,1) H in column 3
                     "HHVhvH",   // row 2: H H V, holed H, the holed pivot (4,2), H
                     "HHHHHH",  //
                     "HHHhHH",   // (3,4) the holed pivot of the column case
                     "HHHHHH"};
  const struct {
    const char* what;
    int x, y, d;  // selection
    int cx, cy;   // panel
    bool opens;
  } cases[] = {
      {"row: intact H in the row", 4, 2, 0, 1, 2, true},
      {"row: intact H at the row's end", 4, 2, 0, 5, 2, true},
      {"row: V in the row", 4, 2, 0, 2, 2, false},
      {"row: holed H in the row", 4, 2, 0, 3, 2, false},
      {"row: the holed pivot", 4, 2, 0, 4, 2, false},
      {"row: H of another row", 4, 2, 0, 1, 1, false},
      {"column: intact V in the column", 3, 4, 1, 3, 0, true},
      {"column: H in the column", 3, 4, 1, 3, 1, false},
      {"column: holed panel in the column", 3, 4, 1, 3, 2, false},
      {"column: V of another column", 3, 4, 1, 2, 0, false},
      {"off the board", 3, 4, 1, 3, 6, false},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    Board b = Make(rows, tc.x, tc.y, tc.d);
    const bool onBoard = tc.cx < 6 && tc.cy < 6;
    if (onBoard) {
      EXPECT_EQ(b.IsOpenable(tc.cx, tc.cy), tc.opens);
    }
    EXPECT_EQ(b.OpenHole(tc.cx, tc.cy), tc.opens);
    if (tc.opens) {
      Rows expected = rows;
      char& c = expected[tc.cy][tc.cx];
      c = static_cast<char>(c - 'A' + 'a');
      EXPECT_EQ(b, Make(expected, tc.cx, tc.cy, 1 - tc.d));
    } else {
      EXPECT_EQ(b, Make(rows, tc.x, tc.y, tc.d));
    }
  }
}

TEST(Board, TheSelectedLineAndItsOpenablePanels) {
  // Row 2 selected: the whole row is in the line, its intact H panels openable.
  const Board row = Make({"HHHHHH", "VVVVVV", "HVhvHV", "HHHHHH", "VVVVVV", "HHHHHH"}, 1, 2, 0);
  // Column 1 selected.
  const Board column = Make({"HVHHHH", "HHHHHH", "HvHHHH", "HHHHHH", "HVHHHH", "VHVVVV"}, 1, 3, 1);
  for (int x = 0; x < 6; ++x) {
    for (int y = 0; y < 6; ++y) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(row.InSelectedLine(x, y), y == 2);
      EXPECT_EQ(row.IsOpenable(x, y), y == 2 && (x == 0 || x == 4));
      EXPECT_EQ(column.InSelectedLine(x, y), x == 1);
      EXPECT_EQ(column.IsOpenable(x, y), x == 1 && (y == 0 || y == 4));
    }
  }
}

TEST(Board, OnlyTheStripsAcrossTheSelectionAskForAShift) {
  const struct {
    int d, x, y;
    bool asks;
    int line, step;
  } cases[] = {
      {0, 4, -1, true, 4, 1},   // top strip: column 4 down
      {0, 0, 6, true, 0, -1},   // bottom strip: column 0 up
      {0, -1, 2, false, 0, 0},  // side strips do nothing while a row is selected
      {0, 6, 2, false, 0, 0},
      {1, -1, 5, true, 5, 1},   // left strip: row 5 right
      {1, 6, 0, true, 0, -1},   // right strip: row 0 left
      {1, 3, -1, false, 0, 0},
      {1, 3, 6, false, 0, 0},
      {0, -1, -1, false, 0, 0},  // corners never
      {1, 6, 6, false, 0, 0},
      {0, 6, -1, false, 0, 0},
      {1, -1, 6, false, 0, 0},
      {0, 2, 3, false, 0, 0},    // a panel is no strip
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(testing::Message() << "d " << tc.d << " at " << tc.x << "," << tc.y);
    const Board b = Make(Filled("HHHHHH"), 2, 2, tc.d);
    int32_t line = -7, step = -7;
    EXPECT_EQ(b.ShiftForStrip(tc.x, tc.y, line, step), tc.asks);
    if (tc.asks) {
      EXPECT_EQ(line, tc.line);
      EXPECT_EQ(step, tc.step);
    }
  }
}

TEST(Board, AShiftMovesTheWholeLineWithWrapRound) {
  // Row 0 and column 4 carry patterns that show every step of the turn.
  const Rows rows = {"HvVhHV", "VVVVvV", "VVVVVV", "VVVVhV", "VVVVHV", "VVVVVV"};
  auto withColumn4 = [&](const char* topToBottom) {
    Rows b = rows;
    for (int y = 0; y < 6; ++y) b[y][4] = topToBottom[y];
    return b;
  };
  auto withRow0 = [&](const char* row) {
    Rows b = rows;
    b[0] = row;
    return b;
  };
  const struct {
    const char* what;
    int d, line, step;
    Rows expected;
  } cases[] = {
      {"column down", 0, 4, 1, withColumn4("VHvVhH")},
      {"column up", 0, 4, -1, withColumn4("vVhHVH")},
      {"row right", 1, 0, 1, withRow0("VHvVhH")},
      {"row left", 1, 0, -1, withRow0("vVhHVH")},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    // The pivot (4, 1) lies in the moved column for the row selection: the
    // selection stays on its row while another panel moves under it.
    Board b = Make(rows, 4, 1 - tc.d, tc.d);
    b.Shift(tc.line, tc.step);
    EXPECT_EQ(b, Make(tc.expected, 4, 1 - tc.d, tc.d));
    // Six steps bring the line round to where it was.
    for (int i = 1; i < 6; ++i) b.Shift(tc.line, tc.step);
    EXPECT_EQ(b.ToRows(), rows);
  }
}

TEST(Board, TheShiftNeedIsTheShortestWayRoundToTheSelectedLine) {
  const Rows holed = Filled("hhhhhh");
  const struct {
    const char* what;
    Rows rows;
    int x, y, d;
    int need;
  } cases[] = {
      {"an openable panel in the row", With(holed, 5, 0, 'H'), 0, 0, 0, 0},
      {"H in rows 3 and 5 for row 0", With(With(holed, 2, 3, 'H'), 4, 5, 'H'), 0, 0, 0, 1},
      {"H in row 5 for row 1: min(4, 2)", With(holed, 0, 5, 'H'), 0, 1, 0, 2},
      {"H in row 3 for row 0", With(holed, 5, 3, 'H'), 0, 0, 0, 3},
      {"V in the row counts for nothing", With(holed, 3, 0, 'V'), 0, 0, 0, Board::NoPanelNeed},
      {"V in column 5 for column 0", With(holed, 5, 2, 'V'), 0, 2, 1, 1},
      {"V in column 3 for column 0", With(holed, 3, 2, 'V'), 0, 2, 1, 3},
      {"H only, a column selected", {"vvvvvv", "HHHHHH", "HHHHHH", "HHHHHH", "HHHHHH", "HHHHHH"}, 2, 0, 1,
       Board::NoPanelNeed},
      {"holed H panels in the row count for nothing", With(Filled("VVVVVV"), 3, 2, 'h'), 0, 0, 0,
       Board::NoPanelNeed},
      {"every panel holed", holed, 3, 3, 0, Board::NoPanelNeed},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    EXPECT_EQ(Make(tc.rows, tc.x, tc.y, tc.d).ShiftNeed(), tc.need);
  }
}

}  // namespace
