/*
 * Puts a board into a known position, clicks on it or calls it, and compares the whole position
 * before and after, so that unasked changes fail too. In a row of letters, capitals are intact
 * panels and small letters holed ones; d is 0 while a row is selected and 1 while a column is.
 * Holing a panel moves the pivot there, turns d and sets the sub-phase to 1. A paid shift costs
 * four points, leaves the pivot alone and sets the sub-phase to 2.
 */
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
#include "tests/game/GameTestResources.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolder.h"

namespace {

// An initialised board with a linked gauge.
class GameFieldTest : public testing::Test {
 protected:
  // Construction leaves the random order and the background model empty. The deal and the picture
  // queries below rely on the opening to fill them.
  void SetUp() override {
    field.Event_Open();
    field.SetGameBonus(bonus);
  }
  void Start(const Rows& board, int x, int y, int d, int points) {
    field.Load(board);
    field.Select(x, y, d);
    field.Playing();
    bonus->SetPoints(points);
  }
  struct Snapshot {
    Rows board;
    int x, y, d, sub, points;
    bool operator==(const Snapshot&) const = default;
    // GoogleTest finds this through the argument's type and prints a readable position when a
    // comparison fails.
    friend void PrintTo(const Snapshot& s, std::ostream* os) {
      *os << "pivot (" << s.x << ", " << s.y << ") d " << s.d << " sub " << s.sub << " points " << s.points;
      for (const auto& row : s.board) *os << "\n    " << row;
    }
  };
  // The points come from the fixture's own gauge, not through the board, so a snapshot still works
  // after SetGameBonus(nullptr).
  Snapshot Take() const {
    const Board& b = field.ItsBoard;
    return {field.Dump(), b.ItsCurrentX, b.ItsCurrentY, b.ItsCurrentD, field.ItsSubPhase,
            bonus->RefAccount().ItsValue};
  }

