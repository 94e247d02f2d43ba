#include "game/GameField.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "components/Appl.h"
#include "components/RandomOrder.h"
#include "components/Resources.h"
#include "components/SoundPlayer.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/Sound.h"
#include "platform/TestSeams.h"
#include "platform/Utilities.h"
#include "tests/game/GameFieldTestSupport.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolder.h"

namespace {

// The catalogue looks for a sound once per process, so the resources folder
// holding the two move sounds is set before anything clicks.
class MoveSounds {
 public:
  MoveSounds() : scope_(ScopedSpecialFolder::Which::Resources, Prepared()) {}

 private:
  const std::string& Prepared() {
    folder_.WriteFile("PanelSnd.wav", SilentWav(80));
    folder_.WriteFile("MoveSnd.wav", SilentWav(80));
    return folder_.Path();
  }
  TestFolder folder_;
  ScopedSpecialFolder scope_;
};

class BackProbe : public BackPicture {
 public:
  const std::shared_ptr<FolderItem>& File() const { return ItsPictureFile; }
  int Status() const { return ItsPictureStatus; }
};

const Board kCheckerboard = {"HVHVHV", "VHVHVH", "HVHVHV", "VHVHVH", "HVHVHV", "VHVHVH"};

// An initialised board with a linked gauge.
class GameFieldTest : public testing::Test {
 protected:
  void SetUp() override {
    field.Event_Open();
    field.SetGameBonus(bonus);
  }
  void Start(const Board& board, int x, int y, int d, int points) {
    field.Load(board);
    field.Select(x, y, d);
    field.Playing();
    bonus->SetPoints(points);
  }
  struct Snapshot {
    Board board;
    int x, y, d, sub, points;
    bool operator==(const Snapshot&) const = default;
    friend void PrintTo(const Snapshot& s, std::ostream* os) {
      *os << "pivot (" << s.x << ", " << s.y << ") d " << s.d << " sub " << s.sub << " points " << s.points;
      for (const auto& row : s.board) *os << "\n    " << row;
    }
  };
  Snapshot Take() const {
    return {field.Dump(), field.ItsCurrentX, field.ItsCurrentY, field.ItsCurrentD, field.ItsSubPhase,
            bonus->Points()};
  }

