/*
 * Drives the offscreen canvas through a subclass that logs its hooks and opens up its protected
 * state. CreateOffscreen picks size and depth, makes the picture, and then runs the created hook,
 * the drawing hook and a refresh in that order; DisposeOffscreen clears the state and runs only
 * its own hook. Painting copies the picture to the control, scaled if the sizes differ, or fills
 * the control white if there is none. Most tests call these steps by hand and read pixels back
 * from a picture used as the target; only the refresh test needs a window and a running event
 * loop.
 */
#include "components/OffscreenCanvas.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "platform/Window.h"
#include "tests/support/OnceFromTheLoop.h"
#include "tests/support/TestFiles.h"

namespace {

const Color kWhite = RGB(255, 255, 255);
const Color kRed = RGB(255, 0, 0);
const Color kBlue = RGB(0, 0, 255);
// Targets start in this colour, so a pixel that is still green was not painted.
const Color kGreen = RGB(0, 255, 0);

// Records every hook and exposes the protected state.
class Probe : public OffscreenCanvas {
 public:
  using OffscreenCanvas::OffscreenCanvas;
  std::vector<std::string> log;
  int paints = 0;
  // What PaintOffscreen draws: the left half red, the right half blue.
  bool paintHalves = false;
  // Seen inside OffscreenDisposed.
  bool availInDisposed = true;
  // These start as the opposite of what the tests expect, so a hook that is never called fails
  // them too.
  int widthInDisposed = -1;
  bool pictureInDisposed = true;

  const std::shared_ptr<Picture>& Offscreen() const { return OffscreenPicture; }
  // Writing class Graphics names the type even where a member function of the same name would hide
  // it.
  const std::shared_ptr<class Graphics>& OffGraphics() const { return OffscreenGraphics; }
  int W() const { return ItsWidth; }
  int H() const { return ItsHeight; }
  int D() const { return ItsDepth; }
  bool Avail() const { return IsOffscreenAveil; }
  // Called before CreateOffscreen in every test, since that is when the picture's size is chosen.
  void SetFixed(int w, int h) {
    ItsFixedWidth = w;
    ItsFixedHeight = h;
  }
  void Paint(class Graphics& g) { Event_Paint(g); }
  void Repaint(bool updateNow) { RefreshPicture(updateNow); }