  // Members are built in this order and destroyed in reverse, so the resources are in place before
  // field is built and outlive it.
  GameTestResources resources_;
  FieldProbe field;
  std::shared_ptr<BonusProbe> bonus = std::make_shared<BonusProbe>();
};

TEST_F(GameFieldTest, ConstructionGivesAnEmptyBoardWithoutLinks) {
  FieldProbe fresh;
  EXPECT_EQ(fresh.ItsGamePhase, GameField::GamePhaseInitial);
  EXPECT_EQ(fresh.ItsSubPhase, 0);
  // 72 zeros, the pivot at (0, 0), a row selected.
  EXPECT_EQ(fresh.ItsBoard, Board{});
  EXPECT_EQ(fresh.ItsGameStatus, GameField::GameStatusNone);
  EXPECT_FALSE(fresh.ItsGameBonus);
  EXPECT_FALSE(fresh.ItsRandomOrder);
  EXPECT_FALSE(fresh.ItsBackPicture1);
  EXPECT_FALSE(fresh.ItsBackPicture);
  EXPECT_EQ(fresh.ItsTestLevel, 0);
  EXPECT_FALSE(fresh.ItsPictureFader);
}

TEST_F(GameFieldTest, OpeningInitialisesTheBoardBeforeCreated) {
  FieldProbe fresh;
  // A new board already has the initial phase and sub-phase 0, so without these values the checks
  // in the handler could not tell that opening sets them.
  fresh.ItsGamePhase = GameField::GamePhaseResult;
  fresh.ItsSubPhase = 7;
  bool checked = false;
  fresh.Created.Bind([&] {
    // Set before the assertions: a failing ASSERT leaves only the lambda, and the handler would
    // then be reported as never called as well.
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

TEST_F(GameFieldTest, ResetLaysTheCheckerboardAndEmptiesTheStatusAndTheAccount) {
  field.Load(Filled("vhVHvv"));
  field.Select(3, 4, 1);
  field.ItsGameStatus = GameField::GameStatusFailed;
  bonus->SetPoints(11, 2);
  field.GameReset();
  EXPECT_EQ(field.Dump(), kCheckerboard);
  EXPECT_EQ(field.ItsGameStatus, GameField::GameStatusNone);
  EXPECT_EQ(bonus->RefAccount().ItsValue, 0);
  EXPECT_EQ(bonus->RefAccount().ItsReservedBonus, 0);
  EXPECT_EQ(field.ItsBoard.ItsCurrentD, 1);

  // Without a gauge there is no account to empty.
  field.SetGameBonus(nullptr);
  bonus->SetPoints(5);
  field.GameReset();
  EXPECT_EQ(bonus->RefAccount().ItsValue, 5);
}

// Hands out the scripted values, then 0.
class ScriptedRnd {
 public:
  explicit ScriptedRnd(std::vector<double> values) : values_(std::move(values)) {}
  // Draws past the end of the script count too, so one draw too many shows in the total.
  size_t Drawn() const { return next_; }

 private:
  std::vector<double> values_;
  size_t next_ = 0;
  // The callback holds this object's address, so the object must stay where it is while the source
  // lives. As the last member, the source is built after the values it reads and destroyed before
  // them.
  ScopedRndSource source_{[this] { return next_ < values_.size() ? values_[next_++] : (++next_, 0.0); }};
};

TEST_F(GameFieldTest, TheDealShufflesThenDrawsTheColumnThenTheRow) {
  std::vector<double> draws;
  // Keeps the fractional part, which gives 36 different draws from 0 up to but not including 1: 0,
  // 0.618, 0.236, 0.854 and so on.
  for (int i = 0; i < 36; ++i) draws.push_back((i * 0.6180339887) - static_cast<int>(i * 0.6180339887));
  draws.push_back(0.5);   // column 0
  draws.push_back(0.25);  // row 3
  field.Load(Filled("hvhvhv"));
  field.ItsGameStatus = GameField::GameStatusComplete;
  bonus->SetPoints(9);

  ScriptedRnd rnd(draws);
  field.GameMake();
  EXPECT_EQ(rnd.Drawn(), 38u);  // one draw per element of the order, then two
  EXPECT_EQ(field.ItsBoard.ItsCurrentX, 0);
  EXPECT_EQ(field.ItsBoard.ItsCurrentY, 3);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_FALSE(field.ItsBoard.IsHoled(x, y));
      // Cell (2, 1) takes entry 6 * 1 + 2 = 8 of the order; an even entry gives arrow 0, an odd
      // one arrow 1.
      EXPECT_EQ(field.ItsBoard.Arrow(x, y), field.ItsRandomOrder->GetOrder(6 * y + x) % 2);
    }
  }
  EXPECT_EQ(field.ItsGameStatus, GameField::GameStatusNone);
  EXPECT_EQ(bonus->RefAccount().ItsValue, 9);  // the deal leaves the account alone
}

// Every pixel class of one axis: the cell it maps to, or dead.
constexpr int kDead = 99;
// Cell -1 is the strip before the panels and 6 the strip after them. Cell c covers pixels 22 + 60c
// to 77 + 60c, so cell 4 runs from 262 to 317, with four dead pixels on either side.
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
    EXPECT_FALSE(field.Event_MouseDown(p.pixel, Px(2)));
    if (p.cell >= 0 && p.cell <= 5) {
      Rows expected = before.board;
      expected[2][p.cell] = 'h';
      // Pixel 230 is cell 3: row 2 becomes HHHhHH, the pivot moves to (3, 2) and its column is
      // selected. Holing is free, so the 8 points stay.
      EXPECT_EQ(Take(), (Snapshot{expected, p.cell, 2, 1, 1, 8}));
    } else {
      EXPECT_EQ(Take(), before);
    }

    // Column 0 selected through its hole in row 2: only the side strips act.
    Start({"VVVVVV", "VVVVVV", "vHHHHH", "VVVVVV", "VVVVVV", "VVVVVV"}, 0, 2, 1, 8);
    // Clicks on the panels fail for two reasons: cell 0 is already holed, and cells 1 to 5 lie
    // outside the selected column.
    before = Take();
    EXPECT_FALSE(field.Event_MouseDown(p.pixel, Px(2)));
    if (p.cell == -1 || p.cell == 6) {
      Rows expected = before.board;
      // The line wraps round: moving right, the last H comes in at the front; moving left, the
      // holed panel goes to the far end. The pivot stays at (0, 2), and 8 - 4 = 4 points remain.
      expected[2] = p.cell == -1 ? "HvHHHH" : "HHHHHv";
      EXPECT_EQ(Take(), (Snapshot{expected, 0, 2, 1, 2, 4}));
    } else {
      EXPECT_EQ(Take(), before);
    }
  }
}

