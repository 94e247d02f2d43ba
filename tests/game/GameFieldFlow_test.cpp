// The game flow tick by tick: each table row is one GameStep and what it
// leaves behind (phase and sub-phase, the sounds queued in that tick, the
// application's cursor, the board's own cursor, the ButtonUpdates so far).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "components/Appl.h"
#include "components/PictureFader.h"
#include "components/Resources.h"
#include "game/GameField.h"
#include "platform/FolderItem.h"
#include "platform/MouseCursor.h"
#include "platform/Sound.h"
#include "platform/TestSeams.h"
#include "tests/game/GameFieldTestSupport.h"
#include "tests/game/GameTestResources.h"

namespace {

enum class Cur { None, Start, Point, Happy, Sad };
enum class Snd { Start, Panel, Move, Complete, Fail };

std::shared_ptr<MouseCursor> CursorOf(Cur c) {
  switch (c) {
    case Cur::Start: return StartCursor();
    case Cur::Point: return PointCursor();
    case Cur::Happy: return HappyCursor();
    case Cur::Sad: return SadCursor();
    case Cur::None: break;
  }
  return nullptr;
}

std::shared_ptr<Sound> SoundOf(Snd s) {
  switch (s) {
    case Snd::Start: return StartSnd();
    case Snd::Panel: return PanelSnd();
    case Snd::Move: return MoveSnd();
    case Snd::Complete: return CompleteSnd();
    case Snd::Fail: return FailSnd();
  }
  return nullptr;
}

QueueProbe::Queue Sounds(const std::vector<std::pair<Snd, int>>& sounds) {
  QueueProbe::Queue queue;
  for (auto [s, priority] : sounds) queue.emplace_back(SoundOf(s), priority);
  return queue;
}

const Rows kFlipped = {"VHVHVH", "HVHVHV", "VHVHVH", "HVHVHV", "VHVHVH", "HVHVHV"};

struct Tick {
  int phase, sub;
  std::vector<std::pair<Snd, int>> sounds;
  Cur app, board;
  size_t updates;
  std::optional<Rows> rows = std::nullopt;
};

class GameFieldFlow : public testing::Test {
 protected:
  GameFieldFlow() {
    app.ItsSoundPlayer = player;
    field.SetBounds(0, 0, 400, 400);
    field.ButtonUpdate.Bind([this] { readySeen.push_back(field.IsGameReady()); });
    field.Event_Open();
    field.ItsBackPicture = model;
    field.ItsBackPicture1 = model->GetPicture();
    field.SetGameBonus(bonus);
    // Every resource the flow uses is at hand.
    for (Cur c : {Cur::Start, Cur::Point, Cur::Happy, Cur::Sad}) EXPECT_TRUE(CursorOf(c));
    for (Snd s : {Snd::Start, Snd::Panel, Snd::Move, Snd::Complete, Snd::Fail}) EXPECT_TRUE(SoundOf(s));
  }

  void Expect(const std::vector<Tick>& ticks, int firstTick = 1) {
    for (size_t i = 0; i < ticks.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "tick " << firstTick + static_cast<int>(i));
      field.GameStep();
      const Tick& t = ticks[i];
      EXPECT_EQ(field.ItsGamePhase, t.phase);
      EXPECT_EQ(field.ItsSubPhase, t.sub);
      EXPECT_EQ(player->Take(), Sounds(t.sounds));
      EXPECT_EQ(app.MouseCursor(), CursorOf(t.app));
      EXPECT_EQ(field.MouseCursor(), CursorOf(t.board));
      EXPECT_EQ(readySeen.size(), t.updates);
      if (t.rows) {
        EXPECT_EQ(field.Dump(), *t.rows);
      }
    }
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) field.GameStep();
    player->Take();
  }
  // Warm-up, a start, and the first test of play: clicks are taken now.
  void ToPlay() {
    Ticks(4);
    field.GameStart();
    Ticks(9);
    ASSERT_EQ(field.ItsGamePhase, GameField::GamePhasePlaying);
    ASSERT_EQ(field.ItsSubPhase, 0);
  }
  // A click on a cell (or a strip at -1 or 6), taken while play waits for it.
  void Click(int cx, int cy) { EXPECT_FALSE(field.Event_MouseDown(Px(cx), Px(cy))); }

  GameTestResources resources;
  std::mt19937 source{20120428};
  ScopedRndSource rnd{[this] { return std::uniform_real_distribution<double>(0.0, 1.0)(source); }};
  Appl app;
  ScopedApplication registered{&app};
  std::shared_ptr<QueueProbe> player = std::make_shared<QueueProbe>();
  std::shared_ptr<BackProbe> model = std::make_shared<BackProbe>();
  FieldProbe field;
  std::shared_ptr<BonusProbe> bonus = std::make_shared<BonusProbe>();
  // IsGameReady as each ButtonUpdate found it.
  std::vector<bool> readySeen;
};