  MoveSounds sounds_;
  FieldProbe field;
  std::shared_ptr<BonusProbe> bonus = std::make_shared<BonusProbe>();
};

TEST_F(GameFieldTest, ConstructionGivesAnEmptyBoardWithoutLinks) {
  FieldProbe fresh;
  EXPECT_EQ(fresh.ItsGamePhase, GameField::GamePhaseInitial);
  EXPECT_EQ(fresh.ItsSubPhase, 0);
  for (const auto& column : fresh.ItsGameTable)
    for (const auto& panel : column) EXPECT_EQ(panel, (std::array<int32_t, 2>{0, 0}));
  EXPECT_EQ(fresh.ItsGameStatus, GameField::GameStatusNone);
  EXPECT_EQ(fresh.ItsCurrentX, 0);
  EXPECT_EQ(fresh.ItsCurrentY, 0);
  EXPECT_EQ(fresh.ItsCurrentD, 0);
  EXPECT_FALSE(fresh.ItsGameBonus);
  EXPECT_FALSE(fresh.ItsRandomOrder);
  EXPECT_FALSE(fresh.ItsBackPicture1);
  EXPECT_FALSE(fresh.ItsBackPicture);
  EXPECT_EQ(fresh.ItsTestLevel, 0);
  EXPECT_FALSE(fresh.ItsPictureFader);
}

TEST_F(GameFieldTest, OpeningInitialisesTheBoardBeforeCreated) {
  FieldProbe fresh;
  fresh.ItsGamePhase = GameField::GamePhaseResult;
  fresh.ItsSubPhase = 7;
  bool checked = false;
  fresh.Created.Bind([&] {
    checked = true;
    ASSERT_TRUE(fresh.ItsBackPicture);
    EXPECT_EQ(fresh.ItsBackPicture1, fresh.ItsBackPicture->GetPicture());
    ASSERT_TRUE(fresh.ItsBackPicture1);
    EXPECT_EQ(fresh.ItsBackPicture1->Width(), 400);
    EXPECT_EQ(fresh.ItsBackPicture1->Height(), 400);
    ASSERT_TRUE(fresh.ItsRandomOrder);
    EXPECT_EQ(fresh.Dump(), kCheckerboard);
    EXPECT_EQ(fresh.ItsTestLevel, 1);
    EXPECT_EQ(fresh.ItsGamePhase, GameField::GamePhaseInitial);
    EXPECT_EQ(fresh.ItsSubPhase, 0);
  });
  fresh.Event_Open();
  EXPECT_TRUE(checked);
}

TEST_F(GameFieldTest, ResetLaysTheCheckerboardAndEmptiesTheAccount) {
  field.Load(Filled("vhVHvv"));
  field.Select(3, 4, 1);
  field.ItsGameStatus = GameField::GameStatusFailed;
  bonus->SetPoints(11, 2);
  field.GameReset();
  EXPECT_EQ(field.Dump(), kCheckerboard);
  EXPECT_EQ(field.ItsGameStatus, GameField::GameStatusNone);
  EXPECT_EQ(bonus->Points(), 0);
  EXPECT_EQ(bonus->Reserved(), 0);
  // The pivot and the direction stay for the next deal to replace.
  EXPECT_EQ(field.ItsCurrentX, 3);
  EXPECT_EQ(field.ItsCurrentY, 4);
  EXPECT_EQ(field.ItsCurrentD, 1);
}

TEST_F(GameFieldTest, AltFlipsEveryArrowAndLeavesTheHoles) {
  const Board played = {"HhVvHH", "VVVVVV", "hhhhhh", "vHvHvH", "HHHHHH", "hVhVhV"};
  field.Load(played);
  field.GameAlt();
  EXPECT_EQ(field.Dump(), (Board{"VvHhVV", "HHHHHH", "vvvvvv", "hVhVhV", "VVVVVV", "vHvHvH"}));
  field.GameAlt();
  EXPECT_EQ(field.Dump(), played);

  field.GameReset();
  for (int i = 0; i < 4; ++i) field.GameAlt();
  EXPECT_EQ(field.Dump(), kCheckerboard);
}

// Hands out the scripted values, then 0.
class ScriptedRnd {
 public:
  explicit ScriptedRnd(std::vector<double> values) : values_(std::move(values)) {}
  size_t Drawn() const { return next_; }

 private:
  std::vector<double> values_;
  size_t next_ = 0;
  ScopedRndSource source_{[this] { return next_ < values_.size() ? values_[next_++] : (++next_, 0.0); }};
};

TEST_F(GameFieldTest, TheDealShufflesThenDrawsTheStartPanel) {
  const struct {
    double rx, ry;
    int x, y;
  } cases[] = {{0.5, 0.25, 0, 3}, {0.999, 0.0, 5, 0}, {0.0056, 0.0078, 5, 1}, {0.00111, 0.9, 0, 0}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(testing::Message() << tc.rx << ", " << tc.ry);
    std::vector<double> draws;
    for (int i = 0; i < 36; ++i) draws.push_back((i * 0.6180339887) - static_cast<int>(i * 0.6180339887));
    draws.push_back(tc.rx);
    draws.push_back(tc.ry);
    field.Load(Filled("hvhvhv"));
    field.ItsGameStatus = GameField::GameStatusComplete;
    bonus->SetPoints(9);

    ScriptedRnd rnd(draws);
    field.GameMake();
    EXPECT_EQ(rnd.Drawn(), 38u);  // one draw per element of the order, then two
    EXPECT_EQ(field.ItsCurrentX, tc.x);
    EXPECT_EQ(field.ItsCurrentY, tc.y);

    int horizontal = 0, vertical = 0;
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        const auto& panel = field.ItsGameTable[x][y];
        EXPECT_EQ(panel[GameField::LayerHole], 0);
        EXPECT_EQ(panel[GameField::LayerArrow], field.ItsRandomOrder->GetOrder(6 * y + x) % 2);
        (panel[GameField::LayerArrow] == GameField::ArrowHorizontal ? horizontal : vertical)++;
      }
    }
    EXPECT_EQ(horizontal, 18);
    EXPECT_EQ(vertical, 18);
    EXPECT_EQ(field.ItsCurrentD, field.ItsGameTable[tc.x][tc.y][GameField::LayerArrow]);
    EXPECT_EQ(field.ItsGameStatus, GameField::GameStatusNone);
    EXPECT_EQ(bonus->Points(), 9);  // the deal leaves the account alone
  }
}

