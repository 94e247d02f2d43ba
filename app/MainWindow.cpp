/*
 * Builds the main window and carries events between the board, the gauge, the start button, the
 * timer and the menu. Controls report back through callbacks bound in _CreateControls0, and menu
 * choices through AddMenuHandlers. Event_Open links the gauge to the board, applies the stored
 * settings and starts the timer, whose ticks then drive the game. The board's readiness decides
 * whether the start button and the Game items can be used, and both ways of starting end in the
 * board's GameStart.
 */
#include "app/MainWindow.h"

#include <string>
#include <vector>

#include "app/Menu.h"
#include "components/Appl.h"
#include "components/ApplPreferences.h"
#include "components/PeriodicTimer.h"
#include "components/PictureButton.h"
#include "components/Resources.h"
#include "components/SoundPlayer.h"
#include "dialogs/CustomDialog.h"
#include "dialogs/PictureDialog.h"
#include "game/BackPicture.h"
#include "game/GameBonus.h"
#include "game/GameField.h"
#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Menu.h"

namespace {

// A group folder of this name in "picts" is the background at every start.
constexpr const char* IntrusiveGroup = "intrusive";

// Milliseconds: the platform timer's period and the interval between ticks.
constexpr int32_t TimerPeriod = 20;
// Five timer periods (5 x 20 ms), which makes ten ticks a second when none is late.
constexpr int32_t TickInterval = 100;

}  // namespace