TEST_F(GameFieldTest, ClickMappingAlongY) {
  const Rows column2 = {"HHVHHH", "HHVHHH", "HHVHHH", "HHVHHH", "HHVHHH", "HHVHHH"};
  for (const auto& p : kPixels) {
    SCOPED_TRACE(p.pixel);
    Start(column2, 2, 0, 1, 8);
    auto before = Take();
    EXPECT_FALSE(field.Event_MouseDown(Px(2), p.pixel));
    if (p.cell >= 0 && p.cell <= 5) {
      Rows expected = before.board;
      expected[p.cell][2] = 'v';
      EXPECT_EQ(Take(), (Snapshot{expected, 2, p.cell, 0, 1, 8}));
    } else {
      EXPECT_EQ(Take(), before);
    }

    // Row 0 selected through its hole in column 2: only the top and bottom
    // strips act, moving the hole with its panel.
    Start({"HHhHHH", "HHHHHH", "HHHHHH", "HHHHHH", "HHHHHH", "HHHHHH"}, 2, 0, 0, 8);
    before = Take();
    EXPECT_FALSE(field.Event_MouseDown(Px(2), p.pixel));
    if (p.cell == -1 || p.cell == 6) {
      Rows expected = Filled("HHHHHH");
      // Moving down takes the hole from row 0 to row 1; moving up wraps it round to row 5.
      expected[p.cell == -1 ? 1 : 5][2] = 'h';
      EXPECT_EQ(Take(), (Snapshot{expected, 2, 0, 0, 2, 4}));
    } else {
      EXPECT_EQ(Take(), before);
    }
  }
}