// Every pixel class of one axis: the cell it maps to, or dead.
constexpr int kDead = 99;
const struct {
  int pixel, cell;
} kPixels[] = {{0, -1},     {17, -1},    {18, kDead}, {19, kDead},  {20, kDead},  {21, kDead}, {22, 0},
               {50, 0},     {77, 0},     {78, kDead}, {79, kDead},  {80, kDead},  {81, kDead}, {82, 1},
               {137, 1},    {138, kDead}, {142, 2},   {200, kDead}, {230, 3},     {262, 4},     {317, 4},    {322, 5},
               {377, 5},    {378, kDead}, {379, kDead}, {380, kDead}, {381, kDead}, {382, 6},   {399, 6}};

TEST_F(GameFieldTest, ClickMappingAlongX) {
  for (const auto& p : kPixels) {
    SCOPED_TRACE(p.pixel);
    // Row 2 selected, all of it openable: a click on a cell of row 2 holes it;
    // the left and right strips do nothing while a row is selected.
    Start({"VVVVVV", "VVVVVV", "HHHHHH", "VVVVVV", "VVVVVV", "VVVVVV"}, 0, 2, 0, 8);
    auto before = Take();
    field.MouseClick(p.pixel, Px(2));
    if (p.cell >= 0 && p.cell <= 5) {
      Board expected = before.board;
      expected[2][p.cell] = 'h';
      EXPECT_EQ(Take(), (Snapshot{expected, p.cell, 2, 1, 1, 8}));
    } else {
      EXPECT_EQ(Take(), before);
    }

    // Column 0 selected through its hole in row 2: only the side strips act.
    Start({"VVVVVV", "VVVVVV", "vHHHHH", "VVVVVV", "VVVVVV", "VVVVVV"}, 0, 2, 1, 8);
    before = Take();
    field.MouseClick(p.pixel, Px(2));
    if (p.cell == -1 || p.cell == 6) {
      Board expected = before.board;
      expected[2] = p.cell == -1 ? "HvHHHH" : "HHHHHv";
      EXPECT_EQ(Take(), (Snapshot{expected, 0, 2, 1, 2, 4}));
    } else {
      EXPECT_EQ(Take(), before);
    }
  }
}

TEST_F(GameFieldTest, ClickMappingAlongY) {
  const Board column2 = {"HHVHHH", "HHVHHH", "HHVHHH", "HHVHHH", "HHVHHH", "HHVHHH"};
  for (const auto& p : kPixels) {
    SCOPED_TRACE(p.pixel);
    Start(column2, 2, 0, 1, 8);
    auto before = Take();
    field.MouseClick(Px(2), p.pixel);
    if (p.cell >= 0 && p.cell <= 5) {
      Board expected = before.board;
      expected[p.cell][2] = 'v';
      EXPECT_EQ(Take(), (Snapshot{expected, 2, p.cell, 0, 1, 8}));
    } else {
      EXPECT_EQ(Take(), before);
    }

    // Row 0 selected through its hole in column 2: only the top and bottom
    // strips act, moving the hole with its panel.
    Start({"HHhHHH", "HHHHHH", "HHHHHH", "HHHHHH", "HHHHHH", "HHHHHH"}, 2, 0, 0, 8);
    before = Take();
    field.MouseClick(Px(2), p.pixel);
    if (p.cell == -1 || p.cell == 6) {
      Board expected = Filled("HHHHHH");
      expected[p.cell == -1 ? 1 : 5][2] = 'h';
      EXPECT_EQ(Take(), (Snapshot{expected, 2, 0, 0, 2, 4}));
    } else {
      EXPECT_EQ(Take(), before);
    }
  }
}