// Virtual calls made from a constructor reach this class's own versions, so a derived class that
// overrides one of these steps would not have it run here.
MainWindow::MainWindow() {
  Layout();
  CreateControls();
  AddMenuHandlers(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::Layout() {
  // Menu() gives the same bar at every call, so a main window made later shows the same items in
  // the state they were left in.
  SetMenuBar(Menu());
  SetTitle("ぴよぷく");
  SetSize(470, 410);
  SetCloseButton(true);
  SetMinimizeButton(true);
  SetMaximizeButton(false);
  SetHasBackColor(true);
  SetBackColor(RGB(0x99, 0x99, 0x99));
  SetFrame(FrameDocument);
  SetPlacement(PlacementMainScreen);
  SetVisible(true);
}

void MainWindow::CreateControls() { _CreateControls0(); }

void MainWindow::_CreateControls0() {
  theGameField_ = std::make_shared<GameField>(this);
  theGameField_->SetName("TheGameField");
  // Leaves a margin of 5 at the left, top and bottom: 5 + 400 + 5 is the window's height of 410.
  theGameField_->SetBounds(5, 5, 400, 400);
  // This callback and those below capture the plain window pointer and read its members when they
  // run, so a control or timer kept through an accessor must not raise them after the window is
  // destroyed.
  theGameField_->ButtonUpdate.Bind([this] { TheGameField_ButtonUpdate(*theGameField_); });
  theGameField_->Created.Bind([this] { TheGameField_Created(*theGameField_); });

  // Off until the window's Open starts it.
  gameHeltz_ = std::make_shared<PeriodicTimer>();
  gameHeltz_->SetPeriod(TimerPeriod);
  gameHeltz_->SetMode(Timer::ModeOff);
  gameHeltz_->PeriodicAction.Bind(
      [this](int32_t loadRate) { GameHeltz_PeriodicAction(*gameHeltz_, loadRate); });

  // The gauge's sunken frame; its fill is the gauge's background.
  rectangle1_ = std::make_shared<class Rectangle>(this);
  rectangle1_->SetName("Rectangle1");
  // Larger than the gauge by the border of 2 on each side: 422 + 2 = 424 and 108 + 2 = 110 are the
  // gauge's corner, 36 - 4 = 32 and 292 - 4 = 288 its size. Move or resize the two together.
  rectangle1_->SetBounds(422, 108, 36, 292);
  rectangle1_->SetFillColor(RGB(0x66, 0x33, 0x33));
  rectangle1_->SetBorderWidth(2);
  rectangle1_->SetTopLeftColor(RGB(0x66, 0x66, 0x66));
  rectangle1_->SetBottomRightColor(RGB(0xCC, 0xCC, 0xCC));
  rectangle1_->SetEnabled(false);

  theGameBonus_ = std::make_shared<GameBonus>(this);
  theGameBonus_->SetName("TheGameBonus");
  theGameBonus_->SetBounds(424, 110, 32, 288);
  theGameBonus_->Created.Bind([this] { TheGameBonus_Created(*theGameBonus_); });

  theStartButton_ = std::make_shared<PictureButton>(this);
  // Only the normal picture is set here; TheStartButton_SetUp adds the pushed and disabled ones,
  // the mask and the cursor.
  theStartButton_->SetBackdrop(StartBtnPictN());
  theStartButton_->SetName("TheStartButton");
  theStartButton_->SetBounds(424, 14, 32, 32);
  theStartButton_->SetUp.Bind([this] { TheStartButton_SetUp(*theStartButton_); });
  theStartButton_->Action.Bind([this] { TheStartButton_Action(*theStartButton_); });
}

std::shared_ptr<GameField> MainWindow::TheGameField() { return theGameField_; }
std::shared_ptr<PeriodicTimer> MainWindow::GameHeltz() { return gameHeltz_; }
std::shared_ptr<class Rectangle> MainWindow::Rectangle1() { return rectangle1_; }
std::shared_ptr<GameBonus> MainWindow::TheGameBonus() { return theGameBonus_; }
std::shared_ptr<PictureButton> MainWindow::TheStartButton() { return theStartButton_; }

// Works from the board's state and not from the click, so the button is also right when a game was
// started from the menu.
void MainWindow::TheGameField_ButtonUpdate(GameField& board) {
  if (board.IsGameReady()) {
    theStartButton_->ButtonEnable();
  } else {
    theStartButton_->ButtonDisable();
  }
}

void MainWindow::TheGameField_Created(GameField& board) { board.CreateOffscreen(32, true); }

void MainWindow::GameHeltz_PeriodicAction(PeriodicTimer& timer, int32_t loadRate) {
  // However late the tick comes, it runs whole.
  (void)timer;
  (void)loadRate;
  // The board and the gauge both step before UpdateNow, so one repaint shows the two at the same
  // tick. The sound queue comes last and so takes in whatever the steps have added to it.
  theGameField_->GameStep();
  theGameBonus_->GameStep();
  UpdateNow();
  Appl* app = App();
  // Without an application object or a sound player the tick still runs, in silence.
  if (app != nullptr && app->ItsSoundPlayer) app->ItsSoundPlayer->PlayQueue();
}

void MainWindow::TheGameBonus_Created(GameBonus& gauge) { gauge.CreateOffscreen(8, true); }

void MainWindow::TheStartButton_SetUp(PictureButton& button) {
  button.SetPictureOnPushed(StartBtnPictR());
  button.SetPictureOnDisabled(StartBtnPictD());
  button.SetMask(StartBtnPictM());
  button.SetCursor(ButtonCursor());
  // Starts disabled; the button is enabled by the first ButtonUpdate that finds the board ready.
  button.ButtonDisable();
  button.SetSelfDisable(true);
}

void MainWindow::TheStartButton_Action(PictureButton& button) {
  // Already disabled by its own click.
  (void)button;
  theGameField_->GameStart();
}

// Searches the bar afresh at each call, so no item pointer is kept here that could go stale if the
// window were given another bar. The type is written with "class" because the function MenuBar
// hides its name.
std::shared_ptr<MenuItem> MainWindow::Item(const char* name) {
  std::shared_ptr<class MenuBar> bar = MenuBar();
  return bar ? bar->FindItem(name) : nullptr;
}

std::shared_ptr<MenuItem> MainWindow::UntitledMenu0() { return Item(MenuItemName::UntitledMenu0); }
std::shared_ptr<MenuItem> MainWindow::HelpApp() { return Item(MenuItemName::HelpApp); }
std::shared_ptr<AppleMenuItem> MainWindow::AppleAbout() {
  // The cast gives null both for a missing item and for one of another class, so it depends on
  // Menu::Untitled4 making this item as an AppleMenuItem.
  return std::dynamic_pointer_cast<AppleMenuItem>(Item(MenuItemName::AppleAbout));
}
std::shared_ptr<MenuItem> MainWindow::UntitledMenu1() { return Item(MenuItemName::UntitledMenu1); }
std::shared_ptr<MenuItem> MainWindow::GameMenuSound() { return Item(MenuItemName::GameMenuSound); }
// The ten volume items share one name, and the index tells them apart: 0 is the loudest and 9 is
// mute.
std::shared_ptr<MenuItem> MainWindow::GameMenuSoundVol(int index) {
  std::shared_ptr<class MenuBar> bar = MenuBar();
  return bar ? bar->FindItem(MenuItemName::GameMenuSoundVol, index) : nullptr;
}
std::shared_ptr<MenuItem> MainWindow::UntitledMenu2() { return Item(MenuItemName::UntitledMenu2); }
std::shared_ptr<MenuItem> MainWindow::GameMenuPicture() { return Item(MenuItemName::GameMenuPicture); }
std::shared_ptr<MenuItem> MainWindow::UntitledSeparator() { return Item(MenuItemName::UntitledSeparator); }
std::shared_ptr<MenuItem> MainWindow::GameMenuCustom() { return Item(MenuItemName::GameMenuCustom); }
std::shared_ptr<MenuItem> MainWindow::GameMenuTestLevel() { return Item(MenuItemName::GameMenuTestLevel); }
std::shared_ptr<MenuItem> MainWindow::UntitledMenu3() { return Item(MenuItemName::UntitledMenu3); }
std::shared_ptr<MenuItem> MainWindow::GameMenuStart() { return Item(MenuItemName::GameMenuStart); }
std::shared_ptr<MenuItem> MainWindow::UntitledMenu4() { return Item(MenuItemName::UntitledMenu4); }
std::shared_ptr<MenuItem> MainWindow::EditClear() { return Item(MenuItemName::EditClear); }
std::shared_ptr<MenuItem> MainWindow::EditPaste() { return Item(MenuItemName::EditPaste); }
std::shared_ptr<MenuItem> MainWindow::EditCopy() { return Item(MenuItemName::EditCopy); }
std::shared_ptr<MenuItem> MainWindow::EditCut() { return Item(MenuItemName::EditCut); }
std::shared_ptr<MenuItem> MainWindow::UntitledMenu5() { return Item(MenuItemName::UntitledMenu5); }
std::shared_ptr<MenuItem> MainWindow::EditUndo() { return Item(MenuItemName::EditUndo); }
std::shared_ptr<MenuItem> MainWindow::UntitledMenu6() { return Item(MenuItemName::UntitledMenu6); }
std::shared_ptr<QuitMenuItem> MainWindow::FileQuit() {
  // Needs the item to be made as a QuitMenuItem, as Menu::Untitled1 does.
  return std::dynamic_pointer_cast<QuitMenuItem>(Item(MenuItemName::FileQuit));
}
std::shared_ptr<MenuItem> MainWindow::UntitledMenu7() { return Item(MenuItemName::UntitledMenu7); }
std::shared_ptr<MenuItem> MainWindow::FileClose() { return Item(MenuItemName::FileClose); }

// Binds just the four items that act on this window's board. The About, Help and volume choices
// are handled by the application object, GameAppl.
void MainWindow::AddMenuHandlers(Window& window) {
  window.AddMenuHandler(MenuItemName::GameMenuStart, [this] { return _GameMenuStart_Action(); });
  window.AddMenuHandler(MenuItemName::GameMenuCustom, [this] { return _GameMenuCustom_Action(); });
  window.AddMenuHandler(MenuItemName::GameMenuPicture, [this] { return _GameMenuPicture_Action(); });
  window.AddMenuHandler(MenuItemName::GameMenuTestLevel, [this] { return _GameMenuTestLevel_Action(); });
}

void MainWindow::Event_EnableMenuItems() {
  GameField& board = *theGameField_;
  // Items are only ever turned on here, never off: they are made with AutoEnable false and count
  // on the menu update to have disabled them beforehand.
  if (board.IsGameReady()) {
    for (const auto& item : {GameMenuStart(), GameMenuTestLevel(), GameMenuCustom(), GameMenuPicture()}) {
      if (item) item->Enabled = true;
    }
  }
  // Set outside the readiness test, so the check mark stays true to the board during a game, when
  // the item cannot be chosen.
  if (auto item = GameMenuTestLevel()) item->Checked = board.RefTestLevel() >= 1;
}

// The timer is started last, so that the first tick finds the gauge linked and the settings
// applied. Without a settings store the board keeps the values it already has, and the timer
// starts all the same.
void MainWindow::Event_Open() {
  GameField& board = *theGameField_;
  board.SetGameBonus(theGameBonus_);

  Appl* app = App();
  std::shared_ptr<ApplPreferences> prefs = app != nullptr ? app->ItsPrefs : nullptr;
  if (prefs) {
    prefs->DefaultData(SettingsDefaults);
    // Only the exact text "1" turns the judgement on; any other stored text counts as off.
    // _GameMenuTestLevel_Action writes "1" or "0" to the same place.
    board.SetTestLevel(prefs->GetPartData(SettingsPosition::TestLevel, 1) == "1" ? 1 : 0);
    // A group without a file would only overwrite the player's own choice.
    if (board.TestBackPictureName(IntrusiveGroup) && BackPicture::GetGroupFileCount(IntrusiveGroup) > 0) {
      board.SetBackPictureName(IntrusiveGroup);
      // Stored as well as applied, so the name takes the place of the background recorded in the
      // settings.
      prefs->SetTailData(IntrusiveGroup, SettingsPosition::BackPictureName);
    } else {
      board.SetBackPictureName(prefs->GetTailData(SettingsPosition::BackPictureName));
    }
  }

  gameHeltz_->Setup(TimerPeriod, TickInterval);
  gameHeltz_->TimerStart();
}

// False means that the close may go on.
bool MainWindow::Event_CancelClose(bool appQuitting) {
  // Quitting closes every window itself.
  if (appQuitting) return false;
  if (WindowCount() >= 2) {
    // The windows are gathered before any is closed, so that a change to the window list cannot
    // make the index loop skip one.
    std::vector<Window*> others;
    for (int i = 0; i < WindowCount(); ++i) {
      if (WindowAt(i) != this) others.push_back(WindowAt(i));
    }
    // Closed windows are let go only once the event loop comes round.
    for (Window* other : others) other->Close();
  }
  return false;
}

bool MainWindow::_GameMenuStart_Action() {
  // The start button is disabled by the board's ButtonUpdate on the next tick.
  theGameField_->GameStart();
  return true;
}

bool MainWindow::_GameMenuCustom_Action() {
  // The dialog is given this window's board to work on. The menu item is enabled only while that
  // board is ready.
  CustomDialog(*theGameField_)->ShowModal();
  return true;
}

bool MainWindow::_GameMenuPicture_Action() {
  PictureDialog(*theGameField_)->ShowModal();
  return true;
}

bool MainWindow::_GameMenuTestLevel_Action() {
  GameField& board = *theGameField_;
  // A level of 0 becomes 1, and any level from 1 up becomes 0.
  const bool on = board.RefTestLevel() < 1;
  board.SetTestLevel(on ? 1 : 0);
  Appl* app = App();
  // Changes the store in memory; GameAppl::Event_Close writes it out. The board has already
  // switched, so without a store the choice still holds for this run.
  if (app != nullptr && app->ItsPrefs) app->ItsPrefs->SetPartData(on ? "1" : "0", SettingsPosition::TestLevel);
  return true;
}

std::shared_ptr<class MainWindow> MainWindow() { return WindowInstance<class MainWindow>(); }