TEST_F(GameFieldFlow, TheWarmUpLastsFourTicksAndEndsReady) {
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(field.IsGameInitial());
    EXPECT_FALSE(field.IsGameReady());
    field.GameStart();  // no start while warming up
    EXPECT_EQ(field.ItsSubPhase, i);
    Expect({i < 3 ? Tick{0, i + 1, {}, Cur::None, Cur::None, 0} : Tick{1, 0, {}, Cur::None, Cur::None, 1}},
           i + 1);
  }
  EXPECT_FALSE(field.IsGameInitial());
  EXPECT_TRUE(field.IsGameReady());
  EXPECT_EQ(readySeen, std::vector<bool>{true});
  // Ready ticks change nothing by themselves.
  Expect({{1, 0, {}, Cur::None, Cur::None, 1}, {1, 0, {}, Cur::None, Cur::None, 1}}, 5);
}

TEST_F(GameFieldFlow, AStartResetsFlipsFourTimesAndDealsOnItsEighthTick) {
  Ticks(4);
  // The last game's finished board, its points and its reserved tiles.
  field.Load(Filled("hvhvHV"));
  field.ItsGameStatus = GameField::GameStatusFailed;
  bonus->SetPoints(9, 2);
  const auto* fader = field.ItsPictureFader.get();

  field.GameStart();
  EXPECT_FALSE(field.IsGameReady());
  EXPECT_EQ(field.ItsSubPhase, 1);
  field.GameStart();  // a second request changes nothing

  Expect({
      {2, 0, {}, Cur::None, Cur::None, 2, Filled("hvhvHV")},
      {2, 1, {}, Cur::Start, Cur::None, 2, kCheckerboard},
      {2, 2, {}, Cur::Start, Cur::None, 2, kCheckerboard},
      {2, 3, {}, Cur::Start, Cur::None, 2, kFlipped},
      {2, 4, {}, Cur::Start, Cur::None, 2, kCheckerboard},
      {2, 5, {}, Cur::Start, Cur::None, 2, kFlipped},
      {2, 6, {}, Cur::Start, Cur::None, 2, kCheckerboard},
      {3, 2, {{Snd::Start, 5}}, Cur::None, Cur::Point, 2},
  });
  // The start was taken with the button's update seeing the board busy.
  EXPECT_EQ(readySeen, (std::vector<bool>{true, false}));
  EXPECT_EQ(field.ItsGameStatus, GameField::GameStatusNone);
  EXPECT_EQ(bonus->RefAccount().ItsValue, 0);
  EXPECT_EQ(bonus->RefAccount().ItsReservedBonus, 0);
  // The model picked this game's picture and a new fader shows it.
  EXPECT_EQ(model->Status(), BackPicture::PictureStatusInUse);
  ASSERT_TRUE(field.ItsPictureFader);
  EXPECT_NE(field.ItsPictureFader.get(), fader);
  EXPECT_TRUE(field.ItsPictureFader->IsVisible());
  EXPECT_FALSE(field.ItsPictureFader->IsOpaque());

  // The deal: no holes, an openable start panel.
  const Board dealt = field.ItsBoard;
  EXPECT_EQ(dealt.IntactCount(), 36);
  EXPECT_TRUE(dealt.IsOpenable(dealt.ItsCurrentX, dealt.ItsCurrentY));

  // The test is still due, so a click on the start panel does nothing yet.
  Click(dealt.ItsCurrentX, dealt.ItsCurrentY);
  EXPECT_EQ(field.ItsBoard, dealt);
  Expect({{3, 0, {}, Cur::None, Cur::Point, 2}}, 9);
  Click(dealt.ItsCurrentX, dealt.ItsCurrentY);
  EXPECT_TRUE(field.ItsBoard.IsHoled(dealt.ItsCurrentX, dealt.ItsCurrentY));
  EXPECT_EQ(field.ItsSubPhase, 1);
}