TEST_F(GameFieldTest, TheCornersNeverAct) {
  for (int d : {0, 1}) {
    for (auto [x, y] : {std::pair{5, 5}, {395, 5}, {5, 395}, {395, 395}, {0, 0}, {399, 399}}) {
      SCOPED_TRACE(testing::Message() << "d " << d << " at " << x << "," << y);
      Start(Filled("hHVhVH"), 2, 3, d, 12);
      const auto before = Take();
      field.MouseClick(x, y);
      EXPECT_EQ(Take(), before);
    }
  }
}

TEST_F(GameFieldTest, TheHoleRuleTakesOnlyAnOpenablePanel) {
  const Board board = {"HHVVHH",   // (2,0) V outside column 3, (3,0) V in it
                       "HHHHHH",   // (1,1) H outside row 2, (3,1) H in column 3
                       "HHVhvH",   // row 2: H H V, holed H, the holed pivot (4,2), H
                       "HHHHHH",  //
                       "HHHhHH",   // (3,4) the holed pivot of the column case
                       "HHHHHH"};
  const struct {
    const char* what;
    int x, y, d;  // selection
    int cx, cy;   // cell clicked
    bool takes;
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
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    Start(board, tc.x, tc.y, tc.d, 0);
    const auto before = Take();
    EXPECT_FALSE(field.Event_MouseDown(Px(tc.cx), Px(tc.cy)));
    if (tc.takes) {
      Board expected = board;
      char& c = expected[tc.cy][tc.cx];
      c = static_cast<char>(c - 'A' + 'a');
      // The hole becomes the pivot and the selection turns about it.
      EXPECT_EQ(Take(), (Snapshot{expected, tc.cx, tc.cy, 1 - tc.d, 1, 0}));
    } else {
      EXPECT_EQ(Take(), before);
    }
  }
}

TEST_F(GameFieldTest, ClicksCountOnlyWhilePlayWaitsForThem) {
  const struct {
    int phase, sub;
  } cases[] = {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 6}, {3, 1}, {3, 2}, {4, 0}, {5, 0}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(testing::Message() << tc.phase << "/" << tc.sub);
    Start({"HHHHHH", "VVVVVV", "VVVVVV", "VVVVVV", "VVVVVV", "VVVVVV"}, 0, 0, 0, 8);
    field.ItsGamePhase = tc.phase;
    field.ItsSubPhase = tc.sub;
    const auto before = Take();
    field.MouseClick(Px(3), Px(0));   // an openable panel
    field.MouseClick(Px(3), Px(-1));  // a payable strip
    EXPECT_EQ(Take(), before);
  }
}

TEST_F(GameFieldTest, PaidShiftsMoveTheWholeLineWithWrapRound) {
  // Row 0 and column 4 carry patterns that show every step of the turn.
  const Board board = {"HvVhHV", "VVVVvV", "VVVVVV", "VVVVhV", "VVVVHV", "VVVVVV"};
  auto withColumn4 = [&](const char* topToBottom) {
    Board b = board;
    for (int y = 0; y < 6; ++y) b[y][4] = topToBottom[y];
    return b;
  };
  auto withRow0 = [&](const char* row) {
    Board b = board;
    b[0] = row;
    return b;
  };
  const struct {
    const char* what;
    int d, x, y;  // pixel clicked
    Board expected;
  } cases[] = {
      {"top strip: column down", 0, 270, 10, withColumn4("VHvVhH")},
      {"bottom strip: column up", 0, Px(4), 395, withColumn4("vVhHVH")},
      {"left strip: row right", 1, 10, 50, withRow0("VHvVhH")},
      {"right strip: row left", 1, 390, 50, withRow0("vVhHVH")},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    // The pivot (4, 1) lies in the moved column for the row selection, so
    // the selection stays on its row while another panel moves under it.
    Start(board, 4, tc.d == 0 ? 1 : 0, tc.d, 5);
    field.MouseClick(tc.x, tc.y);
    EXPECT_EQ(Take(), (Snapshot{tc.expected, 4, tc.d == 0 ? 1 : 0, tc.d, 2, 1}));

    // With 3 points, or without a gauge, the same click does nothing.
    Start(board, 4, tc.d == 0 ? 1 : 0, tc.d, 3);
    auto before = Take();
    field.MouseClick(tc.x, tc.y);
    EXPECT_EQ(Take(), before);

    field.SetGameBonus(nullptr);
    field.Playing();
    field.MouseClick(tc.x, tc.y);
    EXPECT_EQ(Take(), before);
    field.SetGameBonus(bonus);
  }
}

