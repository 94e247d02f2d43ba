/*
 * Opens real windows and checks the order of their events, their place in front-to-back order,
 * modal loops, input and lifetime. Windows and canvases write each event as text into a shared
 * Log, and most tests compare the whole log, so a missing, extra or misplaced event shows up.
 * Where a call blocks, timers set beforehand act from inside its loop and a HangGuard is in scope.
 * The list of open windows belongs to the process, so the tests close their windows before they
 * end.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Menu.h"
#include "platform/TestSeams.h"
#include "platform/Window.h"
#include "platform/internal/WidgetImpl.h"
#include "tests/platform/LoopSupport.h"
#include "tests/platform/SeenFront.h"

namespace {

using Log = std::vector<std::string>;

class Probe : public Canvas {
 public:
  Probe(Window* window, Log& log, std::string name)
      : Canvas(window), log_(log), name_(std::move(name)) {}
  void Event_Open() override { log_.push_back(name_ + " open"); }
  // Returning false declines the press, which lets it go on to the window behind the canvas.
  bool Event_MouseDown(int x, int y) override {
    log_.push_back(name_ + " down " + std::to_string(x) + "," + std::to_string(y));
    return false;
  }

 private:
  Log& log_;
  std::string name_;
};

// The order of the members matters: log and name must exist before the two canvases that are built
// from them. The canvases are opened in the order they are declared, and they are destroyed before
// the Window base.
class LogWindow : public Window {
 public:
  LogWindow(Log& log, std::string name) : log(log), name(std::move(name)) { SetSize(120, 80); }
  void Event_Open() override {
    log.push_back(name + " open");
    if (onOpen) onOpen(*this);
  }
  void Event_Close() override { log.push_back(name + " close"); }
  bool Event_KeyDown(const std::string& key) override {
    log.push_back(name + " key " + key);
    return true;
  }
  bool Event_MouseDown(int x, int y) override {
    log.push_back(name + " down " + std::to_string(x) + "," + std::to_string(y));
    return true;
  }

  Log& log;
  std::string name;
  std::function<void(LogWindow&)> onOpen;
  Probe first{this, log, name + ".a"};
  Probe second{this, log, name + ".b"};
};

// WindowInstance builds a Single without arguments, so its log cannot be handed in and lives here.
Log singleLog;
// A window class with a single-instance accessor.
class Single : public LogWindow {
 public:
  Single() : LogWindow(singleLog, "single") {}
};

QWidget* Widget(Window& window) { return window.impl().widget.get(); }

// Counts how often a widget is shown.
struct ShowCounter : QObject {
  int shows = 0;
  bool eventFilter(QObject* watched, QEvent* event) override {
    (void)watched;
    if (event->type() == QEvent::Show) ++shows;
    // False passes the event on, so counting does not change what the widget does.
    return false;
  }
};

TEST(Window, NewWindowRunsEveryOpenBeforeItReturns) {
  Log log;
  auto window = NewWindow<LogWindow>(log, "w");
  EXPECT_EQ(log, (Log{"w.a open", "w.b open", "w open"}));
  EXPECT_TRUE(window->IsOpen());
  EXPECT_TRUE(Widget(*window)->isVisible());
  EXPECT_EQ(FrontWindow(), window.get());
  // Left open, this window would still be counted by later tests, one of which expects a count of
  // 0.
  window->Close();
}

TEST(Window, AClosedWindowIsGoneAtOnceAndNeverReused) {
  auto first = WindowInstance<Single>();
  EXPECT_EQ(WindowInstance<Single>(), first);
  std::weak_ptr<Single> weak = first;

  first->Close();
  EXPECT_FALSE(first->IsOpen());
  EXPECT_EQ(WindowCount(), 0);
  EXPECT_EQ(FindWindow<Single>(), nullptr);
  auto second = WindowInstance<Single>();
  EXPECT_NE(second, first);
  // Showing a closed window must not bring it back, even while someone still holds it.
  first->Show();
  EXPECT_FALSE(first->IsOpen());
  EXPECT_FALSE(Widget(*first)->isVisible());

  // Held until the event loop comes round: the close may have come from one
  // of the window's own handlers.
  first.reset();
  EXPECT_FALSE(weak.expired());
  // Delivers the deferred deletions without running a loop, and with them goes the last hold on
  // the window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(weak.expired());
  second->Close();
}

TEST(Window, AClosedWindowOutlivesTheHandlerThatClosedItAndTheLoopsItRan) {
  Log log;
  std::weak_ptr<LogWindow> weak = NewWindow<LogWindow>(log, "w");
  // Starts with the value that fails, so the check below also proves that the handler ran.
  bool goneInHandler = true;
  QEventLoop loop;
  QTimer::singleShot(0, [&] {
    weak.lock()->Close();
    // The handler goes on into a loop of its own, as a message box or a
    // file dialog does; the window's widgets are still on its stack.
    QEventLoop nested;
    // Queued, because a quit called before exec() would have no effect and the nested loop would
    // never end.
    QMetaObject::invokeMethod(&nested, &QEventLoop::quit, Qt::QueuedConnection);
    nested.exec();
    goneInHandler = weak.expired();
    // Queued as well, so the outer loop still goes through events posted earlier, the release of
    // the window among them, before it ends.
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  {
    HangGuard guard;
    loop.exec();
  }
  EXPECT_FALSE(goneInHandler);
  // Back in the loop that ran the handler, it goes.
  EXPECT_TRUE(weak.expired());
}

TEST(Window, AWindowThatClosesInItsOpenIsNeverSeen) {
  Log log;
  auto window = std::make_shared<LogWindow>(log, "w");
  ShowCounter counter;
  // In place before the window opens, so even a brief show is counted. A look at the visibility
  // afterwards would miss it.
  Widget(*window)->installEventFilter(&counter);
  window->onOpen = [](LogWindow& self) { self.Close(); };
  window->ShowModal();  // returns at once
  EXPECT_EQ(counter.shows, 0);
  EXPECT_FALSE(window->IsOpen());
  EXPECT_EQ(log, (Log{"w.a open", "w.b open", "w open", "w close"}));
}

TEST(Window, ShowModalHoldsUntilTheWindowClosesAndShowsItOnlyWhenVisible) {
  Log log;
  auto dialog = std::make_shared<LogWindow>(log, "dialog");
  dialog->SetFrame(Window::FrameModalDialog);
  dialog->SetVisible(false);
  bool seenEarly = true, seenLater = false, modal = false;
  bool shownEarly = true, shownLater = false;
  // Set up before ShowModal, which does not return until the window is closed; both timers fire
  // inside its loop. At 30 ms the dialog is still unseen and is made visible, at 60 ms it is seen
  // and modal and gets closed.
  QTimer::singleShot(30, [&] {
    seenEarly = Widget(*dialog)->isVisible();
    shownEarly = dialog->IsShown();
    dialog->SetVisible(true);
  });
  QTimer::singleShot(60, [&] {
    seenLater = Widget(*dialog)->isVisible();
    shownLater = dialog->IsShown();
    modal = QApplication::activeModalWidget() == Widget(*dialog);
    dialog->Close();
  });
  {
    HangGuard guard;
    dialog->ShowModal();
  }
  EXPECT_FALSE(seenEarly);
  EXPECT_TRUE(seenLater);
  EXPECT_EQ(shownEarly, seenEarly);
  EXPECT_EQ(shownLater, seenLater);
  EXPECT_TRUE(modal);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_FALSE(Widget(*dialog)->isVisible());
  EXPECT_FALSE(dialog->IsShown());
}

class StartApp : public Application {
 public:
  explicit StartApp(Log& log) : log(log) {}
  void Event_Open() override {
    log.push_back("app open");
    // Made during the application's Open: it waits as well.
    late = NewWindow<LogWindow>(log, "late");
  }
  void Event_Close() override { log.push_back("app close"); }
  Log& log;
  std::shared_ptr<LogWindow> late;
};

TEST(Window, StartUpWindowsOpenWhenTheRunStartsAfterTheApplicationsOpen) {
  Log log;
  ScopedApplication unregistered(nullptr);
  StartApp app(log);
  std::shared_ptr<LogWindow> main;
  bool shownDuringStartUp = true;
  int code = -1;
  {
    HangGuard guard;
    // The function passed in runs first and its windows only wait. Then comes the application's
    // Open, then the opens of main and late in the order they were made. Quit closes late before
    // main, and the application comes last.
    code = PlatformMain([&] {
      Application::Register(&app);
      main = NewWindow<LogWindow>(log, "main");
      shownDuringStartUp = Widget(*main)->isVisible();
      // A waiting window already counts as open although its widget is not visible yet.
      EXPECT_TRUE(main->IsOpen());
      log.push_back("start-up end");
      // Cannot fire before the event loop runs, and by then main has been opened and shown.
      QTimer::singleShot(0, [&] {
        EXPECT_TRUE(Widget(*main)->isVisible());
        app.Quit();
      });
      return 0;
    });
  }
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(shownDuringStartUp);
  EXPECT_EQ(log, (Log{"start-up end", "app open", "main.a open", "main.b open", "main open",
                      "late.a open", "late.b open", "late open", "late close", "main close",
                      "app close"}));
}

TEST(Window, AFailedStartUpRunsNothing) {
  ScopedApplication unregistered(nullptr);
  Log log;
  StartApp app(log);
  // A result other than 0 comes back as the exit code, and neither the application's Open nor its
  // Close is run.
  EXPECT_EQ(PlatformMain([&] {
              Application::Register(&app);
              return 3;
            }),
            3);
  EXPECT_TRUE(log.empty());
}

TEST(Window, OpenWindowsAreListedFrontToBack) {
  Log log;
  auto a = NewWindow<LogWindow>(log, "a");
  auto b = NewWindow<LogWindow>(log, "b");
  EXPECT_EQ(WindowCount(), 2);
  // Index 0 is the front, which a new window takes. With two windows open, 2 and -1 are out of
  // range and give null instead of failing.
  EXPECT_EQ(WindowAt(0), b.get());
  EXPECT_EQ(WindowAt(1), a.get());
  EXPECT_EQ(WindowAt(2), nullptr);
  EXPECT_EQ(WindowAt(-1), nullptr);
  a->Show();  // to the front
  EXPECT_EQ(FrontWindow(), a.get());
  a->Close();
  EXPECT_EQ(WindowCount(), 1);
  EXPECT_EQ(FrontWindow(), b.get());
  b->Close();
  EXPECT_EQ(FrontWindow(), nullptr);
}

// Half the size added to the corner: a width of 200 from 0 gives 100, where QRect::center() gives
// 99 because its right edge is the last pixel inside.
QPoint Centre(const QRect& r) { return r.topLeft() + QPoint(r.width() / 2, r.height() / 2); }

TEST(Window, FixedContentFramesPlacementsAndBackColour) {
  Log log;
  auto main = std::make_shared<LogWindow>(log, "main");
  main->SetSize(470, 410);
  main->SetTitle("ぴよぷく");
  main->SetHasBackColor(true);
  main->SetBackColor(RGB(0x99, 0x99, 0x99));
  main->SetMaximizeButton(false);
  main->SetPlacement(Window::PlacementMainScreen);
  main->Open();
  QWidget* top = Widget(*main);
  QWidget* content = main->impl().content;
  EXPECT_EQ(content->size(), QSize(470, 410));
  // Equal minimum and maximum sizes mean that the user cannot resize the window.
  EXPECT_EQ(top->minimumSize(), top->maximumSize());
  EXPECT_EQ(top->windowTitle(), QString::fromUtf8("ぴよぷく"));
  EXPECT_TRUE(top->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(top->windowFlags() & Qt::WindowMaximizeButtonHint);
  const QPoint screenCentre = Centre(QGuiApplication::primaryScreen()->availableGeometry());
  // Two pixels of slack take up the rounding when odd sizes are halved.
  EXPECT_LE((Centre(top->frameGeometry()) - screenCentre).manhattanLength(), 2);
  const QImage shot = content->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(400, 300)), QColor(0x99, 0x99, 0x99));

  auto about = std::make_shared<LogWindow>(log, "about");
  about->SetSize(200, 80);
  about->SetFrame(Window::FrameModalDialog);
  about->SetPlacement(Window::PlacementParent);
  about->SetCloseButton(false);
  about->Open();
  QWidget* dialog = Widget(*about);
  // The mask takes the window type out of the flags; compared whole, the button hints would get in
  // the way.
  EXPECT_EQ(dialog->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(dialog->isModal());  // whenever it is seen
  EXPECT_FALSE(top->isModal());
  EXPECT_EQ(about->impl().content->size(), QSize(200, 80));
  EXPECT_LE((Centre(dialog->frameGeometry()) - Centre(top->frameGeometry())).manhattanLength(), 2);
  about->Close();
  main->Close();
}

TEST(Window, DialogsOpenCentredOverTheWindowInFrontThatIsSeenAndWhollyOnTheScreen) {
  MainBehindUnseen windows;
  ASSERT_EQ(FrontWindow(), windows.unseen.get());
  // Opened in front of a window that is not seen, as the chooser could be.
  auto dialog = std::make_shared<Window>();
  dialog->SetSize(430, 250);
  dialog->SetFrame(Window::FrameModalDialog);
  dialog->Open();
  // The front window has no visible place to centre on, so the dialog goes over main, the one that
  // is seen.
  EXPECT_TRUE(CentredOver(Widget(*dialog)->frameGeometry(), windows.MainFrame()));
  dialog->Close();
  // The unseen one, once it shows itself.
  windows.unseen->SetVisible(true);
  EXPECT_TRUE(CentredOver(Widget(*windows.unseen)->frameGeometry(), windows.MainFrame()));
  windows.unseen->Close();

  // Over a window that lies partly off the screen: moved onto it.
  const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
  // Leaves about 100 by 50 pixels of main's corner on the screen. Centring alone could put a
  // dialog outside, so the check asks for its whole frame to be inside.
  windows.MainWidget()->move(avail.right() - 100, avail.bottom() - 50);
  auto edge = std::make_shared<Window>();
  edge->SetSize(200, 80);
  edge->SetFrame(Window::FrameModalDialog);
  edge->SetPlacement(Window::PlacementParent);
  edge->Open();
  EXPECT_TRUE(avail.contains(Widget(*edge)->frameGeometry()));
  edge->Close();
}

// A window with a menu bar of one item, Start (Cmd+T), that logs its
// choices, the presses on its background and its keys.
struct MenuLogWindow : LogWindow {
  MenuLogWindow(Log& log, std::string name) : LogWindow(log, std::move(name)) {
    auto bar = std::make_shared<class MenuBar>();
    auto game = std::make_shared<MenuItem>();
    game->Name = "GameMenu";
    game->Text = "ゲーム";
    bar->Append(game);
    auto start = std::make_shared<MenuItem>();
    start->Name = "GameMenuStart";
    start->Text = "開始";
    start->KeyboardShortcut = "Cmd+T";
    game->Append(start);
    SetMenuBar(bar);
    // The handler is tied to the item's Name, not to its text. It reaches log and name through
    // this because the constructor's parameters hide the members and are gone by the time an item
    // is chosen.
    AddMenuHandler("GameMenuStart", [this] {
      this->log.push_back(this->name + " start");
      return true;
    });
  }
};

TEST(Window, WhileAWindowRunsItsModalLoopUnseenNoOtherWindowTakesInput) {
  Log log;
  auto main = std::make_shared<MenuLogWindow>(log, "main");
  main->Open();
  QWidget* top = Widget(*main);
  ASSERT_TRUE(ActivateWindow(top));
  auto* bar = top->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  const QPoint title = bar->actionGeometry(bar->actions().at(0)).center();
  QWidget* content = main->impl().content;
  bool menuOpened = false;
  // The player's clicks, keys, shortcut and menu: as the window system
  // delivers them, and as they are sent to the widgets themselves.
  auto play = [&] {
    // Events sent to the QWindow pass through the window system's side of Qt, while those sent to
    // a widget skip it, so input has to be held back on both routes. The presses use different
    // points, 50,60 and 20,30, so the log tells the routes apart.
    QWindow* handle = top->windowHandle();
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, content->mapTo(top, QPoint(50, 60)));
    QTest::keyClick(handle, Qt::Key_A);
    QTest::keyClick(handle, Qt::Key_T, Qt::ControlModifier);
    QTest::mouseClick(content, Qt::LeftButton, Qt::NoModifier, QPoint(20, 30));
    QTest::keyClick(content, Qt::Key_T, Qt::ControlModifier);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, title);
    QWidget* popup = QApplication::activePopupWidget();
    menuOpened = popup != nullptr;
    // An open popup would take the input that follows, so it is closed here.
    if (popup != nullptr) popup->close();
  };

  auto dialog = std::make_shared<LogWindow>(log, "dialog");
  dialog->SetFrame(Window::FrameModalDialog);
  dialog->SetVisible(false);
  // Opened ahead of ShowModal so that its open events can be cleared from the log; what is left
  // for the modal loop is the close alone.
  dialog->Open();
  log.clear();
  QTimer::singleShot(30, [&] {
    play();
    dialog->Close();
  });
  {
    HangGuard guard;
    dialog->ShowModal();
  }
  EXPECT_EQ(log, (Log{"dialog close"}));
  EXPECT_FALSE(menuOpened);

  // The same reach the window once the loop has ended.
  log.clear();
  ASSERT_TRUE(ActivateWindow(top));
  play();
  // "main start" appears twice because the shortcut is sent by both routes. The click on the menu
  // title opens the popup but chooses nothing, so it adds no line.
  EXPECT_EQ(log, (Log{"main down 50,60", "main key a", "main start", "main down 20,30", "main start"}));
  EXPECT_TRUE(menuOpened);
  main->Close();
}

TEST(Window, ShowModalOnAWindowInItsModalLoopReturnsAtOnce) {
  Log log;
  auto dialog = std::make_shared<LogWindow>(log, "dialog");
  dialog->SetFrame(Window::FrameModalDialog);
  dialog->SetVisible(false);
  bool innerReturned = false, returnedAtOnce = false, seen = true;
  QTimer::singleShot(20, [&] {
    dialog->ShowModal();
    innerReturned = true;
    seen = Widget(*dialog)->isVisible();
  });
  QTimer::singleShot(50, [&] {
    // Read at 50 ms, while the outer call is still running. Had the inner ShowModal started a loop
    // of its own, innerReturned would still be false here, and it would turn true only after the
    // close.
    returnedAtOnce = innerReturned;
    dialog->Close();
  });
  {
    HangGuard guard;
    dialog->ShowModal();
  }
  EXPECT_TRUE(returnedAtOnce);
  EXPECT_FALSE(seen);
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(log, (Log{"dialog.a open", "dialog.b open", "dialog open", "dialog close"}));
}

TEST(Window, KeysAndBackgroundPressesReachTheWindow) {
  Log log;
  auto window = NewWindow<LogWindow>(log, "w");
  // With the first canvas in this corner and the second hidden, the press at 50,60 meets bare
  // background.
  window->first.SetBounds(10, 10, 20, 20);
  window->second.SetVisible(false);
  log.clear();
  QWidget* content = window->impl().content;
  // Nothing has the focus: the keys reach the window.
  QTest::keyClick(content, Qt::Key_A);
  QTest::keyClick(content, Qt::Key_Left);
  QTest::keyClick(content, Qt::Key_Shift);  // a modifier alone is no key
  QTest::mouseClick(content, Qt::LeftButton, Qt::NoModifier, QPoint(50, 60));
  // A press on a control is the control's; one that a canvas declines
  // goes on to the window.
  QTest::mouseClick(window->first.impl().widget, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  // The left arrow arrives as the character 0x1c. The press at 5,5 is in the canvas's own
  // coordinates; once declined it reaches the window as 10 + 5 = 15 both ways.
  EXPECT_EQ(log, (Log{"w key a", "w key \x1c", "w down 50,60", "w.a down 5,5", "w down 15,15"}));
  window->Close();
}

TEST(Window, AControlIsShownOnlyWhileItsContainerIsShown) {
  Log log;
  auto window = NewWindow<LogWindow>(log, "w");
  Canvas& box = window->first;
  Canvas& inside = window->second;
  inside.SetBounds(3, 4, 5, 6);
  inside.SetEnabled(false);
  QWidget* widget = inside.impl().widget;
  EXPECT_EQ(widget->geometry(), QRect(3, 4, 5, 6));
  EXPECT_FALSE(widget->isEnabled());

  // From here on the box is the container, so hiding it must also hide this canvas.
  inside.SetParent(&box);
  box.SetVisible(false);
  EXPECT_FALSE(widget->isVisible());
  EXPECT_TRUE(inside.Visible());  // its own flag stays
  box.SetVisible(true);
  EXPECT_TRUE(widget->isVisible());
  inside.SetVisible(false);
  EXPECT_FALSE(widget->isVisible());
  window->Close();
}

TEST(Window, LateEventsReachNothingThatIsGone) {
  Log log;
  auto window = NewWindow<LogWindow>(log, "w");
  log.clear();
  // Made on the open window, each gets its Open from the event loop; one is
  // gone before that, the other loses its window first.
  { Probe gone(window.get(), log, "gone"); }
  // Owned by the test and not by the window, so it outlives the window and can be looked at
  // afterwards.
  auto orphan = std::make_unique<Probe>(window.get(), log, "orphan");
  window->Close();
  window.reset();
  // First the pending opens are delivered, then the deferred deletions that release the window.
  // Neither "gone open" nor "orphan open" may show up in the log.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(log, (Log{"w close"}));
  // The end of the window clears both pointers in the canvas it leaves behind, so nothing there
  // points at freed objects.
  EXPECT_EQ(orphan->ParentWindow(), nullptr);
  EXPECT_EQ(orphan->impl().widget, nullptr);
}

}  // namespace