TEST_F(GameFieldFlow, ACompletionIsAnnouncedOnTheFifthTickAndReadyOnTheSixteenth) {
  // Drawn every tick, so the fader steps.
  field.CreateOffscreen(32, true);
  ToPlay();
  const auto fader = field.ItsPictureFader;
  // One panel left, openable in row 3.
  field.Load(With(Filled("hhhhhh"), 2, 3, 'H'));
  field.Select(5, 3, 0);
  bonus->SetPoints(35);
  Click(2, 3);
  EXPECT_EQ(player->Take(), Sounds({{Snd::Panel, 8}}));
  EXPECT_EQ(field.ItsSubPhase, 1);

  Expect({
      {3, 2, {}, Cur::None, Cur::Point, 2},
      {4, 0, {}, Cur::None, Cur::Point, 2},
      {4, 1, {}, Cur::None, Cur::Point, 2},
      {4, 2, {}, Cur::None, Cur::Point, 2},
      {5, 0, {{Snd::Complete, 5}}, Cur::Happy, Cur::None, 2},
      {5, 1, {}, Cur::Happy, Cur::None, 2},
      {5, 2, {}, Cur::Happy, Cur::None, 2},
      {5, 3, {}, Cur::Happy, Cur::None, 2},
      {5, 4, {}, Cur::Happy, Cur::None, 2},
      {5, 5, {}, Cur::Happy, Cur::None, 2},
      {5, 6, {}, Cur::Happy, Cur::None, 2},
      {5, 7, {}, Cur::Happy, Cur::None, 2},
      {5, 8, {}, Cur::Happy, Cur::None, 2},
      {5, 9, {}, Cur::Happy, Cur::None, 2},
      {5, 10, {}, Cur::Happy, Cur::None, 2},
  });
  // The background fades in whole over twelve drawings from the fifth tick.
  EXPECT_FALSE(field.ItsPictureFader->IsOpaque());
  Expect({{1, 0, {}, Cur::None, Cur::None, 3}}, 16);
  EXPECT_TRUE(field.ItsPictureFader->IsOpaque());
  EXPECT_EQ(readySeen.back(), true);
  EXPECT_EQ(field.ItsGameStatus, GameField::GameStatusComplete);
  EXPECT_EQ(bonus->RefAccount().ItsValue, 36);
  EXPECT_EQ(bonus->RefAccount().ItsReservedBonus, 0);
  // A group offers another picture next time; the game's fader stays.
  EXPECT_EQ(model->Status(), BackPicture::PictureStatusCleared);
  EXPECT_EQ(field.ItsPictureFader, fader);
  // The finished board stays as it is until the next start.
  EXPECT_EQ(field.Dump(), Filled("hhhhhh"));
}

TEST_F(GameFieldFlow, ADeadEndAfterAHoleIsAnnouncedOnTheFifthTickAndReadyOnTheEleventh) {
  ToPlay();
  // Holing (0, 0) turns the selection to column 0, where no V is left.
  const Rows rows = With(With(Filled("hhhhhh"), 0, 0, 'H'), 3, 3, 'H');
  field.Load(rows);
  field.Select(5, 0, 0);
  bonus->SetPoints(3);
  Click(0, 0);
  EXPECT_EQ(player->Take(), Sounds({{Snd::Panel, 8}}));

  Expect({
      {3, 2, {}, Cur::None, Cur::Point, 2},
      {4, 0, {}, Cur::None, Cur::Point, 2},
      {4, 1, {}, Cur::None, Cur::Point, 2},
      {4, 2, {}, Cur::None, Cur::Point, 2},
      {5, 5, {{Snd::Fail, 5}}, Cur::Sad, Cur::None, 2},
      {5, 6, {}, Cur::Sad, Cur::None, 2},
      {5, 7, {}, Cur::Sad, Cur::None, 2},
      {5, 8, {}, Cur::Sad, Cur::None, 2},
      {5, 9, {}, Cur::Sad, Cur::None, 2},
      {5, 10, {}, Cur::Sad, Cur::None, 2},
      {1, 0, {}, Cur::None, Cur::None, 3},
  });
  EXPECT_EQ(readySeen.back(), true);
  EXPECT_EQ(field.ItsGameStatus, GameField::GameStatusFailed);
  EXPECT_EQ(bonus->RefAccount().ItsValue, 4);
  EXPECT_EQ(bonus->RefAccount().ItsReservedBonus, 1);
  // The same picture returns after a dead end.
  EXPECT_EQ(model->Status(), BackPicture::PictureStatusInUse);
}

TEST_F(GameFieldFlow, ADeadEndAfterAShiftIsAnnouncedOnTheFourthTickAndReadyOnTheTenth) {
  ToPlay();
  // Row 0 selected, the only H one row below; the shift paid moves another
  // column and leaves nothing to pay the next one with.
  field.Load(With(Filled("hhhhhh"), 2, 1, 'H'));
  field.Select(0, 0, 0);
  bonus->SetPoints(4);
  Click(4, -1);
  EXPECT_EQ(player->Take(), Sounds({{Snd::Move, 8}}));
  EXPECT_EQ(field.ItsSubPhase, 2);

  Expect({
      {4, 0, {}, Cur::None, Cur::Point, 2},
      {4, 1, {}, Cur::None, Cur::Point, 2},
      {4, 2, {}, Cur::None, Cur::Point, 2},
      {5, 5, {{Snd::Fail, 5}}, Cur::Sad, Cur::None, 2},
      {5, 6, {}, Cur::Sad, Cur::None, 2},
      {5, 7, {}, Cur::Sad, Cur::None, 2},
      {5, 8, {}, Cur::Sad, Cur::None, 2},
      {5, 9, {}, Cur::Sad, Cur::None, 2},
      {5, 10, {}, Cur::Sad, Cur::None, 2},
      {1, 0, {}, Cur::None, Cur::None, 3},
  });
  EXPECT_EQ(field.ItsGameStatus, GameField::GameStatusFailed);
}