struct TestCase {
  const char* what;
  Board board;
  int x, y, d;
  int level;
  int points;  // -1: no gauge linked
  bool ends;
  int status;
  int reserved;
};

Board Holed() { return Filled("hhhhhh"); }
Board With(Board b, int x, int y, char c) {
  b[y][x] = c;
  return b;
}

TEST_F(GameFieldTest, TheDeadEndTestWeighsTheShiftsNeededAgainstThePoints) {
  constexpr int kNone = GameField::GameStatusNone, kFailed = GameField::GameStatusFailed,
                kComplete = GameField::GameStatusComplete;
  // Row 0 selected; intact H in rows 3 (distance 3) and 5 (distance 1).
  const Board need1 = With(With(With(Holed(), 2, 3, 'H'), 4, 5, 'H'), 1, 0, 'V');
  // Row 1 selected; the only intact H in row 5: min(4, 2).
  const Board need2 = With(With(Holed(), 0, 5, 'H'), 3, 1, 'V');
  // Row 0 selected; the only intact H in row 3.
  const Board need3 = With(Holed(), 5, 3, 'H');
  // Column 2 selected; every intact panel carries H, the holed ones V.
  const Board need99 = {"vvvvvv", "HHHHHH", "HHHHHH", "HHHHHH", "HHHHHH", "HHHHHH"};
  // Column 0 selected; the only intact V in column 5 (distance 1), or 3 (3).
  const Board column1 = With(Holed(), 5, 2, 'V');
  const Board column3 = With(With(Holed(), 3, 2, 'V'), 0, 3, 'H');
  // Holed H panels in the selected row count for nothing.
  const Board holedInLine = With(Filled("VVVVVV"), 3, 2, 'H');
  const TestCase cases[] = {
      {"openable panel in the row", With(need1, 5, 0, 'H'), 0, 0, 0, 1, 0, false, kNone, 0},
      {"openable panel in the column", With(Holed(), 0, 4, 'V'), 0, 1, 1, 1, 0, false, kNone, 0},
      {"need 1, 3 points, look-ahead", need1, 0, 0, 0, 1, 3, true, kFailed, 0},
      {"need 1, 4 points, look-ahead", need1, 0, 0, 0, 1, 4, false, kNone, 0},
      {"need 2, 7 points, look-ahead", need2, 0, 1, 0, 1, 7, true, kFailed, 1},
      {"need 2, 8 points, look-ahead", need2, 0, 1, 0, 1, 8, false, kNone, 0},
      {"need 3, 11 points, look-ahead", need3, 0, 0, 0, 1, 11, true, kFailed, 2},
      {"need 3, 12 points, look-ahead", need3, 0, 0, 0, 1, 12, false, kNone, 0},
      {"need 3, 11 points, level 2", need3, 0, 0, 0, 2, 11, true, kFailed, 2},
      {"need 3, 4 points, no look-ahead", need3, 0, 0, 0, 0, 4, false, kNone, 0},
      {"need 3, 3 points, no look-ahead", need3, 0, 0, 0, 0, 3, true, kFailed, 0},
      {"need 3, 11 points, level -1", need3, 0, 0, 0, -1, 11, false, kNone, 0},
      {"need 99, 36 points, look-ahead", need99, 2, 0, 1, 1, 36, true, kFailed, 9},
      {"need 99, 8 points, no look-ahead", need99, 2, 0, 1, 0, 8, false, kNone, 0},
      {"need 99, 3 points, no look-ahead", need99, 2, 0, 1, 0, 3, true, kFailed, 0},
      {"column need 1, 4 points", column1, 0, 2, 1, 1, 4, false, kNone, 0},
      {"column need 1, 3 points", column1, 0, 2, 1, 1, 3, true, kFailed, 0},
      {"column need 3, 11 points", column3, 0, 2, 1, 1, 11, true, kFailed, 2},
      {"column need 3, 12 points", column3, 0, 2, 1, 1, 12, false, kNone, 0},
      {"holed panels in the row, need 2, 7 points", With(holedInLine, 0, 0, 'h'), 0, 0, 0, 1, 7, true, kFailed, 1},
      {"no gauge, need 1", need1, 0, 0, 0, 1, -1, true, kFailed, 0},
      {"no gauge, need 0", With(need1, 5, 0, 'H'), 0, 0, 0, 1, -1, false, kNone, 0},
      {"every panel holed, 11 points", Holed(), 3, 3, 0, 1, 11, true, kComplete, 0},
      {"every panel holed, no gauge", Holed(), 3, 3, 1, 0, -1, true, kComplete, 0},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    FieldProbe fresh;
    auto gauge = std::make_shared<BonusProbe>();
    if (tc.points >= 0) {
      gauge->SetPoints(tc.points);
      fresh.SetGameBonus(gauge);
    }
    fresh.Load(tc.board);
    fresh.Select(tc.x, tc.y, tc.d);
    fresh.SetTestLevel(tc.level);
    EXPECT_EQ(fresh.RefTestLevel(), tc.level);
    EXPECT_EQ(fresh.GameTest(), tc.ends);
    EXPECT_EQ(fresh.ItsGameStatus, tc.status);
    EXPECT_EQ(gauge->Reserved(), tc.reserved);
    EXPECT_EQ(gauge->Points(), tc.points >= 0 ? tc.points : 0);
    EXPECT_EQ(fresh.Dump(), tc.board);
  }
}

