/*
 * Checks how an application starts, receives documents, shares its cursor and shuts down, along
 * with the random, clock and pointer helpers beside it. The application tests about events use
 * subclasses that append a line to one shared Log per event, and comparing the whole list proves
 * both that an event came and when. Documents enter by three routes: launch documents set in the
 * process, a helper program's command line, and simulated drops from DropFiles. Tests that need an
 * event loop run it under a guard and end it through Quit or AutoQuit, while the others call the
 * objects directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include <QCursor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/FolderItem.h"
#include "platform/MouseCursor.h"
#include "platform/TestSeams.h"
#include "platform/Utilities.h"
#include "platform/Window.h"
#include "platform/internal/WidgetImpl.h"
#include "tests/platform/LoopSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestFolder.h"

namespace {

TEST(Utilities, RndStaysInTheHalfOpenUnitInterval) {
  // Each starts at the opposite end, so the first draw replaces both.
  double lowest = 1.0, highest = 0.0;
  for (int i = 0; i < 100000; ++i) {
    const double r = Rnd();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  // Spread over the interval, not stuck at one end.
  EXPECT_LT(lowest, 0.01);
  EXPECT_GT(highest, 0.99);
}

TEST(Utilities, SeamsReplaceAndRestoreTheSources) {
  {
    // Both sources are fixed for this block alone, so the checks after it see the real ones again.
    ScopedRndSource rnd([] { return 0.25; });
    ScopedMicrosecondsSource clock([] { return 1234.0; });
    EXPECT_EQ(Rnd(), 0.25);
    EXPECT_EQ(Microseconds(), 1234.0);
  }
  bool varied = false;
  const double first = Rnd();
  // Two equal draws in a row are possible, so up to ten are compared with the first and a single
  // difference is enough.
  for (int i = 0; i < 10 && !varied; ++i) varied = Rnd() != first;
  EXPECT_TRUE(varied);
  const double a = Microseconds();
  const double b = Microseconds();
  // A reading above 1234 shows that the fixed clock is gone. The next check allows equality
  // because two reads can fall within the same tick.
  EXPECT_GT(a, 1234.0);
  EXPECT_LE(a, b);
}

TEST(Utilities, MouseDownFollowsTheButtonsAndItsSeam) {
  // Nothing is held in a headless run.
  EXPECT_FALSE(System::MouseDown());
  {
    // The seam stands in for a held button, which a headless run cannot produce.
    ScopedMouseDown held(true);
    EXPECT_TRUE(System::MouseDown());
  }
  EXPECT_FALSE(System::MouseDown());
}

TEST(Utilities, AScopedPointerLiesAtAControlsPointAndGoesBack) {
  const QPoint before = QCursor::pos();
  Window window;
  window.SetSize(100, 80);
  Canvas canvas(&window);
  canvas.SetBounds(20, 10, 40, 30);
  Canvas alone;
  alone.SetBounds(5, 6, 30, 20);
  {
    // The point is relative to the canvas, while MouseX and MouseY are relative to the window: 20
    // + 3 = 23 and 10 + 4 = 14.
    ScopedPointer pointer(canvas, 3, 4);
    EXPECT_EQ(canvas.MouseX(), 23);
    EXPECT_EQ(canvas.MouseY(), 14);
    // Points outside the 40 by 30 canvas are allowed: 20 - 2 = 18 and 10 + 50 = 60.
    pointer.MoveTo(-2, 50);
    EXPECT_EQ(canvas.MouseX(), 18);
    EXPECT_EQ(canvas.MouseY(), 60);
    // This control has no window, so its own Left and Top are subtracted to get back the point.
    // Locals die in reverse order, so this pointer is undone before the outer one.
    ScopedPointer second(alone, 7, 8);
    EXPECT_EQ(alone.MouseX() - alone.Left(), 7);
    EXPECT_EQ(alone.MouseY() - alone.Top(), 8);
  }
  EXPECT_EQ(QCursor::pos(), before);
}

TEST(Application, RegisterMakesTheCurrentObject) {
  Application app;
  Application::Register(&app);
  EXPECT_EQ(Application::Current(), &app);
  // The object is local to the test, so it is unregistered before it dies and no dangling pointer
  // stays current.
  Application::Register(nullptr);
  EXPECT_EQ(Application::Current(), nullptr);
}

TEST(Application, ResourceForkIsOneObject) {
  Application app;
  EXPECT_NE(app.ResourceFork(), nullptr);
  EXPECT_EQ(app.ResourceFork(), app.ResourceFork());
}

TEST(Application, CursorReplacementKeepsOneOverride) {
  Application app;
  auto a = std::make_shared<MouseCursor>(nullptr, 0, 0);
  auto b = std::make_shared<MouseCursor>(nullptr, 0, 0);
  app.SetMouseCursor(a);
  // Qt keeps override cursors on a stack. Replacing a with b, and then setting b again, must not
  // push further entries, or one restore would uncover an old cursor.
  app.SetMouseCursor(b);
  app.SetMouseCursor(b);
  EXPECT_EQ(app.MouseCursor(), b);
  EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
  // One restore must bring the normal cursor back: nothing stacked.
  app.SetMouseCursor(nullptr);
  EXPECT_EQ(app.MouseCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // Clearing with nothing set must be harmless too.
  app.SetMouseCursor(nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(Application, DestroyingTheObjectDropsItsCursor) {
  {
    Application app;
    // The override belongs to QGuiApplication, which outlives this object, so the destructor has
    // to take it back.
    app.SetMouseCursor(std::make_shared<MouseCursor>(nullptr, 0, 0));
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Holds the event lines in order of arrival. Applications and windows keep a reference to it, so
// it must be declared before them.
struct Log {
  std::vector<std::string> lines;
};

class LoggingApp : public Application {
 public:
  explicit LoggingApp(Log& log) : log_(log) {}
  void Event_Close() override { log_.lines.push_back("app close"); }
  void Event_OpenDocument(const std::shared_ptr<FolderItem>& item) override {
    log_.lines.push_back("document " + item->Name());
  }

 protected:
  Log& log_;
};

class LoggingWindow : public Window {
 public:
  LoggingWindow(Log& log, std::string name, bool refuse = false)
      : log_(log), name_(std::move(name)), refuse_(refuse) {}
  // Returning true refuses the close. The flag tells a quit of the whole application from the
  // closing of one window, and the log keeps the two apart.
  bool Event_CancelClose(bool appQuitting) override {
    log_.lines.push_back(name_ + (appQuitting ? " cancel-close quitting" : " cancel-close"));
    return refuse_;
  }
  void Event_Close() override { log_.lines.push_back(name_ + " close"); }

 protected:
  Log& log_;
  std::string name_;

 public:
  // Public so that a test can lift the refusal and then close the window.
  bool refuse_;
};

// Both also log their Open events.
class OpeningApp : public LoggingApp {
 public:
  using LoggingApp::LoggingApp;
  void Event_Open() override {
    // Logged before the callback runs, so whatever the callback causes comes later in the list.
    // The callback may be empty, and calling an empty std::function would throw.
    log_.lines.push_back("app open");
    if (onOpen) onOpen();
  }
  std::function<void()> onOpen;
};

// A drag of files from the file manager, dropped on the widget.
bool DropFiles(QWidget* widget, const QList<QUrl>& urls) {
  // The events hold a pointer to this data, and sendEvent returns only after delivery, so a local
  // object lives long enough.
  QMimeData data;
  data.setUrls(urls);
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &enter);
  // As in a real drag, a widget that declines the enter event gets no drop. False therefore means
  // refused, not that a drop went wrong.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &drop);
  return true;
}

class OpeningWindow : public LoggingWindow {
 public:
  using LoggingWindow::LoggingWindow;
  void Event_Open() override { log_.lines.push_back(name_ + " open"); }
};

TEST(Application, DocumentsComeAfterTheOpenEvents) {
  Log log;
  OpeningApp app(log);
  // No application is current at first; the setup callback registers it.
  ScopedApplication registered(nullptr);
  ScopedLaunchDocuments documents({"/tmp/one.png", "/tmp/two.jpg"});
  std::shared_ptr<OpeningWindow> main;
  // A drop that comes while the application opens waits for it.
  app.onOpen = [&] { DropFiles(main->impl().widget.get(), {QUrl::fromLocalFile("/tmp/early.png")}); };
  HangGuard guard;
  PlatformMain([&] {
    Application::Register(&app);
    main = NewWindow<OpeningWindow>(log, "main");
    // A zero timer fires from the running loop, so this drop comes after the opening is over. The
    // further 10 ms let its documents arrive before Quit.
    QTimer::singleShot(0, [&] {
      DropFiles(main->impl().widget.get(), {QUrl::fromLocalFile("/tmp/a.png"),
                                            QUrl("https://example.com/web.png"),
                                            QUrl::fromLocalFile("/tmp/b.bmp")});
      QTimer::singleShot(10, [&] { app.Quit(); });
    });
    return 0;
  });
  // Launch documents come first, then the drop made during opening, then the later one. The web
  // address leaves no line because it names no local file.
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"app open", "main open", "document one.png", "document two.jpg",
                                      "document early.png", "document a.png", "document b.bmp",
                                      "main cancel-close quitting", "main close", "app close"}));
}

// What the launch_documents helper is handed as documents when started with
// these arguments; each path as the application received it.
std::vector<std::string> DocumentsOfCommandLine(const std::vector<std::string>& arguments) {
  TestFolder folder;
  const std::string output = folder.Path() + "/documents";
  std::vector<std::string> command{std::string(PIYOPUKU_TEST_HELPERS_DIR) + "/launch_documents"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  ChildProcess helper(command, {}, output, "/dev/null");
  // Returned as a document so that a failed start shows up plainly in the comparison.
  if (!helper.Started()) return {"not started"};
  helper.Wait(std::chrono::milliseconds(20000));
  // Binary mode, since the names are compared byte for byte.
  std::ifstream in(output, std::ios::binary);
  const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> documents;
  // Each path ends in a NUL, a byte no path can contain. For "a\0b\0" the loop takes "a" at 0, "b"
  // at 2, then finds no NUL from 4 and stops; text without a closing NUL would be dropped.
  for (size_t start = 0, end; (end = out.find('\0', start)) != std::string::npos; start = end + 1) {
    documents.push_back(out.substr(start, end - start));
  }
  return documents;
}

// File names are bytes: the documents named on the command line reach the
// application as they were given, UTF-8 or not, and the options that Qt
// takes for itself are no documents.
TEST(Application, DocumentsNamedOnTheCommandLineKeepTheirBytes) {
  // The bytes FF and FE occur nowhere in valid UTF-8. A hex escape runs on while hex digits
  // follow, so the character after it must not be one; here it is a dot.
  const std::string notUtf8 = "/tmp/bad\xff\xfe.png";
  const std::string japanese = "/tmp/\xe8\x83\x8c\xe6\x99\xaf.png";
  // The Qt options stand both before and between the files, so skipping only leading arguments
  // would not pass.
  EXPECT_EQ(DocumentsOfCommandLine({"-platform", "offscreen", notUtf8, "-style", "fusion", japanese, "/tmp/plain.png"}),
            (std::vector<std::string>{notUtf8, japanese, "/tmp/plain.png"}));
}

// A file manager names dropped files by percent-encoded bytes: the names
// reach the application with those bytes, UTF-8 or not.
TEST(Application, DroppedFilesKeepTheBytesOfTheirNames) {
  Log log;
  LoggingApp app(log);
  ScopedApplication registered(&app);
  LoggingWindow main(log, "main");
  main.Show();
  ASSERT_TRUE(DropFiles(main.impl().widget.get(),
                        {QUrl::fromEncoded("file:///tmp/bad%FF%FE.png"),
                         QUrl::fromEncoded("file:///tmp/%E8%83%8C%E6%99%AF%20one.png")}));
  // Lets the loop run so that the dropped documents are delivered before the log is read.
  Spin(20);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"document bad\xff\xfe.png",
                                                  "document \xe8\x83\x8c\xe6\x99\xaf one.png"}));
  // Closed after the comparison, because closing appends lines of its own.
  main.Close();
}

TEST(Application, OnlyDocumentWindowsTakeDroppedFiles) {
  Log log;
  LoggingApp app(log);
  ScopedApplication registered(&app);
  LoggingWindow dialog(log, "dialog");
  // The frame is what sets this window apart from the one below; both are offered files while
  // shown.
  dialog.SetFrame(Window::FrameModalDialog);
  dialog.Show();
  EXPECT_FALSE(DropFiles(dialog.impl().widget.get(), {QUrl::fromLocalFile("/tmp/a.png")}));
  LoggingWindow main(log, "main");
  main.Show();
  // A document window also declines a drag that holds no local file.
  EXPECT_FALSE(DropFiles(main.impl().widget.get(), {QUrl("https://example.com/web.png")}));
  EXPECT_TRUE(log.lines.empty());
  dialog.Close();
  main.Close();
}

TEST(Application, AutoQuitEndsTheRunWhenTheLastWindowCloses) {
  Log log;
  LoggingApp app(log);
  app.AutoQuit = true;
  ScopedApplication registered(&app);
  LoggingWindow main(log, "main"), help(log, "help");
  main.Show();
  help.Show();
  // Closing help leaves main open, so the run must go on until main closes too. The lines lack the
  // quitting mark since each window is closed by itself.
  RunGuarded(app, [&] {
    help.Close();
    main.Close();
  });
  EXPECT_EQ(log.lines, (std::vector<std::string>{"help cancel-close", "help close",
                                                  "main cancel-close", "main close", "app close"}));
}

// Quit works in two passes: every window is asked before the first one closes. A late refusal can
// therefore still leave all of them open.
TEST(Application, QuitAsksEveryWindowThenClosesThemAll) {
  Log log;
  LoggingApp app(log);
  ScopedApplication registered(&app);
  LoggingWindow main(log, "main"), help(log, "help");
  main.Show();
  help.Show();
  RunGuarded(app, [&] { app.Quit(); });
  EXPECT_FALSE(main.IsOpen());
  EXPECT_FALSE(help.IsOpen());
  // Front to back: the later window is in front.
  EXPECT_EQ(log.lines,
            (std::vector<std::string>{"help cancel-close quitting", "main cancel-close quitting",
                                      "help close", "main close", "app close"}));
}

TEST(Application, AWindowRefusingCancelsTheQuit) {
  Log log;
  LoggingApp app(log);
  LoggingWindow main(log, "main", /*refuse=*/true);
  main.Show();
  // Called without a loop, as a refused quit needs none. Neither a window close nor an application
  // close may be logged.
  app.Quit();
  EXPECT_TRUE(main.IsOpen());
  EXPECT_EQ(log.lines, (std::vector<std::string>{"main cancel-close quitting"}));
  main.refuse_ = false;
  main.Close();
}

class ClosingAtOnce : public OpeningWindow {
 public:
  using OpeningWindow::OpeningWindow;
  void Event_Open() override {
    // The base logs the opening first, so the close lines follow it.
    OpeningWindow::Event_Open();
    Close();
  }
};

TEST(Application, ALastWindowClosingBeforeTheLoopStillEndsTheRun) {
  Log log;
  OpeningApp app(log);
  app.AutoQuit = true;
  ScopedApplication registered(nullptr);
  std::shared_ptr<ClosingAtOnce> only;
  // If the end of the run were lost because it was asked for before the loop started, the loop
  // would wait forever; the guard covers that.
  HangGuard guard;
  PlatformMain([&] {
    Application::Register(&app);
    only = NewWindow<ClosingAtOnce>(log, "only");
    return 0;
  });
  EXPECT_EQ(log.lines, (std::vector<std::string>{"app open", "only open", "only cancel-close",
                                                  "only close", "app close"}));
}

}  // namespace
