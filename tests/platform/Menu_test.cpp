/*
 * Drives the menu model through the Qt widgets that show it, by opening menus, triggering actions
 * and sending keys, and checks what reaches the application and the windows. MenuApp and
 * MenuWindow write to one shared log, which a test clears, fills by its actions and compares, so
 * the order of calls is pinned as well as their content. Menu texts find the Qt actions, item
 * names find the model's items. Items are enabled by an update, so a test runs one before it
 * triggers an action that depends on it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/Menu.h"
#include "platform/TestSeams.h"
#include "platform/Window.h"
#include "platform/internal/WidgetImpl.h"
#include "tests/platform/LoopSupport.h"

namespace {

using Log = std::vector<std::string>;

// All fields are set before Append, so the parent receives a finished item. Returning the item
// lets a submenu be filled through the same function. An index of -1 is for items outside an
// indexed group.
std::shared_ptr<MenuItem> Add(MenuItem& parent, std::shared_ptr<MenuItem> item, const std::string& name,
                              const std::string& text, const std::string& shortcut = "",
                              bool autoEnable = true, int index = -1) {
  item->Name = name;
  item->Text = text;
  item->KeyboardShortcut = shortcut;
  item->AutoEnable = autoEnable;
  item->Index = index;
  parent.Append(item);
  return item;
}

std::shared_ptr<MenuItem> Add(MenuItem& parent, const std::string& name, const std::string& text,
                              const std::string& shortcut = "", bool autoEnable = true,
                              int index = -1) {
  return Add(parent, std::make_shared<MenuItem>(), name, text, shortcut, autoEnable, index);
}

// A small bar shaped like the game's: File, Game with a submenu of an
// indexed group, Edit.
std::shared_ptr<MenuBar> MakeBar() {
  auto bar = std::make_shared<MenuBar>();
  auto file = Add(*bar, "FileMenu", "ファイル");
  // With AutoEnable false the item is off after an update unless the application or the front
  // window turns it on.
  Add(*file, "FileClose", "閉じる", "Cmd+W", false);
  Add(*file, "FileSeparator", "-");
  Add(*file, std::make_shared<QuitMenuItem>(), "FileQuit", "終了", "Cmd+Q");
  auto game = Add(*bar, "GameMenu", "ゲーム");
  Add(*game, "GameMenuStart", "開始", "Cmd+T", false);
  auto sound = Add(*game, "GameMenuSound", "効果音");
  // The three share a name and differ by index, so one handler serves them all. Their texts ■0 to
  // ■2 keep them apart for ActionFor.
  for (int i = 0; i < 3; ++i) Add(*sound, "GameMenuSoundVol", "■" + std::to_string(i), "", false, i);
  auto edit = Add(*bar, "EditMenu", "編集");
  Add(*edit, "EditCopy", "コピー", "Cmd+C", false);
  return bar;
}

class MenuApp : public Application {
 public:
  MenuApp(Log& log, std::shared_ptr<class MenuBar> bar) : log(log), bar(bar) {
    SetMenuBar(bar);
    // The handlers write this->log because the constructor's parameter hides the member and is not
    // captured.
    AddMenuHandler("GameMenuSoundVol", [this](int index) {
      this->log.push_back("app volume " + std::to_string(index));
      return true;
    });
    AddMenuHandler("FileClose", [this] {
      this->log.push_back("app file-close");
      return true;
    });
  }
  void Event_EnableMenuItems() override {
    // What the update left before the handlers: AutoEnable decides.
    log.push_back(std::string("app enable; start ") + (bar->FindItem("GameMenuStart")->Enabled ? "on" : "off"));
    for (int i = 0; i < 3; ++i) {
      auto item = bar->FindItem("GameMenuSoundVol", i);
      // With volume 1, items 0 and 2 are enabled and item 1 is only checked. It stays off because
      // the update has already reset it.
      item->Checked = i == volume;
      if (i != volume) item->Enabled = true;
    }
  }
  void Event_Close() override { log.push_back("app close"); }
  Log& log;
  std::shared_ptr<class MenuBar> bar;
  int volume = 1;
};

class MenuWindow : public Window {
 public:
  MenuWindow(Log& log, std::string name, std::string owns)
      : log(log), name(std::move(name)), owns(std::move(owns)) {
    SetSize(200, 150);
  }
  void Event_EnableMenuItems() override {
    log.push_back(name + " enable");
    // With ready false the item keeps the state the reset gave it. Otherwise owns must name an
    // item of the bar whenever an update runs, since the result is used directly.
    if (ready) MenuBar()->FindItem(owns)->Enabled = true;
  }
  bool Event_CancelClose(bool appQuitting) override {
    log.push_back(name + (appQuitting ? " cancel-close quitting" : " cancel-close"));
    return false;
  }
  void Event_Close() override { log.push_back(name + " close"); }
  Log& log;
  std::string name;
  std::string owns;  // the item this window enables
  bool ready = true;
};

// Each document window has its own Qt actions for the shared model, so the search starts at that
// window's widget and takes in submenus. The whole text must match, and null means none did; texts
// in MakeBar must stay distinct.
QAction* ActionFor(Window& window, const QString& text) {
  for (QAction* action : window.impl().widget->findChildren<QAction*>()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

QMenuBar* BarOf(Window& window) { return window.impl().widget->findChild<QMenuBar*>(); }

class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    main->AddMenuHandler("GameMenuStart", [this] {
      log.push_back("main start");
      return true;
    });
    help->AddMenuHandler("FileClose", [this] {
      log.push_back("help file-close");
      help->Close();
      return false;  // must not fall through to anything that closes the main window
    });
    main->Open();
  }
  void TearDown() override {
    if (help->IsOpen()) help->Close();
    if (main->IsOpen()) main->Close();
  }
  // Qt delivers a window's shortcuts only while it is active, so key tests call this first. A
  // failed assertion leaves this helper, not the test.
  void Activate(Window& window) {
    window.Show();
    ASSERT_TRUE(ActivateWindow(window.impl().widget.get()));
  }

  // Declaration order matters: app and the windows hold references to log, and the application is
  // registered before the windows are made. Destruction runs in reverse, so log outlives them.
  Log log;
  std::shared_ptr<MenuBar> bar = MakeBar();
  MenuApp app{log, bar};
  ScopedApplication registered{&app};
  std::shared_ptr<MenuWindow> main = std::make_shared<MenuWindow>(log, "main", "GameMenuStart");
  std::shared_ptr<MenuWindow> help = std::make_shared<MenuWindow>(log, "help", "FileClose");
};

TEST(MenuItem, FindsItemsByNameAndByNameAndIndexAcrossMenus) {
  auto bar = MakeBar();
  EXPECT_EQ(bar->Count(), 3);
  EXPECT_EQ(bar->Item(3), nullptr);
  EXPECT_EQ(bar->Item(-1), nullptr);
  auto second = bar->FindItem("GameMenuSoundVol", 2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Text, "■2");
  EXPECT_EQ(bar->FindItem("GameMenuSoundVol")->Index, 0);  // the first in menu order
  EXPECT_EQ(bar->FindItem("GameMenuSoundVol", 3), nullptr);
  EXPECT_EQ(bar->FindItem("Nothing"), nullptr);
  EXPECT_TRUE(bar->FindItem("FileSeparator")->IsSeparator());
  EXPECT_EQ(bar->FindItem("GameMenu")->FindItem("GameMenuSound")->Count(), 3);
}

TEST_F(Menus, DocumentWindowsShowTheOneBarAboveTheirContentAndDialogsNone) {
  help->Open();
  MenuWindow dialog(log, "dialog", "");
  dialog.SetFrame(Window::FrameModalDialog);
  dialog.Open();
  for (MenuWindow* window : {main.get(), help.get()}) {
    QMenuBar* qbar = BarOf(*window);
    ASSERT_NE(qbar, nullptr);
    QStringList titles;
    for (QAction* action : qbar->actions()) titles << action->text();
    EXPECT_EQ(titles, (QStringList{"ファイル", "ゲーム", "編集"}));
    EXPECT_EQ(window->impl().content->size(), QSize(200, 150));
    // The bar adds to the window's height and takes nothing from the content, whose 150 pixels
    // begin just below it.
    EXPECT_EQ(window->impl().widget->height(), qbar->height() + 150);
    EXPECT_EQ(window->impl().content->y(), qbar->height());
  }
  EXPECT_EQ(BarOf(dialog), nullptr);
  EXPECT_EQ(dialog.impl().widget->size(), QSize(200, 150));
  // TearDown knows only main and help, so this local window is closed here.
  dialog.Close();
}

TEST_F(Menus, AnUpdateResetsTheItemsThenAsksTheApplicationThenTheFrontWindow) {
  help->Open();
  main->Show();  // main in front
  log.clear();
  QMenu* game = ActionFor(*main, "ゲーム")->menu();
  // popup returns at once, so no event loop is needed: showing the menu runs the update, and
  // hiding it leaves the actions as updated.
  game->popup(QPoint(0, 0));
  game->hide();
  EXPECT_EQ(log, (Log{"app enable; start off", "main enable"}));
  EXPECT_TRUE(ActionFor(*main, "開始")->isEnabled());
  // Close belongs to the help window, which is not in front, and nobody enables Copy, so both stay
  // off. The sound submenu has AutoEnable on and needs no one.
  EXPECT_FALSE(ActionFor(*main, "閉じる")->isEnabled());
  EXPECT_FALSE(ActionFor(*main, "コピー")->isEnabled());
  EXPECT_TRUE(ActionFor(*main, "効果音")->isEnabled());
  // The volume items: the current one checked and left disabled.
  EXPECT_TRUE(ActionFor(*main, "■1")->isChecked());
  EXPECT_FALSE(ActionFor(*main, "■1")->isEnabled());
  EXPECT_FALSE(ActionFor(*main, "■0")->isChecked());
  EXPECT_TRUE(ActionFor(*main, "■0")->isEnabled());
  // Every window's bar shows the same model.
  EXPECT_TRUE(ActionFor(*help, "開始")->isEnabled());

  // Opening a menu of the other window makes it the frontmost one.
  log.clear();
  QMenu* file = ActionFor(*help, "ファイル")->menu();
  file->popup(QPoint(0, 0));
  file->hide();
  EXPECT_EQ(log, (Log{"app enable; start off", "help enable"}));
  EXPECT_EQ(FrontWindow(), help.get());
  EXPECT_TRUE(ActionFor(*help, "閉じる")->isEnabled());
  // Start was on after the previous update; the reset turned it off, and main, now behind, was not
  // asked.
  EXPECT_FALSE(ActionFor(*help, "開始")->isEnabled());
}

TEST_F(Menus, ASeparatorIsABareLineWithoutItsMarkingText) {
  QMenu* file = ActionFor(*main, "ファイル")->menu();
  file->popup(QPoint(0, 0));  // an update syncs the texts again
  file->hide();
  const QList<QAction*> actions = file->actions();
  ASSERT_EQ(actions.size(), 3);
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_EQ(actions[1]->text(), QString());
  EXPECT_EQ(actions[2]->text(), QString::fromUtf8("終了"));
  EXPECT_EQ(bar->FindItem("FileSeparator")->Text, "-");
}

TEST_F(Menus, ShortcutsAreCtrlAndWorkExactlyWhileTheirItemIsEnabled) {
  EXPECT_EQ(ActionFor(*main, "閉じる")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
  EXPECT_EQ(ActionFor(*main, "開始")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
  Activate(*main);
  QWidget* content = main->impl().content;
  log.clear();
  // A key press runs an update first and only then depends on the item being enabled, so the three
  // presses log three updates but a single start.
  QTest::keyClick(content, Qt::Key_T, Qt::ControlModifier);
  main->ready = false;  // the update leaves Start disabled
  QTest::keyClick(content, Qt::Key_T, Qt::ControlModifier);
  // Close is nobody's while the main window is in front.
  QTest::keyClick(content, Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(log, (Log{"app enable; start off", "main enable", "main start",
                      "app enable; start off", "main enable",
                      "app enable; start off", "main enable"}));
  EXPECT_TRUE(main->IsOpen());

  // The Help window enables Close and takes Cmd+W; its handler's false
  // hands the choice to the application's, and closes nothing else.
  help->Open();
  Activate(*help);
  log.clear();
  QTest::keyClick(help->impl().content, Qt::Key_W, Qt::ControlModifier);
  // The handler logs first, its call to Close adds the two close lines, and the application's
  // handler runs only after it has returned false.
  EXPECT_EQ(log, (Log{"app enable; start off", "help enable", "help file-close",
                      "help cancel-close", "help close", "app file-close"}));
  EXPECT_FALSE(help->IsOpen());
  EXPECT_TRUE(main->IsOpen());
}

TEST_F(Menus, AShortcutWorksWhileAReadOnlyTextHasTheFocus) {
  TextArea text(help.get());
  text.SetBounds(6, 23, 188, 120);
  text.SetReadOnly(true);
  text.SetText("目的");
  help->Open();
  Activate(*help);
  text.SetFocus();
  ASSERT_TRUE(text.HasFocus());
  log.clear();
  // The key goes to the text's own widget, so the shortcut has to get past the focused control.
  // Log entries 0 and 1 are the update, which makes entry 2 the handler.
  QTest::keyClick(text.impl().widget, Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(help->IsOpen());
  EXPECT_EQ(log.at(2), "help file-close");
}

TEST_F(Menus, TheFrontWindowsHandlerComesFirstThenTheApplicationsWithTheIndex) {
  Activate(*main);
  // Items are chosen after an update, as the player would.
  QMenu* game = ActionFor(*main, "ゲーム")->menu();
  game->popup(QPoint(0, 0));
  game->hide();
  log.clear();
  // trigger runs no update of its own, as the log shows, and does nothing on a disabled action.
  // Item 1 is the current volume and so is off.
  ActionFor(*main, "開始")->trigger();
  ActionFor(*main, "■2")->trigger();  // the window has no volume handler
  ActionFor(*main, "■1")->trigger();  // disabled: nothing
  EXPECT_EQ(log, (Log{"main start", "app volume 2"}));
}

TEST_F(Menus, TheQuitItemQuitsTheApplication) {
  help->Open();
  log.clear();
  // Chosen in the main window's bar, which brings it to the front.
  RunGuarded(app, [&] { ActionFor(*main, "終了")->trigger(); });
  // Both windows are asked before either closes, the front one first, and the application's own
  // close comes last.
  EXPECT_EQ(log, (Log{"main cancel-close quitting", "help cancel-close quitting", "main close",
                      "help close", "app close"}));
}

}  // namespace