 protected:
  void Initialize() override { log.push_back("Initialize"); }
  void OffscreenCreated() override {
    log.push_back("OffscreenCreated");
  }
  void PaintOffscreen() override {
    // The sign tells whether the picture was already usable when the hook ran, which a check after
    // the call could not show.
    log.push_back(std::string("PaintOffscreen") + (IsOffscreenAveil && OffscreenGraphics ? "+" : "-"));
    if (paintHalves) {
      OffscreenGraphics->ForeColor = kRed;
      OffscreenGraphics->FillRect(0, 0, ItsWidth / 2, ItsHeight);
      OffscreenGraphics->ForeColor = kBlue;
      // The right part takes the remainder, so an odd width is covered as well: 5 gives 2 red and
      // 3 blue columns.
      OffscreenGraphics->FillRect(ItsWidth / 2, 0, ItsWidth - ItsWidth / 2, ItsHeight);
    }
  }
  void RefreshPicture(bool updateNow) override {
    log.push_back(updateNow ? "RefreshPicture(true)" : "RefreshPicture(false)");
    // The call is passed on to the base class, so a logged refresh still has its real effect.
    OffscreenCanvas::RefreshPicture(updateNow);
  }
  void PaintCanvas(class Graphics& g) override {
    ++paints;
    OffscreenCanvas::PaintCanvas(g);
  }
  void OffscreenDisposed() override {
    log.push_back("OffscreenDisposed");
    // Read inside the hook because afterwards nobody could tell whether the state was cleared
    // before or after it.
    availInDisposed = RefOffscreenAvail();
    widthInDisposed = ItsWidth;
    pictureInDisposed = OffscreenPicture != nullptr || OffscreenGraphics != nullptr;
  }
};

Color At(const std::shared_ptr<Picture>& p, int x, int y) { return p->RGBSurface()->Pixel(x, y); }

TEST(OffscreenCanvas, OpenRunsInitializeThenCreatedThenTheFirstDrawing) {
  Probe c;
  c.SetBounds(0, 0, 40, 30);
  // Bound before the control opens, because opening raises the event. The handler itself creates
  // the picture, so the creation hooks follow "Created" in the log.
  c.Created.Bind([&] {
    c.log.push_back("Created");
    c.CreateOffscreen(32, true);
  });
  c.Event_Open();
  EXPECT_EQ(c.log, (std::vector<std::string>{"Initialize", "Created", "OffscreenCreated", "PaintOffscreen+",
                                             "RefreshPicture(false)"}));
  ASSERT_TRUE(c.Offscreen());
  EXPECT_EQ(c.OffGraphics(), c.Offscreen()->Graphics());
  EXPECT_TRUE(c.OffGraphics()->UseOldRenderer);
  EXPECT_TRUE(c.RefOffscreenAvail());
  EXPECT_EQ(c.VersionInfo(), "2012-05-03,1");

  // Unbound, the event is simply not raised.
  Probe quiet;
  quiet.Event_Open();
  EXPECT_EQ(quiet.log, (std::vector<std::string>{"Initialize"}));
  EXPECT_FALSE(quiet.RefOffscreenAvail());
}

TEST(OffscreenCanvas, DepthsOutsideTheKnownOnesGive32Bits) {
  // Only 1, 8, 16 and 24 are kept besides 32. Everything else, 2 and 4 included, becomes 32 in
  // both the control's own field and the picture.
  const struct {
    int requested, expected;
  } cases[] = {{0, 32}, {2, 32}, {4, 32}, {12, 32}, {32, 32}, {64, 32}, {-1, 32},
               {1, 1},  {8, 8},  {16, 16}, {24, 24}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.requested);
    Probe c;
    c.SetBounds(0, 0, 10, 10);
    c.CreateOffscreen(tc.requested, false);
    EXPECT_EQ(c.D(), tc.expected);
    ASSERT_TRUE(c.Offscreen());
    EXPECT_EQ(c.Offscreen()->Depth(), tc.expected);
    // The second argument of CreateOffscreen arrives here; the opening test passes true and finds
    // it set.
    EXPECT_FALSE(c.OffGraphics()->UseOldRenderer);
  }
}

TEST(OffscreenCanvas, FixedSizeAppliesOnlyWhenBothArePositive) {
  const struct {
    // The two fixed sides count only as a pair: 100 by 0 gives the control's 64 by 48, not 100 by
    // 48.
    int fixedW, fixedH, expectW, expectH;
  } cases[] = {{0, 0, 64, 48}, {100, 0, 64, 48}, {0, 50, 64, 48}, {-5, 50, 64, 48}, {100, 50, 100, 50}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(testing::Message() << tc.fixedW << "x" << tc.fixedH);
    Probe c;
    c.SetBounds(5, 5, 64, 48);
    c.SetFixed(tc.fixedW, tc.fixedH);
    c.CreateOffscreen(32, true);
    EXPECT_EQ(c.W(), tc.expectW);
    EXPECT_EQ(c.H(), tc.expectH);
    ASSERT_TRUE(c.Offscreen());
    EXPECT_EQ(c.Offscreen()->Width(), tc.expectW);
    EXPECT_EQ(c.Offscreen()->Height(), tc.expectH);
  }
}

TEST(OffscreenCanvas, APictureThatCannotBeMadeLeavesNoOffscreenAndCallsNoHook) {
  Probe c;
  c.SetBounds(0, 0, 20, 20);
  c.CreateOffscreen(8, true);
  // A picture has to exist first, so that the failure below must clear old state and not merely
  // leave empty state alone.
  ASSERT_TRUE(c.Avail());
  c.log.clear();

  c.SetBounds(0, 0, 0, 20);  // a zero-width control: no picture can be made
  c.CreateOffscreen(8, true);
  // This covers the dispose hook too: the earlier picture goes without a call to
  // OffscreenDisposed.
  EXPECT_TRUE(c.log.empty());
  EXPECT_FALSE(c.Avail());
  EXPECT_FALSE(c.Offscreen());
  EXPECT_FALSE(c.OffGraphics());
  EXPECT_EQ(c.W(), 0);
  EXPECT_EQ(c.H(), 0);
  EXPECT_EQ(c.D(), 0);
}