TEST_F(GameFieldTest, StartRequestsAndQueriesFollowThePhase) {
  const struct {
    int phase, sub;
    bool ready, initial;
    int subAfterStart;
  } cases[] = {{0, 0, false, true, 0}, {0, 3, false, true, 3}, {1, 0, true, false, 1},
               {1, 1, false, false, 1}, {2, 0, false, false, 0}, {3, 0, false, false, 0},
               {4, 1, false, false, 1}, {5, 10, false, false, 10}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(testing::Message() << tc.phase << "/" << tc.sub);
    FieldProbe fresh;
    fresh.ItsGamePhase = tc.phase;
    fresh.ItsSubPhase = tc.sub;
    EXPECT_EQ(fresh.IsGameReady(), tc.ready);
    EXPECT_EQ(fresh.IsGameInitial(), tc.initial);
    fresh.GameStart();
    EXPECT_EQ(fresh.ItsGamePhase, tc.phase);
    EXPECT_EQ(fresh.ItsSubPhase, tc.subAfterStart);
  }
}

TEST_F(GameFieldTest, ABackgroundChoiceIsTakenOnlyWhileWarmingUpOrReady) {
  TestFolder folder;
  auto file = FolderItem::FromPath(folder.WriteFile("chosen.png", "not really"));
  const Board played = {"hvhvHV", "VVVVVV", "hhhhhh", "HHHHHH", "vvvvvv", "HVHVHV"};
  const struct {
    int phase, sub;
    bool taken, resets;
  } cases[] = {{0, 0, true, false}, {0, 2, true, false}, {1, 0, true, true}, {1, 1, true, true},
               {2, 3, false, false}, {3, 0, false, false}, {4, 2, false, false}, {5, 5, false, false}};
  for (bool byName : {false, true}) {
    for (const auto& tc : cases) {
      SCOPED_TRACE(testing::Message() << (byName ? "name " : "file ") << tc.phase << "/" << tc.sub);
      auto model = std::make_shared<BackProbe>();
      field.ItsBackPicture = model;
      field.Load(played);
      field.ItsGameStatus = GameField::GameStatusFailed;
      bonus->SetPoints(9, 2);
      field.ItsGamePhase = tc.phase;
      field.ItsSubPhase = tc.sub;

      if (byName) {
        field.SetBackPictureName("");
      } else {
        field.SetBackPictureFile(file);
      }
      EXPECT_EQ(model->Status(), tc.taken ? BackPicture::PictureStatusChanged : BackPicture::PictureStatusInUse);
      if (!byName) {
        EXPECT_EQ(model->File(), tc.taken ? file : nullptr);
      }
      EXPECT_EQ(field.Dump(), tc.resets ? kCheckerboard : played);
      EXPECT_EQ(field.ItsGameStatus, tc.resets ? GameField::GameStatusNone : GameField::GameStatusFailed);
      EXPECT_EQ(bonus->Points(), tc.resets ? 0 : 9);
      EXPECT_EQ(bonus->Reserved(), tc.resets ? 0 : 2);
      EXPECT_EQ(field.ItsGamePhase, tc.phase);
      EXPECT_EQ(field.ItsSubPhase, tc.sub);
    }
  }
}