TEST_F(GameFieldTest, TheCornersNeverAct) {
  for (int d : {0, 1}) {
    // Both coordinates fall in a strip, 5 giving -1 and 395 giving 6, so the click picks out no
    // row or column. With 12 points, a lack of payment cannot be what stops it.
    for (auto [x, y] : {std::pair{5, 5}, {395, 5}, {5, 395}, {395, 395}, {0, 0}, {399, 399}}) {
      SCOPED_TRACE(testing::Message() << "d " << d << " at " << x << "," << y);
      Start(Filled("hHVhVH"), 2, 3, d, 12);
      const auto before = Take();
      field.MouseClick(x, y);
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
    // Set after Start, because Start itself puts the board into play. The table leaves out 3/0 but
    // has 3/1 and 3/2, the sub-phases that a holed panel and a paid shift leave behind: a further
    // click must not act on top of them.
    field.ItsGamePhase = tc.phase;
    field.ItsSubPhase = tc.sub;
    const auto before = Take();
    field.MouseClick(Px(3), Px(0));   // an openable panel
    field.MouseClick(Px(3), Px(-1));  // a payable strip
    EXPECT_EQ(Take(), before);
  }
}

TEST_F(GameFieldTest, AStripClickPaysFourPointsAndShiftsItsLine) {
  // One holed panel at (4, 0) shows which line moved, and which way.
  const Rows board = With(Filled("VVVVVV"), 4, 0, 'h');
  // Pixel 270 lies in cell 4 and pixel 50 in cell 0, so each click picks the column or the row
  // through (4, 0). The column cases take the hole from row 0 to 1, or round to 5; the row cases
  // take it from column 4 to 5 or 3.
  const struct {
    const char* what;
    int d, x, y;  // pixel clicked
    int holeX, holeY;
  } cases[] = {
      {"top strip: column down", 0, 270, 10, 4, 1},
      {"bottom strip: column up", 0, Px(4), 395, 4, 5},
      {"left strip: row right", 1, 10, 50, 5, 0},
      {"right strip: row left", 1, 390, 50, 3, 0},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    // The selection stays where it was, the shift waits for the test.
    Start(board, 4, 1 - tc.d, tc.d, 5);
    field.MouseClick(tc.x, tc.y);
    EXPECT_EQ(Take(), (Snapshot{With(Filled("VVVVVV"), tc.holeX, tc.holeY, 'h'), 4, 1 - tc.d, tc.d, 2, 1}));

    // With 3 points, or without a gauge, the same click does nothing.
    Start(board, 4, 1 - tc.d, tc.d, 3);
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

// The judgement itself is the Judgement suite's; here, what the test makes
// of it: the status, and the reserved tiles at a dead end.
TEST_F(GameFieldTest, TheDeadEndTestSetsTheStatusAndReservesTheTilesLeft) {
  constexpr int kNone = GameField::GameStatusNone, kFailed = GameField::GameStatusFailed,
                kComplete = GameField::GameStatusComplete;
  // Row 0 selected; the only intact H in row 3: three shifts needed.
  const Rows need3 = With(Filled("hhhhhh"), 5, 3, 'H');
  // Three shifts cost 12 points. With look-ahead, 12 play on, while 11 end the game and reserve 11
  // / 4 = 2 whole tiles. At level 0 the 3 points end it because they pay for no shift at all, and
  // leave no whole tile to reserve. A completed board reserves nothing, even with 11 points.
  const struct {
    const char* what;
    Rows board;
    int level;
    int points;  // -1: no gauge linked
    bool ends;
    int status;
    int reserved;
  } cases[] = {
      {"need 3, 12 points, look-ahead", need3, 1, 12, false, kNone, 0},
      {"need 3, 11 points, look-ahead", need3, 1, 11, true, kFailed, 2},
      {"need 3, 11 points, level 2", need3, 2, 11, true, kFailed, 2},
      {"need 3, 11 points, level -1", need3, -1, 11, false, kNone, 0},
      {"need 3, 3 points, no look-ahead", need3, 0, 3, true, kFailed, 0},
      {"no gauge, need 3", need3, 1, -1, true, kFailed, 0},
      {"every panel holed, 11 points", Filled("hhhhhh"), 1, 11, true, kComplete, 0},
      {"every panel holed, no gauge", Filled("hhhhhh"), 0, -1, true, kComplete, 0},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    // A new board and gauge for each case keep status and reserved tiles from carrying over.
    // GameTest needs no opening, only the board, the selection and the level.
    FieldProbe fresh;
    auto gauge = std::make_shared<BonusProbe>();
    if (tc.points >= 0) {
      gauge->SetPoints(tc.points);
      fresh.SetGameBonus(gauge);
    }
    fresh.Load(tc.board);
    fresh.Select(0, 0, 0);
    fresh.SetTestLevel(tc.level);
    EXPECT_EQ(fresh.RefTestLevel(), tc.level);
    EXPECT_EQ(fresh.GameTest(), tc.ends);
    EXPECT_EQ(fresh.ItsGameStatus, tc.status);
    EXPECT_EQ(gauge->RefAccount(), (PointsAccount{tc.points >= 0 ? tc.points : 0, 0, tc.reserved}));
    EXPECT_EQ(fresh.Dump(), tc.board);
  }
}

TEST_F(GameFieldTest, StartRequestsAndQueriesFollowThePhase) {
  // Only 1/0 accepts a start: GameStart raises the sub-phase to 1 and keeps the phase. At 1/1 the
  // game no longer counts as ready, and a repeated request changes nothing.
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
  const Rows played = {"hvhvHV", "VVVVVV", "hhhhhh", "HHHHHH", "vvvvvv", "HVHVHV"};
  // In phase 0 a choice is taken and the board left alone; in phase 1 it also resets the board,
  // the status and the account; from phase 2 on it is refused and nothing changes.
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
        EXPECT_EQ(field.SetBackPictureName(""), tc.taken);
      } else {
        field.SetBackPictureFile(file);
      }
      EXPECT_EQ(model->Status(), tc.taken ? BackPicture::PictureStatusChanged : BackPicture::PictureStatusInUse);
      if (!byName) {
        EXPECT_EQ(model->File(), tc.taken ? file : nullptr);
      }
      EXPECT_EQ(field.Dump(), tc.resets ? kCheckerboard : played);
      EXPECT_EQ(field.ItsGameStatus, tc.resets ? GameField::GameStatusNone : GameField::GameStatusFailed);
      EXPECT_EQ(bonus->RefAccount().ItsValue, tc.resets ? 0 : 9);
      EXPECT_EQ(bonus->RefAccount().ItsReservedBonus, tc.resets ? 0 : 2);
      // Even a choice that resets the board keeps the phase and sub-phase, so a start requested
      // before it, at 1/1, still stands.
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
  // The stamp is read back from the picture itself: the same query that gives a kind for an
  // unstamped picture gives the mode for a stamped one.
  EXPECT_EQ(field.TestBackPicture(converted), BackPicture::StampModeMixed);

  TestFolder app;
  app.MakeFolder("picts/group");
  app.WriteFile("picts/single.png", "x");
  ScopedSpecialFolder application(ScopedSpecialFolder::Which::Application, app.Path());
  EXPECT_TRUE(field.TestBackPictureName("group"));
  EXPECT_FALSE(field.TestBackPictureName("single.png"));
  EXPECT_FALSE(field.TestBackPictureName(""));
}

TEST_F(GameFieldTest, MovesQueueTheirSoundsOnTheApplicationsPlayer) {
  // A sound that failed to load would be null in the expected queues as well, and could then match
  // a null in the player's queue.
  ASSERT_TRUE(PanelSnd());
  ASSERT_TRUE(MoveSnd());
  Appl app;
  auto player = std::make_shared<QueueProbe>();
  app.ItsSoundPlayer = player;
  ScopedApplication registered(&app);
  using Queue = QueueProbe::Queue;
  const Rows board = {"HHhHHH", "VVVVVV", "VVVVVV", "VVVVVV", "VVVVVV", "VVVVVV"};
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
    // The cases share one player, so what the previous case queued has to be taken out first.
    player->Take();
    Start(board, 2, 0, 0, 4);
    field.MouseClick(tc.x, tc.y);
    EXPECT_EQ(player->Queued(), tc.queued);
  }
}

}  // namespace