TEST(OffscreenCanvas, CreatingAgainReplacesThePictureWithoutDisposing) {
  Probe c;
  c.SetBounds(0, 0, 20, 20);
  c.CreateOffscreen(32, true);
  // A copy of the shared pointer, which keeps the first picture alive. Were it freed, the new one
  // could get the same address and the comparison below would prove nothing.
  auto first = c.Offscreen();
  c.SetBounds(0, 0, 30, 10);
  c.CreateOffscreen(16, true);
  EXPECT_EQ(c.log, (std::vector<std::string>{"OffscreenCreated", "PaintOffscreen+", "RefreshPicture(false)",
                                             "OffscreenCreated", "PaintOffscreen+", "RefreshPicture(false)"}));
  EXPECT_NE(c.Offscreen(), first);
  EXPECT_EQ(c.W(), 30);
  EXPECT_EQ(c.H(), 10);
  EXPECT_EQ(c.D(), 16);
}

TEST(OffscreenCanvas, DisposeClearsTheStateBeforeItsHookAndDoesNotRepaint) {
  Probe c;
  c.SetBounds(0, 0, 20, 20);
  c.CreateOffscreen(32, true);
  c.log.clear();
  c.DisposeOffscreen();
  // There is no RefreshPicture entry, so disposing alone does not ask for the control to be drawn
  // again.
  EXPECT_EQ(c.log, (std::vector<std::string>{"OffscreenDisposed"}));
  EXPECT_FALSE(c.availInDisposed);
  EXPECT_EQ(c.widthInDisposed, 0);
  EXPECT_FALSE(c.pictureInDisposed);
  EXPECT_EQ(c.H(), 0);
  EXPECT_EQ(c.D(), 0);
}

TEST(OffscreenCanvas, PaintsWhiteWithoutAnOffscreenPicture) {
  Probe c;
  c.SetBounds(0, 0, 6, 4);
  auto target = Solid(8, 6, kGreen);
  c.Paint(*target->Graphics());  // before any CreateOffscreen
  EXPECT_EQ(At(target, 0, 0), kWhite);
  EXPECT_EQ(At(target, 5, 3), kWhite);
  EXPECT_EQ(At(target, 6, 3), kGreen);  // only the control's own size
  EXPECT_EQ(At(target, 5, 4), kGreen);

  // The picture is given red and blue first, so white after disposing cannot come from its own
  // contents.
  c.paintHalves = true;
  c.CreateOffscreen(32, true);
  c.DisposeOffscreen();
  auto again = Solid(8, 6, kGreen);
  c.Paint(*again->Graphics());
  EXPECT_EQ(At(again, 0, 0), kWhite);
  EXPECT_EQ(At(again, 5, 3), kWhite);
}

TEST(OffscreenCanvas, PaintCopiesTheOffscreenPictureAtItsOwnSize) {
  Probe c;
  c.paintHalves = true;
  c.SetBounds(0, 0, 10, 4);
  c.CreateOffscreen(32, true);
  auto target = Solid(12, 4, kGreen);
  c.Paint(*target->Graphics());
  // The ten columns split at 5: red in 0 to 4, blue in 5 to 9. Column 10 lies outside the control.
  EXPECT_EQ(At(target, 0, 0), kRed);
  EXPECT_EQ(At(target, 4, 3), kRed);
  EXPECT_EQ(At(target, 5, 0), kBlue);
  EXPECT_EQ(At(target, 9, 3), kBlue);
  EXPECT_EQ(At(target, 10, 0), kGreen);
}

TEST(OffscreenCanvas, AnOffscreenPictureOfAnotherSizeIsScaledToTheControl) {
  Probe c;
  c.paintHalves = true;
  c.SetBounds(0, 0, 200, 200);
  c.SetFixed(400, 400);
  c.CreateOffscreen(32, true);
  auto target = Solid(220, 220, kGreen);
  c.Paint(*target->Graphics());
  // Half size: the colour boundary at offscreen x = 200 lands at x = 100.
  EXPECT_EQ(At(target, 0, 0), kRed);
  // The checks keep a little away from the boundary at 100, where scaling may mix the two colours.
  EXPECT_EQ(At(target, 98, 199), kRed);
  EXPECT_EQ(At(target, 101, 0), kBlue);
  EXPECT_EQ(At(target, 199, 199), kBlue);
  EXPECT_EQ(At(target, 200, 100), kGreen);
  EXPECT_EQ(At(target, 100, 200), kGreen);

  // Positions go from the control to the picture, here doubled, as 100 * 400 / 200 = 200. A
  // position outside the control is scaled as well and not clamped.
  EXPECT_EQ(c.ScaledPosX(100), 200);
  EXPECT_EQ(c.ScaledPosY(199), 398);
  EXPECT_EQ(c.ScaledPosX(-3), -6);
}

