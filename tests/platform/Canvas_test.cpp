/*
 * Checks windows and canvases against real Qt widgets: opening and closing, painting, mouse input,
 * cursors and numbered cursor files. Logging subclasses append each event to a shared list, while
 * paints are counted. Input is made as Qt events and sent straight to the widget, so what is
 * tested is their translation into canvas events. The cursor file tests write pictures to a
 * temporary folder that takes the place of the resources folder.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>

#include "platform/Canvas.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/MouseCursor.h"
#include "platform/internal/MouseCursorImpl.h"
#include "platform/Picture.h"
#include "platform/internal/WidgetImpl.h"
#include "platform/Window.h"
#include "platform/TestSeams.h"
#include "tests/platform/LoopSupport.h"
#include "tests/support/TestFolder.h"

namespace {

using Log = std::vector<std::string>;

// Records its events under a name, so several canvases can share one log and their relative order
// shows.
class LoggingCanvas : public Canvas {
 public:
  LoggingCanvas(Window* window, Log& log, std::string name)
      : Canvas(window), log_(log), name_(std::move(name)) {}

  void Event_Open() override { log_.push_back(name_ + " open"); }
  void Event_Paint(Graphics& g) override {
    // Paints are counted rather than logged, because the window system may ask for extra ones and
    // would upset the exact log comparisons.
    ++paints;
    if (onPaint) onPaint(g);
  }
  bool Event_MouseDown(int x, int y) override {
    log_.push_back(name_ + " down " + At(x, y));
    // The answer decides what follows: true claims the press with its drags and release, false
    // gives them up.
    return takePress;
  }
  void Event_MouseDrag(int x, int y) override { log_.push_back(name_ + " drag " + At(x, y)); }
  void Event_MouseUp(int x, int y) override { log_.push_back(name_ + " up " + At(x, y)); }
  void Event_MouseMove(int x, int y) override { log_.push_back(name_ + " move " + At(x, y)); }
  void Event_MouseEnter() override { log_.push_back(name_ + " enter"); }
  void Event_MouseExit() override { log_.push_back(name_ + " exit"); }

  QWidget* widget() { return impl().widget; }

  int paints = 0;
  bool takePress = false;
  std::function<void(Graphics&)> onPaint;

 private:
  // Gives the canvas coordinates as "x,y", negative ones included.
  static std::string At(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  Log& log_;
  std::string name_;
};

class LoggingWindow : public Window {
 public:
  explicit LoggingWindow(Log& log) : log_(log) {}
  void Event_Open() override { log_.push_back("window open"); }
  bool Event_CancelClose(bool) override {
    log_.push_back("window cancel-close");
    // True keeps the window open.
    return refuseClose;
  }
  void Event_Close() override { log_.push_back("window close"); }
  bool refuseClose = false;

 private:
  Log& log_;
};

// The button is the one that changed, so moves pass NoButton; buttons is the state after the
// event, so a release passes none. sendEvent skips Qt's own hit testing, so points outside the
// widget reach it as well.
void Mouse(QWidget* w, QEvent::Type type, int x, int y, Qt::MouseButton button,
           Qt::MouseButtons buttons) {
  const QPointF local(x, y);
  QMouseEvent event(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &event);
}

TEST(Window, ShowOpensTheControlsInOrderThenTheWindowOnce) {
  Log log;
  LoggingWindow window(log);
  window.SetSize(200, 100);
  window.SetTitle("ぴよぷく");
  LoggingCanvas a(&window, log, "a"), b(&window, log, "b");
  EXPECT_FALSE(window.IsOpen());
  window.Show();
  // A second Show must not open anything again, which the log of three lines proves.
  window.Show();
  EXPECT_EQ(log, (Log{"a open", "b open", "window open"}));
  EXPECT_TRUE(window.IsOpen());
  EXPECT_TRUE(window.impl().widget->isVisible());
  EXPECT_EQ(window.impl().widget->size(), QSize(200, 100));
  EXPECT_EQ(window.Title(), "ぴよぷく");
  EXPECT_EQ(window.impl().widget->windowTitle(), QString::fromUtf8("ぴよぷく"));

  // A control made on an open window opens too, once it is fully made.
  LoggingCanvas c(&window, log, "c");
  EXPECT_TRUE(c.widget()->isVisible());
  // While the base constructor runs, a virtual call would not reach LoggingCanvas. The Open event
  // is therefore posted and delivered here, when the object is complete.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(log.back(), "c open");
}

TEST(Window, CloseCanBeRefusedAndAClosedWindowStaysClosed) {
  Log log;
  LoggingWindow window(log);
  LoggingCanvas a(&window, log, "a");
  window.Show();
  // Drops the opening lines so that the final comparison covers closing alone.
  log.clear();

  window.refuseClose = true;
  window.Close();
  EXPECT_TRUE(window.IsOpen());
  // The window system's close button goes the same way.
  window.impl().widget->close();
  EXPECT_TRUE(window.IsOpen());
  EXPECT_TRUE(window.impl().widget->isVisible());

  window.refuseClose = false;
  window.impl().widget->close();
  EXPECT_FALSE(window.IsOpen());
  EXPECT_FALSE(window.impl().widget->isVisible());
  // On a closed window neither call may do anything: the log holds two refused requests and one
  // granted, and nothing from here.
  window.Close();
  window.Show();
  EXPECT_FALSE(window.impl().widget->isVisible());
  EXPECT_EQ(log, (Log{"window cancel-close", "window cancel-close", "window cancel-close",
                      "window close"}));
}

TEST(Window, ControlsAndWindowsMayGoInEitherOrder) {
  Log log;
  // Held by pointers so that the test can choose who dies first.
  auto window = std::make_unique<LoggingWindow>(log);
  auto early = std::make_unique<LoggingCanvas>(window.get(), log, "early");
  LoggingCanvas late(window.get(), log, "late");
  window->Show();
  // The control goes first, so the window has to drop it from its list and must not touch it in
  // the paint that follows.
  early.reset();
  EXPECT_EQ(window->Controls(), (std::vector<Control*>{&late}));
  window->UpdateNow();
  // Now the window goes first. The surviving control must lose its parent pointer, and later calls
  // on it must manage without a window.
  window.reset();
  EXPECT_EQ(late.ParentWindow(), nullptr);
  late.Refresh();
  late.SetBounds(1, 2, 3, 4);
}

// Shows a 40 by 30 canvas at 20,10 in a 100 by 80 window. The offset makes canvas and window
// coordinates differ, so mixing them up is noticed.
class CanvasOnWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window.SetSize(100, 80);
    canvas.SetBounds(20, 10, 40, 30);
    window.Show();
    Spin(20);  // the first paint
  }
  // Declared first because the window and the canvas refer to it; members are destroyed in reverse
  // order, so it also goes last.
  Log log;
  LoggingWindow window{log};
  LoggingCanvas canvas{&window, log, "c"};
};

TEST_F(CanvasOnWindow, RefreshOnlyMarksAndUpdateNowPaintsAtOnce) {
  // Later counts are relative to this, since the number of paints during showing is not fixed.
  const int before = canvas.paints;
  canvas.Refresh(false);
  canvas.Refresh(true);
  EXPECT_EQ(canvas.paints, before);
  // The two marks above merge into a single paint.
  window.UpdateNow();
  EXPECT_EQ(canvas.paints, before + 1);
  // Nothing is marked any more.
  window.UpdateNow();
  EXPECT_EQ(canvas.paints, before + 1);

  canvas.Refresh(false);
  Spin(50);
  // At least one more paint, because the window system may add its own.
  EXPECT_GE(canvas.paints, before + 2);
}

TEST_F(CanvasOnWindow, TheBackdropIsPaintedBeforeThePaintEvent) {
  auto backdrop = Picture::Create(40, 30, 32);
  ASSERT_TRUE(backdrop);
  // The backdrop is red all over and the paint event covers columns 0 to 19 with blue. Column 5
  // must then be blue and column 30 red; the opposite order would leave red at both.
  backdrop->Graphics()->ForeColor = RGB(255, 0, 0);
  backdrop->Graphics()->FillRect(0, 0, 40, 30);
  canvas.onPaint = [](Graphics& g) {
    g.ForeColor = RGB(0, 0, 255);
    g.FillRect(0, 0, 20, 30);
  };
  const int before = canvas.paints;
  // No Refresh follows, so setting the backdrop must mark the canvas for painting by itself.
  canvas.SetBackdrop(backdrop);
  EXPECT_EQ(canvas.Backdrop(), backdrop);
  window.UpdateNow();
  // Checked before grab(), which renders the widget again and so raises the count.
  EXPECT_EQ(canvas.paints, before + 1);

  const QImage shot = canvas.widget()->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(0, 0, 255));
  EXPECT_EQ(QColor(shot.pixel(30, 5)), QColor(255, 0, 0));
}

TEST_F(CanvasOnWindow, ADeclinedPressGetsNoDragOrRelease) {
  QWidget* w = canvas.widget();
  log.clear();
  canvas.takePress = false;
  Mouse(w, QEvent::MouseButtonPress, 5, 6, Qt::LeftButton, Qt::LeftButton);
  Mouse(w, QEvent::MouseMove, 7, 8, Qt::NoButton, Qt::LeftButton);
  Mouse(w, QEvent::MouseButtonRelease, 9, 10, Qt::LeftButton, Qt::NoButton);
  // The move with the button held must not turn into a plain move either.
  EXPECT_EQ(log, (Log{"c down 5,6"}));
}

TEST_F(CanvasOnWindow, ATakenPressKeepsItsDragsAndReleaseEvenOutside) {
  QWidget* w = canvas.widget();
  log.clear();
  canvas.takePress = true;
  Mouse(w, QEvent::MouseMove, 1, 2, Qt::NoButton, Qt::NoButton);
  Mouse(w, QEvent::MouseButtonPress, 5, 6, Qt::LeftButton, Qt::LeftButton);
  Mouse(w, QEvent::MouseMove, 7, 8, Qt::NoButton, Qt::LeftButton);
  // Outside the 40 by 30 canvas, with a negative x, and passed on unclipped.
  Mouse(w, QEvent::MouseMove, -3, 50, Qt::NoButton, Qt::LeftButton);
  Mouse(w, QEvent::MouseButtonRelease, -4, 51, Qt::LeftButton, Qt::NoButton);
  // Over now: the next drag-like move without a taken press is ignored.
  Mouse(w, QEvent::MouseMove, 3, 4, Qt::NoButton, Qt::NoButton);
  // The last entry is a move and not a drag, as the release has ended the press.
  EXPECT_EQ(log, (Log{"c move 1,2", "c down 5,6", "c drag 7,8", "c drag -3,50", "c up -4,51",
                      "c move 3,4"}));
}

TEST_F(CanvasOnWindow, OtherButtonsAreIgnored) {
  QWidget* w = canvas.widget();
  log.clear();
  // The canvas would take a press, so the empty log shows that the right button is dropped before
  // the event is raised. The move made while it is held is dropped too.
  canvas.takePress = true;
  Mouse(w, QEvent::MouseButtonPress, 5, 6, Qt::RightButton, Qt::RightButton);
  Mouse(w, QEvent::MouseMove, 7, 8, Qt::NoButton, Qt::RightButton);
  Mouse(w, QEvent::MouseButtonRelease, 9, 10, Qt::RightButton, Qt::NoButton);
  EXPECT_TRUE(log.empty());
}

TEST_F(CanvasOnWindow, EnterAndLeaveBecomeMouseEnterAndExit) {
  QWidget* w = canvas.widget();
  log.clear();
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
  QCoreApplication::sendEvent(w, &enter);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(w, &leave);
  EXPECT_EQ(log, (Log{"c enter", "c exit"}));
}

// Uses the bindable events of an unsubclassed Canvas in place of overrides.
TEST(Canvas, APlainCanvasRaisesItsBoundEvents) {
  Log log;
  LoggingWindow window(log);
  Canvas icon(&window);
  icon.SetBounds(16, 16, 32, 32);
  icon.Open.Bind([&](Control&) { log.push_back("icon open"); });
  // Comparing addresses proves that the handler is given the control that raised the event.
  icon.MouseEnter.Bind([&](Canvas& c) { log.push_back(&c == &icon ? "icon enter" : "?"); });
  icon.MouseExit.Bind([&](Canvas&) { log.push_back("icon exit"); });
  window.Show();
  QWidget* w = icon.impl().widget;
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
  QCoreApplication::sendEvent(w, &enter);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(w, &leave);
  EXPECT_EQ(log, (Log{"icon open", "window open", "icon enter", "icon exit"}));
  window.Close();
}

TEST_F(CanvasOnWindow, MousePositionIsInWindowCoordinates) {
  // Window point 25,37 is 5,27 within the canvas, so canvas coordinates would fail here. Mapping
  // to global makes the window's place on the screen irrelevant.
  QCursor::setPos(window.impl().widget->mapToGlobal(QPoint(25, 37)));
  EXPECT_EQ(canvas.MouseX(), 25);
  EXPECT_EQ(canvas.MouseY(), 37);
}

TEST_F(CanvasOnWindow, AControlCursorIsSetAndCleared) {
  auto picture = Picture::Create(16, 16, 32);
  ASSERT_TRUE(picture);
  canvas.SetMouseCursor(MouseCursor::FromPicture(picture, 3, 4));
  // Qt sets this attribute when a widget has a cursor of its own and clears it when the cursor is
  // unset, which tells clearing apart from setting an arrow.
  EXPECT_TRUE(canvas.widget()->testAttribute(Qt::WA_SetCursor));
  EXPECT_EQ(canvas.widget()->cursor().hotSpot(), QPoint(3, 4));
  canvas.SetMouseCursor(nullptr);
  EXPECT_EQ(canvas.MouseCursor(), nullptr);
  EXPECT_FALSE(canvas.widget()->testAttribute(Qt::WA_SetCursor));
}

TEST(Canvas, StandsAloneWithoutAWindow) {
  Log log;
  LoggingCanvas canvas(nullptr, log, "c");
  canvas.SetBounds(5, 6, 30, 20);
  EXPECT_EQ(canvas.Width(), 30);
  EXPECT_EQ(canvas.ParentWindow(), nullptr);
  // With no window there is nothing to paint on, so the call must simply pass.
  canvas.Refresh();
  EXPECT_EQ(canvas.paints, 0);
  canvas.takePress = true;
  EXPECT_TRUE(canvas.Event_MouseDown(1, 2));
}

class ResourceForkCursors : public ::testing::Test {
 protected:

  // Saves a 32 by 32 picture whose hot spot travels as PNG text keys; a null argument leaves that
  // key out.
  void WriteCursor(int number, const char* hotX, const char* hotY) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // One black pixel at column number - 168 makes the pictures differ: 168 marks column 0 and 172
    // column 4. Numbers outside 168 to 199 would miss the picture.
    image.setPixel(number - 168, 0, qRgba(0, 0, 0, 255));
    if (hotX) image.setText("HotSpotX", hotX);
    if (hotY) image.setText("HotSpotY", hotY);
    // A failed ASSERT here leaves this helper only; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(image.save(QString::fromStdString(
        folder.PathOf("cursor" + std::to_string(number) + ".png"))));
  }
  // Declared before the member that takes its path.
  TestFolder folder;
  ScopedSpecialFolder resources_{ScopedSpecialFolder::Which::Resources, folder.Path()};
};

TEST_F(ResourceForkCursors, LoadsTheNumberedCursorsWithTheirHotSpots) {
  WriteCursor(168, "15", "15");
  WriteCursor(169, "0", "31");
  WriteCursor(170, "7", nullptr);   // a missing key counts as 0
  WriteCursor(171, nullptr, nullptr);
  WriteCursor(172, "99", "-5");     // kept inside the picture
  struct Expect {
    int number, hotX, hotY;
  };
  ResourceFork fork;
  // For 172 the hot spot 99,-5 becomes 31,0, the nearest point inside a 32 pixel picture.
  for (Expect e : {Expect{168, 15, 15}, Expect{169, 0, 31}, Expect{170, 7, 0},
                   Expect{171, 0, 0}, Expect{172, 31, 0}}) {
    auto cursor = fork.GetCursor(e.number);
    ASSERT_TRUE(cursor) << e.number;
    EXPECT_EQ(cursor->HotX(), e.hotX) << e.number;
    EXPECT_EQ(cursor->HotY(), e.hotY) << e.number;
    ASSERT_TRUE(cursor->Image());
    EXPECT_EQ(cursor->Image()->Width(), 32);
    // The hot spot must survive the conversion to a Qt cursor as well.
    EXPECT_EQ(ToQCursor(*cursor).hotSpot(), QPoint(e.hotX, e.hotY));
  }
}

TEST_F(ResourceForkCursors, CachesLoadedCursorsAndRetriesMissingOnes) {
  ResourceFork fork;
  EXPECT_EQ(fork.GetCursor(168), nullptr);
  // The file exists but cannot be decoded, which gives null just as a missing file does.
  folder.WriteFile("cursor169.png", "not a picture");
  EXPECT_EQ(fork.GetCursor(169), nullptr);

  WriteCursor(168, "1", "2");
  // The same fork returned null for this number before, so a failure must not have been cached.
  auto first = fork.GetCursor(168);
  ASSERT_TRUE(first);
  folder.WriteFile("cursor168.png", "");  // gone bad since: the loaded one stays
  EXPECT_EQ(fork.GetCursor(168), first);
}

}  // namespace
