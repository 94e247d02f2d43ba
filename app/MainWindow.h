#pragma once
// The main window: the board, the points gauge in its sunken frame, the
// start button and the main-loop timer. It wires them together, runs the
// tick, keeps the start button and the Game menu in step with the board and
// applies the look-ahead and background settings when it opens. Its state
// lives in its controls, the application object and the settings.
#include <cstdint>
#include <memory>

#include "platform/Window.h"

class AppleMenuItem;
class GameBonus;
class GameField;
class MenuItem;
class PeriodicTimer;
class PictureButton;
class QuitMenuItem;
class Rectangle;

class MainWindow : public Window {
 public:
  // Lays the window out, makes its controls and binds its menu handlers;
  // the Open events follow when the window is opened.
  MainWindow();
  ~MainWindow() override;

  // Construction steps.
  virtual void Layout();
  virtual void CreateControls();
  virtual void _CreateControls0();

  // The controls.
  virtual std::shared_ptr<GameField> TheGameField();
  virtual std::shared_ptr<PeriodicTimer> GameHeltz();
  virtual std::shared_ptr<class Rectangle> Rectangle1();
  virtual std::shared_ptr<GameBonus> TheGameBonus();
  virtual std::shared_ptr<PictureButton> TheStartButton();

  // Control handlers.
  virtual void TheGameField_ButtonUpdate(GameField& board);
  virtual void TheGameField_Created(GameField& board);
  // The tick: the board's step, the gauge's, the repaint, the sounds.
  virtual void GameHeltz_PeriodicAction(PeriodicTimer& timer, int32_t loadRate);
  virtual void TheGameBonus_Created(GameBonus& gauge);
  virtual void TheStartButton_SetUp(PictureButton& button);
  virtual void TheStartButton_Action(PictureButton& button);

  // The items of the window's menu bar, by name (nullptr when missing).
  virtual std::shared_ptr<MenuItem> UntitledMenu0();
  virtual std::shared_ptr<MenuItem> HelpApp();
  virtual std::shared_ptr<AppleMenuItem> AppleAbout();
  virtual std::shared_ptr<MenuItem> UntitledMenu1();
  virtual std::shared_ptr<MenuItem> GameMenuSound();
  virtual std::shared_ptr<MenuItem> GameMenuSoundVol(int index);
  virtual std::shared_ptr<MenuItem> UntitledMenu2();
  virtual std::shared_ptr<MenuItem> GameMenuPicture();
  virtual std::shared_ptr<MenuItem> UntitledSeparator();
  virtual std::shared_ptr<MenuItem> GameMenuCustom();
  virtual std::shared_ptr<MenuItem> GameMenuTestLevel();
  virtual std::shared_ptr<MenuItem> UntitledMenu3();
  virtual std::shared_ptr<MenuItem> GameMenuStart();
  virtual std::shared_ptr<MenuItem> UntitledMenu4();
  virtual std::shared_ptr<MenuItem> EditClear();
  virtual std::shared_ptr<MenuItem> EditPaste();
  virtual std::shared_ptr<MenuItem> EditCopy();
  virtual std::shared_ptr<MenuItem> EditCut();
  virtual std::shared_ptr<MenuItem> UntitledMenu5();
  virtual std::shared_ptr<MenuItem> EditUndo();
  virtual std::shared_ptr<MenuItem> UntitledMenu6();
  virtual std::shared_ptr<QuitMenuItem> FileQuit();
  virtual std::shared_ptr<MenuItem> UntitledMenu7();
  virtual std::shared_ptr<MenuItem> FileClose();

  // Binds the Game menu's Start, look-ahead, Background and Picture
  // conversion handlers on window (this window).
  virtual void AddMenuHandlers(Window& window);
  // The four Game items are enabled only while the board is ready; the
  // look-ahead item is checked while the judgement is on.
  void Event_EnableMenuItems() override;
  // Links the gauge, applies the settings and starts the tick.
  void Event_Open() override;
  // Closing other than by quitting closes every other window first; the
  // main window never refuses.
  bool Event_CancelClose(bool appQuitting) override;
  virtual bool _GameMenuStart_Action();
  virtual bool _GameMenuCustom_Action();
  virtual bool _GameMenuPicture_Action();
  virtual bool _GameMenuTestLevel_Action();

 private:
  std::shared_ptr<MenuItem> Item(const char* name);

  std::shared_ptr<GameField> theGameField_;
  std::shared_ptr<PeriodicTimer> gameHeltz_;
  std::shared_ptr<class Rectangle> rectangle1_;
  std::shared_ptr<GameBonus> theGameBonus_;
  std::shared_ptr<PictureButton> theStartButton_;
};

// The open main window, or a new one, made and opened. (The function hides
// the class's name where both are seen: the class is `class MainWindow`
// there.)
std::shared_ptr<class MainWindow> MainWindow();