TEST(OffscreenCanvas, OneDifferingSideIsEnoughToScale) {
  Probe c;
  c.paintHalves = true;
  c.SetBounds(0, 0, 10, 4);
  c.SetFixed(20, 4);  // the heights agree, the widths do not
  c.CreateOffscreen(32, true);
  auto target = Solid(12, 4, kGreen);
  c.Paint(*target->Graphics());
  EXPECT_EQ(At(target, 4, 3), kRed);
  // The picture's boundary at 10 is halved to 5. An unscaled copy would still be red here, since
  // its first ten columns are.
  EXPECT_EQ(At(target, 5, 0), kBlue);
  EXPECT_EQ(At(target, 9, 3), kBlue);
  EXPECT_EQ(At(target, 10, 0), kGreen);
}

TEST(OffscreenCanvas, ScaledPosDividesTowardZeroAndGivesZeroForAnEmptyControl) {
  Probe c;
  c.SetBounds(0, 0, 3, 7);
  c.SetFixed(2, 5);
  c.CreateOffscreen(32, true);
  // The product is formed before the division: 2 * 2 / 3 gives 1, while dividing first would give
  // 0.
  EXPECT_EQ(c.ScaledPosX(2), 1);    // 4 / 3
  EXPECT_EQ(c.ScaledPosX(-2), -1);  // -4 / 3 toward zero
  EXPECT_EQ(c.ScaledPosY(3), 2);    // 15 / 7

  Probe empty;
  empty.SetBounds(0, 0, 0, 0);
  // The fixed size lets a picture exist although the control is empty, so the scaling meets a
  // control size of zero. The result is 0 instead of a division by zero.
  empty.SetFixed(100, 50);
  empty.CreateOffscreen(32, true);
  ASSERT_TRUE(empty.Avail());
  EXPECT_EQ(empty.ScaledPosX(40), 0);
  EXPECT_EQ(empty.ScaledPosY(40), 0);
}

TEST(OffscreenCanvas, IsPointInTestsTheControlsOwnArea) {
  Probe c;
  c.SetBounds(30, 40, 50, 20);
  c.SetFixed(400, 400);  // the offscreen picture's size plays no part
  c.CreateOffscreen(32, true);
  const struct {
    int x, y;
    bool in;
  } cases[] = {{0, 0, true}, {49, 19, true}, {50, 0, false}, {-1, 0, false},
               {0, 20, false}, {0, -1, false}, {100, 100, false}};
  for (const auto& tc : cases) {
    EXPECT_EQ(c.IsPointIn(tc.x, tc.y), tc.in) << tc.x << "," << tc.y;
  }
}

TEST(OffscreenCanvas, RefreshPictureRepaintsAtOnceOnlyWhenAskedTo) {
  Window w;
  w.SetSize(100, 100);
  Probe c(&w);
  c.SetBounds(10, 10, 20, 20);
  c.Created.Bind([&] { c.CreateOffscreen(32, true); });
  w.Show();

  bool ran = false;
  Application app;
  OnceFromTheLoop check(app, [&] {
    ran = true;
    // Drawing still pending from the window's opening is done first, and the count is set to zero
    // after it, so the checks see only what Repaint causes.
    w.UpdateNow();
    c.paints = 0;
    c.Repaint(false);  // only marks the control
    EXPECT_EQ(c.paints, 0);
    w.UpdateNow();
    EXPECT_EQ(c.paints, 1);
    c.Repaint(true);
    EXPECT_EQ(c.paints, 2);
  });
  app.Run();
  // Without this the test would pass even if the loop ended before the checks had run.
  EXPECT_TRUE(ran);

  // Without a window there is nothing to update.
  Probe alone;
  alone.SetBounds(0, 0, 5, 5);
  alone.Repaint(true);
  EXPECT_EQ(alone.paints, 0);
}

}  // namespace
