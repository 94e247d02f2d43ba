// The main window as laid out and opened by the start-up: its controls,
// the start button and the Game menu following the board, the look-ahead
// item, closing.
#include <gtest/gtest.h>

#include "app/AboutWindow.h"
#include "app/HelpWindow.h"
#include "app/Menu.h"
#include "dialogs/CustomDialog.h"
#include "dialogs/PictureDialog.h"
#include "components/Resources.h"
#include "platform/Controls.h"
#include "tests/app/AppTestSupport.h"

namespace {

using MainWindowTest = GameShell;

TEST_F(MainWindowTest, LaysOutItsFiveControlsAsTheTableGives) {
  StartUp();
  EXPECT_EQ(window->Title(), "ぴよぷく");
  EXPECT_EQ(window->Width(), 470);
  EXPECT_EQ(window->Height(), 410);
  EXPECT_EQ(window->Frame(), Window::FrameDocument);
  EXPECT_EQ(window->Placement(), Window::PlacementMainScreen);
  EXPECT_TRUE(window->HasBackColor());
  EXPECT_EQ(window->BackColor(), RGB(0x99, 0x99, 0x99));
  EXPECT_TRUE(window->CloseButton());
  EXPECT_TRUE(window->MinimizeButton());
  EXPECT_FALSE(window->MaximizeButton());
  EXPECT_EQ(window->MenuBar(), Menu());

  struct Placed {
    Control* control;
    std::string name;
    int left, top, width, height;
  };
  const std::vector<Placed> expected = {
      {board.get(), "TheGameField", 5, 5, 400, 400},
      {window->Rectangle1().get(), "Rectangle1", 422, 108, 36, 292},
      {gauge.get(), "TheGameBonus", 424, 110, 32, 288},
      {button.get(), "TheStartButton", 424, 14, 32, 32},
  };
  // In this order, so the gauge lies over its frame.
  ASSERT_EQ(window->Controls().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Placed& p = expected[i];
    SCOPED_TRACE(p.name);
    EXPECT_EQ(window->Controls()[i], p.control);
    EXPECT_EQ(p.control->Name(), p.name);
    EXPECT_EQ(p.control->Left(), p.left);
    EXPECT_EQ(p.control->Top(), p.top);
    EXPECT_EQ(p.control->Width(), p.width);
    EXPECT_EQ(p.control->Height(), p.height);
  }
  auto frame = window->Rectangle1();
  EXPECT_EQ(frame->FillColor(), RGB(0x66, 0x33, 0x33));
  EXPECT_EQ(frame->BorderWidth(), 2);
  EXPECT_EQ(frame->TopLeftColor(), RGB(0x66, 0x66, 0x66));
  EXPECT_EQ(frame->BottomRightColor(), RGB(0xCC, 0xCC, 0xCC));
  EXPECT_FALSE(frame->Enabled());
}

}  // namespace

