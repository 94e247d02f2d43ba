// Whole games in the real main window, played with real mouse events: the
// start button, the clicks on the board chosen from its state, the ticks of
// the main loop, with what is heard in each tick, the start button and the
// Game menu following the board, and the cursors of each stage.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/Resources.h"
#include "platform/MouseCursor.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/BoardSolver.h"

namespace {

// The centre pixel of a cell on one axis; -1 and 6 are the frame strips.
int Px(int cell) { return cell == -1 ? 10 : cell == 6 ? 390 : 50 + 60 * cell; }

using Heard = std::vector<std::string>;

class GamePlay : public GameShell {
 protected:
  // What the player sees of the Game menu: its four items all enabled, all
  // disabled, or something between.
  enum class Items { On, Off, Mixed };
  Items GameItems() {
    PeekMenu(*window, "ゲーム");
    int on = 0;
    for (const char* text : {"開始", "先読み判定", "背景...", "画像変換..."}) {
      on += MenuItemShown(*window, text).enabled ? 1 : 0;
    }
    return on == 4 ? Items::On : on == 0 ? Items::Off : Items::Mixed;
  }
  // The tick's sounds without the keep-alive one, which fills silences,
  // and without the gauge's knock, which lands whenever a paid tile's fall
  // ends: those are counted.
  Heard TickHeard() {
    Heard heard;
    const std::vector<std::string> played = Tick();
    // The tick showed what it drew before it ended.
    EXPECT_FALSE(RepaintPending(*board));
    EXPECT_FALSE(RepaintPending(*gauge));
    for (const std::string& name : played) {
      if (name == "KnockSnd.wav") {
        ++knocks;
      } else if (name != "SilenceSnd.wav") {
        heard.push_back(name);
      }
    }
    return heard;
  }
  int knocks = 0;
  // Starts a game with a click on the start button and plays its start
  // animation, checking each tick; the board is then dealt and takes clicks.
  void StartWithTheButton() {
    ASSERT_TRUE(button->RefButtonEnable());
    ASSERT_EQ(GameItems(), Items::On);
    HoverOn(*button, 16, 16);
    EXPECT_EQ(button->MouseCursor(), ButtonCursor());
    ClickOn(*button, 16, 16);
    EXPECT_FALSE(button->RefButtonEnable());
    EXPECT_EQ(button->MouseCursor(), nullptr);
    EXPECT_EQ(GameItems(), Items::Off);
    for (int tick = 1; tick <= 9; ++tick) {
      SCOPED_TRACE(testing::Message() << "start tick " << tick);
      const Heard heard = TickHeard();
      // The start sound is heard in the tick that deals.
      EXPECT_EQ(heard, tick == 8 ? Heard{"StartSnd.wav"} : Heard{});
      EXPECT_EQ(App()->MouseCursor(), tick >= 2 && tick <= 7 ? StartCursor() : nullptr);
      EXPECT_EQ(board->MouseCursor(), tick >= 8 ? PointCursor() : nullptr);
      EXPECT_FALSE(button->RefButtonEnable());
    }
    ASSERT_EQ(BoardPeek::Phase(*board), GameField::GamePhasePlaying);
    ASSERT_EQ(BoardPeek::SubPhase(*board), 0);
    EXPECT_EQ(GameItems(), Items::Off);
  }
  // Plays the moves with clicks on the board, ticking until each is judged;
  // the last one's own ticks are left to the caller.
  void Play(const std::vector<BoardMove>& plan) {
    for (size_t i = 0; i < plan.size(); ++i) {
      const BoardMove& move = plan[i];
      SCOPED_TRACE(testing::Message() << "move " << i << " at " << move.x << ", " << move.y);
      const int pointsBefore = gauge->RefAccount().ItsValue;
      ClickOn(*board, Px(move.x), Px(move.y));
      // Taken at once; the point and the test come with the ticks.
      EXPECT_EQ(BoardPeek::SubPhase(*board), move.IsShift() ? 2 : 1);
      EXPECT_EQ(gauge->RefAccount().ItsValue, move.IsShift() ? pointsBefore - 4 : pointsBefore);
      if (i + 1 == plan.size()) break;
      Heard heard = TickHeard();
      if (!move.IsShift()) {
        EXPECT_EQ(heard, Heard{"PanelSnd.wav"});
        EXPECT_EQ(gauge->RefAccount().ItsValue, pointsBefore + 1);
        heard = TickHeard();
      } else {
        // A shift is judged in its first tick.
        EXPECT_EQ(heard, Heard{"MoveSnd.wav"});
        heard = TickHeard();
      }
      EXPECT_EQ(heard, Heard{});
      EXPECT_EQ(BoardPeek::Phase(*board), GameField::GamePhasePlaying);
      EXPECT_EQ(BoardPeek::SubPhase(*board), 0);
      EXPECT_FALSE(button->RefButtonEnable());
    }
  }
};

TEST_F(GamePlay, AGameIsPlayedToItsCompletion) {
  StartUpReady();
  StartWithTheButton();
  BoardSolver solver;
  const auto plan = solver.Plan(BoardPeek::Of(*board), 0, PlanGoal::Complete);
  ASSERT_TRUE(plan) << "this deal cannot be completed: seed the fixture's source differently";
  int shifts = 0;
  for (const BoardMove& move : *plan) shifts += move.IsShift() ? 1 : 0;
  ASSERT_GT(shifts, 0) << "a plan that pays no shift shows less of the game";

  Play(*plan);
  EXPECT_EQ(BoardPeek::Of(*board).IntactCount(), 0);

  // The point, the test, two quiet ticks, the announcement on the fifth,
  // the result shown for eleven ticks, ready on the sixteenth.
  std::vector<Heard> heard;
  for (int tick = 1; tick <= 16; ++tick) {
    SCOPED_TRACE(testing::Message() << "tick " << tick << " after the last click");
    heard.push_back(TickHeard());
    EXPECT_EQ(App()->MouseCursor(), tick >= 5 && tick <= 15 ? HappyCursor() : nullptr);
    EXPECT_EQ(board->MouseCursor(), tick < 5 ? PointCursor() : nullptr);
    EXPECT_EQ(button->RefButtonEnable(), tick == 16);
    EXPECT_EQ(GameItems(), tick == 16 ? Items::On : Items::Off);
  }
  EXPECT_EQ(heard[0], Heard{"PanelSnd.wav"});
  EXPECT_EQ(heard[4], Heard{"CompleteSnd.wav"});
  for (int tick : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(heard[tick], Heard{}) << tick;
  EXPECT_EQ(BoardPeek::Status(*board), GameField::GameStatusComplete);
  EXPECT_TRUE(board->IsGameReady());
  // Every paid tile's fall has landed with a knock by now.
  EXPECT_GT(knocks, 0);

  // And the next game starts from the button again.
  StartWithTheButton();
}

TEST_F(GamePlay, AGameIsPlayedIntoADeadEnd) {
  StartUpReady();
  StartWithTheButton();
  BoardSolver solver;
  const auto plan = solver.Plan(BoardPeek::Of(*board), 0, PlanGoal::DeadEnd);
  ASSERT_TRUE(plan);
  Play(*plan);
  const bool lastIsHole = !plan->back().IsShift();

  // A hole: the point, then the test; a shift is tested in its first tick.
  // Then two quiet ticks, the announcement, and ready six ticks later.
  const int announce = lastIsHole ? 5 : 4;
  std::vector<Heard> heard;
  for (int tick = 1; tick <= announce + 6; ++tick) {
    SCOPED_TRACE(testing::Message() << "tick " << tick << " after the last click");
    heard.push_back(TickHeard());
    EXPECT_EQ(App()->MouseCursor(), tick >= announce && tick < announce + 6 ? SadCursor() : nullptr);
    EXPECT_EQ(board->MouseCursor(), tick < announce ? PointCursor() : nullptr);
    EXPECT_EQ(button->RefButtonEnable(), tick == announce + 6);
    EXPECT_EQ(GameItems(), tick == announce + 6 ? Items::On : Items::Off);
  }
  EXPECT_EQ(heard[0].at(0), lastIsHole ? "PanelSnd.wav" : "MoveSnd.wav");
  EXPECT_EQ(heard[announce - 1], Heard{"FailSnd.wav"});
  EXPECT_EQ(BoardPeek::Status(*board), GameField::GameStatusFailed);
  EXPECT_TRUE(board->IsGameReady());
}

TEST_F(GamePlay, ClicksOutsideTheOpenablePanelsChangeNothing) {
  StartUpReady();
  StartWithTheButton();
  const Board dealt = BoardPeek::Of(*board);
  // A panel off the selected line, and a strip with no points to pay.
  const int offX = dealt.ItsCurrentD == Board::ArrowHorizontal ? dealt.ItsCurrentX : (dealt.ItsCurrentX + 1) % 6;
  const int offY = dealt.ItsCurrentD == Board::ArrowHorizontal ? (dealt.ItsCurrentY + 1) % 6 : dealt.ItsCurrentY;
  ClickOn(*board, Px(offX), Px(offY));
  ClickOn(*board, Px(0), Px(-1));
  ClickOn(*board, Px(-1), Px(0));
  EXPECT_EQ(BoardPeek::Of(*board), dealt);
  EXPECT_EQ(TickHeard(), Heard{});
  // The start button takes no click during the game.
  ClickOn(*button, 16, 16);
  EXPECT_EQ(BoardPeek::Phase(*board), GameField::GamePhasePlaying);
}

TEST_F(GamePlay, TheKeepAliveSoundFillsEverySecondOfSilence) {
  StartUp();
  // Nothing has played yet, so the first tick keeps the output alive.
  EXPECT_EQ(Tick(), std::vector<std::string>{"SilenceSnd.wav"});
  for (int tick = 2; tick <= 10; ++tick) EXPECT_EQ(Tick(), std::vector<std::string>{}) << tick;
  EXPECT_EQ(Tick(), std::vector<std::string>{"SilenceSnd.wav"});
}

}  // namespace
