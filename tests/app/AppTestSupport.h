#pragma once
// The game's shell as a test meets it: the real start-up functions, the real
// resources, and a temporary application folder (for "picts") and
// Preferences folder. Two ways to run it:
//
// - GameShell::StartUp does what the platform's run does before its event
//   loop (the start-up functions, the application's Open, then the main
//   window's opening) and leaves the loop to the test: the main-loop timer is
//   held, and Tick plays one interval on the Microseconds seam and lets the
//   timer act, so no tick ever depends on real time.
// - RunOnce runs the whole program through _Main and its event loop, doing
//   something from the loop and then choosing 終了, as the player would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "components/Resources.h"
#include "app/GameAppl.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "components/ApplPreferences.h"
#include "components/PeriodicTimer.h"
#include "components/PictureButton.h"
#include "components/SoundPlayer.h"
#include "game/GameBonus.h"
#include "game/GameField.h"
#include "platform/Application.h"
#include "platform/Sound.h"
#include "platform/TestSeams.h"
#include "platform/Timer.h"
#include "tests/platform/RealInput.h"
#include "tests/support/LeftoverWindows.h"
#include "tests/support/OnceFromTheLoop.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolder.h"

inline constexpr const char* kSettingsName = "ぴよぷくの設定";

// The board's rules and phase, read from outside.
struct BoardPeek : GameField {
  static const Board& Of(GameField& field) { return field.*(&BoardPeek::ItsBoard); }
  static int Phase(GameField& field) { return field.*(&BoardPeek::ItsGamePhase); }
  static int SubPhase(GameField& field) { return field.*(&BoardPeek::ItsSubPhase); }
  static int Status(GameField& field) { return field.*(&BoardPeek::ItsGameStatus); }
};

class GameShell : public testing::Test {
 protected:
  // The settings string as a saved file holds it, or "" when none is saved.
  std::string StoredSettings() {
    ApplPreferences prefs(kSettingsName, "Mupo");
    prefs.Restore();
    return prefs.GetData();
  }
  // A settings file as an earlier run would have left it.
  void StoreSettings(const std::string& settings) {
    ApplPreferences prefs(kSettingsName, "Mupo");
    prefs.SetData(settings);
    prefs.Save();
  }
  std::string SettingsFileBytes() { return ReadBytes(prefsPath + "/" + kSettingsName); }
  // The "picts" folder beside the application.
  std::string Picts(const std::string& relative = "") const {
    return relative.empty() ? appPath + "/picts" : appPath + "/picts/" + relative;
  }

  void StartUp() {
    _InitFileTypes();
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
    App()->Event_Open();
    _MakeDefaultView();
    window = MainWindow();
    // The test plays the clock: the platform timer never fires by itself.
    window->GameHeltz()->SetMode(Timer::ModeOff);
    EXPECT_TRUE(WaitExposed(*window));
    board = window->TheGameField();
    gauge = window->TheGameBonus();
    button = window->TheStartButton();
  }
  // One tick of the main loop; the sounds it played.
  std::vector<std::string> Tick() {
    const size_t before = SoundOutput::Recorded().size();
    now += 100001;
    window->GameHeltz()->Event_Action();
    std::vector<std::string> heard;
    for (size_t i = before; i < SoundOutput::Recorded().size(); ++i) {
      heard.push_back(SoundOutput::Recorded()[i].name);
    }
    return heard;
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  // A click, or the pointer moving, at a point of one of the window's
  // controls, in the control's own coordinates.
  void ClickOn(const Control& control, int x, int y) { ClickAt(*window, control.Left() + x, control.Top() + y); }
  void HoverOn(const Control& control, int x, int y) {
    MovePointerTo(*window, control.Left() + x, control.Top() + y);
  }
  // Warm-up over: the board is ready.
  void StartUpReady() {
    StartUp();
    Ticks(4);
    ASSERT_TRUE(board->IsGameReady());
  }

  // How a run is ended: 終了 chosen from the File menu, or the main window's
  // close button.
  enum class Ending { Quit, CloseButton };
  // The program from _Main to its end: during runs from the event loop once
  // the window is up (with whenReady, once the board's warm-up is over),
  // then the run is ended. A run that does not end by itself within a few
  // seconds is quit and fails.
  void RunOnce(std::function<void()> during = nullptr, bool whenReady = false, Ending ending = Ending::Quit) {
    OnceTimer act(
        20,
        [&] {
          auto main = FindWindow<class MainWindow>();
          if (!main) return false;
          if (whenReady && !main->TheGameField()->IsGameReady()) return false;
          if (during) during();
          if (ending == Ending::Quit) {
            EXPECT_TRUE(ChooseFromMenu(*main, "終了"));
          } else {
            CloseFromTitleBar(*main);
          }
          return true;
        },
        true);
    bool hung = false;
    OnceTimer guard(5000, [&] {
      hung = true;
      if (Application* app = Application::Current()) app->Quit();
      return true;
    });
    EXPECT_EQ(_Main(), 0);
    EXPECT_FALSE(hung) << "the run did not end by itself";
  }

  TestFolder folder;
  std::string appPath = folder.MakeFolder("app");
  std::string prefsPath = folder.MakeFolder("prefs");
  // The real resources, before anything asks for one (the catalogue keeps
  // what it finds for the run, so it starts empty for each test).
  ScopedFreshResources freshResources;
  ScopedSpecialFolder resources{ScopedSpecialFolder::Which::Resources, PIYOPUKU_RESOURCES_DIR};
  ScopedSpecialFolder application{ScopedSpecialFolder::Which::Application, appPath};
  ScopedSpecialFolder preferences{ScopedSpecialFolder::Which::Preferences, prefsPath};
  ScopedSoundRecording sounds;
  ScopedAlertRecording alerts;
  double now = 1.0e9;
  ScopedMicrosecondsSource clock{[this] { return now; }};
  std::mt19937 source{1};
  ScopedRndSource rnd{[this] { return std::uniform_real_distribution<double>(0.0, 1.0)(source); }};
  // Whatever the start-up registered is gone when the test ends, and its
  // windows are closed before that.
  ScopedApplication registered{nullptr};
  ClosesLeftoverWindows leftovers;

  std::shared_ptr<class MainWindow> window;
  std::shared_ptr<GameField> board;
  std::shared_ptr<GameBonus> gauge;
  std::shared_ptr<PictureButton> button;
};