TEST_F(GameFieldFlow, PlayGoesOnWhileThePointsCanBringAPanelIn) {
  ToPlay();
  field.Load(With(With(Filled("hhhhhh"), 0, 0, 'H'), 0, 2, 'V'));
  field.Select(5, 0, 0);
  bonus->SetPoints(2);
  Click(0, 0);
  player->Take();
  // Column 0 selected, its V openable: the point is added, the test passes.
  Expect({{3, 2, {}, Cur::None, Cur::Point, 2}, {3, 0, {}, Cur::None, Cur::Point, 2}});
  EXPECT_EQ(bonus->RefAccount().ItsValue, 3);
  EXPECT_EQ(field.ItsGameStatus, GameField::GameStatusNone);

  // The look-ahead level set during play counts from the next test on.
  field.SetTestLevel(0);
  field.Load(With(Filled("hhhhhh"), 2, 1, 'V'));  // column 0 selected: need 2
  field.Select(0, 0, 1);
  bonus->SetPoints(4);
  field.ItsSubPhase = 2;
  Expect({{3, 0, {}, Cur::None, Cur::Point, 2}});
}

TEST_F(GameFieldFlow, AFileOpenedDuringTheWarmUpIsTakenOnTheFirstReadyTick) {
  TestFolder folder;
  auto file = FolderItem::FromPath(folder.WriteFile("opened.png", "x"));
  app.ItsRequestedFile = file;
  for (int tick = 1; tick <= 4; ++tick) {
    SCOPED_TRACE(tick);
    field.GameStep();
    EXPECT_EQ(app.ItsRequestedFile, file);
    EXPECT_EQ(model->File(), nullptr);
  }
  field.GameStep();
  EXPECT_EQ(app.ItsRequestedFile, nullptr);
  EXPECT_EQ(model->File(), file);
  EXPECT_EQ(model->Status(), BackPicture::PictureStatusChanged);
}

TEST_F(GameFieldFlow, AFileOpenedWhileReadyClearsTheFinishedBoardOnTheNextTick) {
  TestFolder folder;
  auto file = FolderItem::FromPath(folder.WriteFile("opened.png", "x"));
  Ticks(5);
  field.Load(Filled("hvhvHV"));
  field.ItsGameStatus = GameField::GameStatusFailed;
  bonus->SetPoints(9, 2);
  app.ItsRequestedFile = file;
  Expect({{1, 0, {}, Cur::None, Cur::None, 1, kCheckerboard}}, 6);
  EXPECT_EQ(app.ItsRequestedFile, nullptr);
  EXPECT_EQ(model->File(), file);
  EXPECT_EQ(field.ItsGameStatus, GameField::GameStatusNone);
  EXPECT_EQ(bonus->RefAccount().ItsValue, 0);
  EXPECT_EQ(bonus->RefAccount().ItsReservedBonus, 0);
}

TEST_F(GameFieldFlow, AFileParkedBeforeAStartWaitsUntilTheGameIsOver) {
  TestFolder folder;
  auto file = FolderItem::FromPath(folder.WriteFile("opened.png", "x"));
  Ticks(4);
  app.ItsRequestedFile = file;
  field.GameStart();
  Ticks(9);
  EXPECT_EQ(field.ItsGamePhase, GameField::GamePhasePlaying);
  EXPECT_EQ(app.ItsRequestedFile, file);

  // The end of a dead end's result: the board becomes ready, and only the
  // tick after takes the file, clearing the finished board.
  field.Load(Filled("hvhvHV"));
  field.ItsGameStatus = GameField::GameStatusFailed;
  field.ItsGamePhase = GameField::GamePhaseResult;
  field.ItsSubPhase = 10;
  field.SetMouseCursor(nullptr);
  Expect({{1, 0, {}, Cur::None, Cur::None, 3, Filled("hvhvHV")}, {1, 0, {}, Cur::None, Cur::None, 3, kCheckerboard}});
  EXPECT_EQ(app.ItsRequestedFile, nullptr);
  EXPECT_EQ(model->File(), file);
}

TEST_F(GameFieldFlow, WithoutAnApplicationObjectTheFlowRunsSilentAndPlain) {
  ScopedApplication none(nullptr);
  Ticks(4);
  field.GameStart();
  Ticks(9);
  EXPECT_EQ(field.ItsGamePhase, GameField::GamePhasePlaying);
  EXPECT_EQ(player->Queued(), QueueProbe::Queue{});
  EXPECT_EQ(app.MouseCursor(), nullptr);
}

}  // namespace