TEST_F(GameFieldTest, PictureQueriesAndTheStampGoToTheModel) {
  EXPECT_EQ(field.TestBackPicture(Picture::Create(400, 400, 32)), BackPicture::PictureKindExact);
  EXPECT_EQ(field.TestBackPicture(Picture::Create(30, 20, 32)), BackPicture::PictureKindOrdinary);
  auto converted = Picture::Create(400, 432, 32);
  field.StampBackPicture(converted, BackPicture::StampModeMixed);
  EXPECT_EQ(field.TestBackPicture(converted), BackPicture::StampModeMixed);

  TestFolder app;
  app.MakeFolder("picts/group");
  app.WriteFile("picts/single.png", "x");
  ScopedSpecialFolder application(ScopedSpecialFolder::Which::Application, app.Path());
  EXPECT_TRUE(field.TestBackPictureName("group"));
  EXPECT_FALSE(field.TestBackPictureName("single.png"));
  EXPECT_FALSE(field.TestBackPictureName(""));
}

// Shows what the board queued on the application's sound player.
class QueueProbe : public SoundPlayer {
 public:
  std::vector<std::pair<std::shared_ptr<Sound>, int>> Queued() const {
    std::vector<std::pair<std::shared_ptr<Sound>, int>> queued;
    for (int i = 0; i <= SoundQueueBound; ++i) queued.emplace_back(SoundQueue[i], PriorityQueue[i]);
    return queued;
  }
};

TEST_F(GameFieldTest, MovesQueueTheirSoundsOnTheApplicationsPlayer) {
  ASSERT_TRUE(PanelSnd());
  ASSERT_TRUE(MoveSnd());
  Appl app;
  auto player = std::make_shared<QueueProbe>();
  app.ItsSoundPlayer = player;
  ScopedApplication registered(&app);
  using Queue = std::vector<std::pair<std::shared_ptr<Sound>, int>>;
  const Board board = {"HHhHHH", "VVVVVV", "VVVVVV", "VVVVVV", "VVVVVV", "VVVVVV"};
  const struct {
    const char* what;
    int x, y;
    Queue queued;
  } cases[] = {
      {"a hole", Px(0), Px(0), {{PanelSnd(), 8}}},
      {"a paid shift", Px(2), Px(-1), {{MoveSnd(), 8}}},
      {"a panel that does not count", Px(1), Px(1), {}},
      {"a strip of the other direction", Px(-1), Px(1), {}},
      {"a dead zone", 20, Px(0), {}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    player->Constructor();  // an empty queue
    Start(board, 2, 0, 0, 4);
    field.MouseClick(tc.x, tc.y);
    EXPECT_EQ(player->Queued(), tc.queued);
  }
}

}  // namespace