namespace {

TEST_F(MainWindowTest, TheStartButtonIsEnabledByTheWarmUpAndDisabledByItsOwnClick) {
  StartUp();
  // Its three pictures and mask are set; disabled until the board is ready.
  EXPECT_FALSE(button->RefButtonEnable());
  HoverOn(*button, 16, 16);
  EXPECT_EQ(button->MouseCursor(), nullptr);
  ClickOn(*button, 16, 16);
  Ticks(3);
  EXPECT_FALSE(button->RefButtonEnable());
  EXPECT_TRUE(board->IsGameInitial());
  Tick();
  EXPECT_TRUE(button->RefButtonEnable());
  EXPECT_TRUE(board->IsGameReady());

  // The hover cursor over the mask only.
  HoverOn(*button, 1, 1);
  EXPECT_EQ(button->MouseCursor(), nullptr);
  HoverOn(*button, 16, 16);
  EXPECT_EQ(button->MouseCursor(), ButtonCursor());

  // A press outside the mask does nothing; one inside disables the button
  // at once, and the next tick takes the start.
  ClickOn(*button, 1, 1);
  EXPECT_TRUE(button->RefButtonEnable());
  ClickOn(*button, 16, 16);
  EXPECT_FALSE(button->RefButtonEnable());
  EXPECT_FALSE(board->IsGameReady());
  EXPECT_EQ(BoardPeek::Phase(*board), GameField::GamePhaseReady);
  EXPECT_EQ(button->MouseCursor(), nullptr);
  Tick();
  EXPECT_EQ(BoardPeek::Phase(*board), GameField::GamePhaseStarting);
  EXPECT_FALSE(button->RefButtonEnable());
}

// What the bar shows of the Game menu's four items and the look-ahead mark.
struct GameItems {
  bool start, testLevel, custom, picture, checked;
  bool operator==(const GameItems&) const = default;
};
std::ostream& operator<<(std::ostream& out, const GameItems& g) {
  return out << "start " << g.start << " look-ahead " << g.testLevel << " background " << g.custom
             << " conversion " << g.picture << " checked " << g.checked;
}

GameItems ShownGameItems(Window& front) {
  PeekMenu(front, "ゲーム");
  return {MenuItemShown(front, "開始").enabled, MenuItemShown(front, "先読み判定").enabled,
          MenuItemShown(front, "背景...").enabled, MenuItemShown(front, "画像変換...").enabled,
          MenuItemShown(front, "先読み判定").checked};
}

TEST_F(MainWindowTest, TheGameItemsAreEnabledOnlyWhileTheBoardIsReadyAndTheMainWindowInFront) {
  StartUp();
  const GameItems none{false, false, false, false, true};
  const GameItems all{true, true, true, true, true};
  EXPECT_EQ(ShownGameItems(*window), none);  // warming up
  Ticks(4);
  EXPECT_EQ(ShownGameItems(*window), all);
  // What no code of the window enables, and what enables itself.
  for (const char* text : {"閉じる", "取り消し", "カット", "コピー", "ペースト", "消去"}) {
    EXPECT_FALSE(MenuItemShown(*window, text).enabled) << text;
  }
  for (const char* text : {"効果音", "ぴよぷくについて...", "ぴよぷくの説明...", "終了"}) {
    EXPECT_TRUE(MenuItemShown(*window, text).enabled) << text;
  }

  // The Help window in front: only its handler runs, so the items stay off
  // and File > Close is its own.
  ASSERT_TRUE(ChooseFromMenu(*window, "ぴよぷくの説明..."));
  auto help = FindWindow<class HelpWindow>();
  ASSERT_TRUE(help);
  EXPECT_EQ(ShownGameItems(*help), none);
  EXPECT_TRUE(MenuItemShown(*help, "閉じる").enabled);
  help->Close();

  // Cmd+T starts a game; from the request on the items are off, and Cmd+T
  // does nothing more.
  ASSERT_TRUE(MakeActive(*window));
  TypeKey(*window, 't', true);
  EXPECT_EQ(BoardPeek::SubPhase(*board), 1);
  EXPECT_TRUE(button->RefButtonEnable());  // until the next tick
  EXPECT_EQ(ShownGameItems(*window), none);
  Tick();
  EXPECT_FALSE(button->RefButtonEnable());
  TypeKey(*window, 't', true);
  Ticks(3);
  EXPECT_EQ(BoardPeek::Phase(*board), GameField::GamePhaseStarting);
  EXPECT_EQ(BoardPeek::SubPhase(*board), 3);
  EXPECT_EQ(ShownGameItems(*window), none);
}

TEST_F(MainWindowTest, TheLookAheadItemTogglesTheJudgementAndStoresIt) {
  StartUpReady();
  ASSERT_EQ(board->RefTestLevel(), 1);
  ASSERT_TRUE(ChooseFromMenu(*window, "先読み判定"));
  EXPECT_EQ(board->RefTestLevel(), 0);
  EXPECT_EQ(App()->ItsPrefs->GetData(), "1000000000");
  EXPECT_FALSE(ShownGameItems(*window).checked);
  ASSERT_TRUE(ChooseFromMenu(*window, "先読み判定"));
  EXPECT_EQ(board->RefTestLevel(), 1);
  EXPECT_EQ(App()->ItsPrefs->GetData(), "1100000000");
  EXPECT_TRUE(ShownGameItems(*window).checked);
}

TEST_F(MainWindowTest, TheBackgroundConversionAboutAndHelpItemsOpenTheirWindows) {
  StartUpReady();
  // The conversion dialog asks for its source file at once: cancelled.
  ScopedFileDialogAnswers answers;
  // The modal windows are closed from their own event loops; one left open
  // after a few seconds fails the test rather than hanging it.
  std::vector<std::string> opened;
  OnceTimer closer(
      50,
      [&] {
        Window* front = FrontWindow();
        if (front == nullptr || front == window.get()) return false;
        if (dynamic_cast<class CustomDialog*>(front) != nullptr) opened.push_back("chooser");
        if (dynamic_cast<class AboutWindow*>(front) != nullptr) opened.push_back("about");
        // The conversion dialog closes itself when no source is chosen.
        if (dynamic_cast<class PictureDialog*>(front) != nullptr) return false;
        front->Close();
        return false;
      },
      true);
  bool hung = false;
  OnceTimer guard(3000, [&] {
    hung = true;
    std::vector<Window*> open;
    for (int i = 0; i < WindowCount(); ++i) open.push_back(WindowAt(i));
    for (Window* w : open) {
      if (w != window.get()) w->Close();
    }
    return true;
  });

  EXPECT_TRUE(ChooseFromMenu(*window, "背景..."));
  EXPECT_TRUE(ChooseFromMenu(*window, "画像変換..."));
  EXPECT_TRUE(ChooseFromMenu(*window, "ぴよぷくについて..."));
  EXPECT_EQ(opened, (std::vector<std::string>{"chooser", "about"}));
  ASSERT_EQ(answers.Requests().size(), 1u);
  EXPECT_EQ(answers.Requests()[0].filter, "image/pict;image/png;image/jpeg;image/x-bmp");
  EXPECT_EQ(WindowCount(), 1);
  closer.SetMode(Timer::ModeOff);

  // The Help window is modeless, and there is only ever one.
  EXPECT_TRUE(ChooseFromMenu(*window, "ぴよぷくの説明..."));
  auto help = FindWindow<class HelpWindow>();
  ASSERT_TRUE(help);
  EXPECT_TRUE(ChooseFromMenu(*window, "ぴよぷくの説明..."));
  EXPECT_EQ(FindWindow<class HelpWindow>(), help);
  EXPECT_EQ(WindowCount(), 2);
  EXPECT_FALSE(hung);
  EXPECT_TRUE(board->IsGameReady());
}

TEST_F(MainWindowTest, WhileTheConversionDialogIsStillUnseenTheMainWindowTakesNoInput) {
  StartUpReady();
  ScopedFileDialogAnswers answers;
  answers.Answer(WriteSolidPng(folder, "source.png", 640, 480, RGB(200, 40, 40)));
  // The file is chosen: the dialog runs its modal show unseen until it
  // shows itself; the player is still at the main window meanwhile.
  bool unseen = false, startedByKey = true, startedByClick = true, seenLater = false;
  OnceTimer player(20, [&] {
    auto dialog = FindWindow<class PictureDialog>();
    unseen = dialog != nullptr && !dialog->IsShown();
    // Where the keys go, as when the file dialog has just closed.
    EXPECT_TRUE(MakeActive(*window));
    TypeKey(*window, 't', true);  // 開始
    startedByKey = !board->IsGameReady();
    ClickOn(*button, 16, 16);
    startedByClick = !board->IsGameReady();
    return true;
  });
  OnceTimer closer(
      20,
      [&] {
        auto dialog = FindWindow<class PictureDialog>();
        if (dialog == nullptr || !dialog->IsShown()) return false;
        seenLater = true;
        dialog->Close();
        return true;
      },
      true);
  OnceTimer guard(3000, [&] {
    if (auto dialog = FindWindow<class PictureDialog>()) dialog->Close();
    return true;
  });
  EXPECT_TRUE(ChooseFromMenu(*window, "画像変換..."));
  EXPECT_TRUE(unseen);
  EXPECT_FALSE(startedByKey);
  EXPECT_FALSE(startedByClick);
  EXPECT_TRUE(seenLater);
  EXPECT_TRUE(board->IsGameReady());
}

TEST_F(MainWindowTest, ClosingTheMainWindowClosesTheOthersButQuittingLeavesThemToTheRun) {
  StartUp();
  auto other = NewWindow<Window>();
  // Asked as part of quitting: nothing is closed here.
  EXPECT_FALSE(window->Event_CancelClose(true));
  EXPECT_TRUE(other->IsOpen());
  window->Close();
  EXPECT_FALSE(other->IsOpen());
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(WindowCount(), 0);
}

}  // namespace
