#include "components/PictureButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Graphics.h"
#include "platform/MouseCursor.h"
#include "platform/Picture.h"
#include "platform/TestSeams.h"
#include "platform/Window.h"
#include "tests/support/OnceFromTheLoop.h"
#include "tests/support/TestFiles.h"

namespace {

using Log = std::vector<std::string>;

const Color kEnabled = RGB(255, 0, 0);
const Color kPushed = RGB(0, 255, 0);
const Color kDisabled = RGB(0, 0, 255);

class Probe : public PictureButton {
 public:
  using PictureButton::CursorUpdate;
  using PictureButton::PictureButton;
  bool Enabled() const { return ButtonEnabled; }
  bool Pushed() const { return ButtonPushed; }
  bool Active() const { return ButtonActive; }
  bool HoverShown() const { return CursorOn; }
  const std::shared_ptr<Picture>& Mask() const { return MaskPicture; }
  // The colour the button paints in its middle now.
  Color Shown() {
    auto surface = Solid(32, 32, RGB(255, 255, 255));
    PictureButton::Event_Paint(*surface->Graphics());
    return surface->RGBSurface()->Pixel(16, 16);
  }
  void Event_Paint(Graphics& g) override {
    paintedEnabled.push_back(ButtonEnabled);
    PictureButton::Event_Paint(g);
  }
  std::vector<bool> paintedEnabled;
};

// A 32 x 32 mask, black in the square from (8, 8) to (23, 23), white around.
std::shared_ptr<Picture> SquareMask(int size = 32) {
  auto mask = Solid(size, size, RGB(255, 255, 255));
  auto g = mask->Graphics();
  g->ForeColor = RGB(0, 0, 0);
  g->FillRect(8, 8, 16, 16);
  return mask;
}

// An open start button: its backdrop the enabled picture, given the other
// pictures, and a mask when asked for, in its SetUp.
class PictureButtonTest : public testing::Test {
 protected:
  void Open(bool withMask = true, bool selfDisable = false) {
    button.SetBounds(0, 0, 32, 32);
    button.SetBackdrop(Solid(32, 32, kEnabled));
    button.SetUp.Bind([=, this] {
      log.push_back("SetUp");
      button.SetPictureOnPushed(Solid(32, 32, kPushed));
      button.SetPictureOnDisabled(Solid(32, 32, kDisabled));
      if (withMask) button.SetMask(SquareMask());
      button.SetSelfDisable(selfDisable);
    });
    button.Action.Bind([this] { log.push_back(button.Enabled() ? "Action" : "Action, disabled"); });
    button.MouseIn.Bind([this] { log.push_back("MouseIn"); });
    button.MouseOut.Bind([this] { log.push_back("MouseOut"); });
    button.Event_Open();
    log.clear();
  }

  Probe button;
  std::shared_ptr<MouseCursor> cursor = MouseCursor::FromPicture(Solid(16, 16, RGB(0, 0, 0)), 1, 1);
  Log log;
};

TEST_F(PictureButtonTest, OpeningTakesTheBackdropAsEveryPictureThenRaisesSetUp) {
  button.SetBounds(0, 0, 32, 32);
  button.SetBackdrop(Solid(32, 32, kEnabled));
  bool ran = false;
  button.SetUp.Bind([&] {
    ran = true;
    EXPECT_EQ(button.Backdrop(), nullptr);  // the button draws its pictures itself
    EXPECT_TRUE(button.Enabled());
    EXPECT_FALSE(button.Pushed());
    EXPECT_FALSE(button.Active());
    EXPECT_FALSE(button.HoverShown());
    EXPECT_EQ(button.Mask(), nullptr);
  });
  button.Event_Open();
  EXPECT_TRUE(ran);
  EXPECT_EQ(button.Shown(), kEnabled);
  EXPECT_TRUE(button.Event_MouseDown(3, 3));
  EXPECT_EQ(button.Shown(), kEnabled);  // the pushed picture is the backdrop too
  button.ButtonDisable();
  EXPECT_EQ(button.Shown(), kEnabled);
  EXPECT_EQ(button.VersionInfo(), "2012-04-28,1");
}

TEST_F(PictureButtonTest, OnlyAPressOverTheMaskPushesTheButton) {
  Open();
  const struct {
    int x, y;
    bool pushes;
  } cases[] = {{16, 16, true}, {8, 8, true}, {23, 23, true}, {7, 8, false},
               {24, 16, false}, {0, 0, false}, {31, 31, false}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(testing::Message() << tc.x << "," << tc.y);
    // An enabled button takes every press on its rectangle.
    EXPECT_TRUE(button.Event_MouseDown(tc.x, tc.y));
    EXPECT_EQ(button.Pushed(), tc.pushes);
    EXPECT_EQ(button.Shown(), tc.pushes ? kPushed : kEnabled);
    button.Event_MouseUp(tc.x, tc.y);
    EXPECT_EQ(log, tc.pushes ? Log{"Action"} : Log{});
    EXPECT_FALSE(button.Pushed());
    EXPECT_FALSE(button.Active());
    log.clear();
  }
}

TEST_F(PictureButtonTest, WithoutAMaskTheWholeControlIsTheButton) {
  Open(false);
  EXPECT_TRUE(button.Event_MouseDown(0, 31));
  EXPECT_TRUE(button.Pushed());
  button.Event_MouseDrag(31, 0);
  EXPECT_TRUE(button.Pushed());
  button.Event_MouseDrag(32, 0);
  EXPECT_FALSE(button.Pushed());
  button.Event_MouseDrag(0, 0);
  button.Event_MouseUp(0, 0);
  EXPECT_EQ(log, Log{"Action"});
}

TEST_F(PictureButtonTest, DraggingOffAndBackDecidesByTheLastPosition) {
  Open();
  ASSERT_TRUE(button.Event_MouseDown(16, 16));
  const struct {
    int x, y;
    bool pushed;
  } drags[] = {{2, 2, false}, {16, 16, true}, {40, 16, false}, {-1, 10, false}, {20, 20, true}};
  for (const auto& d : drags) {
    SCOPED_TRACE(testing::Message() << d.x << "," << d.y);
    button.Event_MouseDrag(d.x, d.y);
    EXPECT_EQ(button.Pushed(), d.pushed);
    EXPECT_EQ(button.Shown(), d.pushed ? kPushed : kEnabled);
  }
  // The release point is not tested: the last drag was over the mask.
  button.Event_MouseUp(100, 100);
  EXPECT_EQ(log, Log{"Action"});

  // Off at the last drag: no Action wherever the release is.
  ASSERT_TRUE(button.Event_MouseDown(16, 16));
  button.Event_MouseDrag(2, 2);
  button.Event_MouseUp(16, 16);
  EXPECT_EQ(log, Log{"Action"});
  EXPECT_TRUE(button.Enabled());
  EXPECT_EQ(button.Shown(), kEnabled);

  // A drag without a press over the mask moves nothing.
  ASSERT_TRUE(button.Event_MouseDown(2, 2));
  button.Event_MouseDrag(16, 16);
  EXPECT_FALSE(button.Pushed());
  button.Event_MouseUp(16, 16);
  EXPECT_EQ(log, Log{"Action"});
}

TEST_F(PictureButtonTest, InSelfDisableModeTheActionFindsTheButtonDisabled) {
  Open(true, true);
  ASSERT_TRUE(button.Event_MouseDown(16, 16));
  button.Event_MouseUp(16, 16);
  EXPECT_EQ(log, Log{"Action, disabled"});
  EXPECT_EQ(button.Shown(), kDisabled);
  // Disabled, the button takes no press at all.
  EXPECT_FALSE(button.Event_MouseDown(16, 16));
  button.Event_MouseUp(16, 16);
  EXPECT_EQ(log, Log{"Action, disabled"});

  button.ButtonEnable();
  EXPECT_TRUE(button.RefButtonEnable());
  ASSERT_TRUE(button.Event_MouseDown(16, 16));
  // Disabled by its owner during a press: the press goes on and still counts.
  button.ButtonDisable();
  button.Event_MouseUp(16, 16);
  EXPECT_EQ(log, (Log{"Action, disabled", "Action, disabled"}));
}

TEST(PictureButton, TheSelfDisabledPictureIsAlreadyDueForRepaintInTheAction) {
  Window window;
  window.SetSize(64, 64);
  Probe button(&window);
  button.SetBounds(16, 16, 32, 32);
  button.SetBackdrop(Solid(32, 32, kEnabled));
  button.SetUp.Bind([&] { button.SetSelfDisable(true); });
  window.Show();

  std::vector<bool> seen;
  button.Action.Bind([&] {
    button.paintedEnabled.clear();
    window.UpdateNow();  // paints what is due now
    seen = button.paintedEnabled;
  });
  Application app;
  OnceFromTheLoop click(app, [&] {
    ASSERT_TRUE(button.Event_MouseDown(5, 5));
    button.Event_MouseUp(5, 5);
  });
  app.Run();
  EXPECT_EQ(seen, std::vector<bool>{false});
}

TEST_F(PictureButtonTest, TheHoverCursorFollowsThePointerOverTheMask) {
  Open();
  button.SetCursor(cursor);
  EXPECT_EQ(button.MouseCursor(), nullptr);  // nothing until the next update
  ScopedPointer pointer(button, 16, 16);
  button.ButtonEnable();
  EXPECT_EQ(log, Log{"MouseIn"});
  EXPECT_EQ(button.MouseCursor(), cursor);
  button.CursorUpdate();
  EXPECT_EQ(log, Log{"MouseIn"});  // no change, no event

  const struct {
    int x, y;
    bool hover;
  } moves[] = {{2, 2, false}, {8, 23, true}, {24, 16, false}, {40, 16, false}, {-5, -5, false}, {20, 9, true}};
  for (const auto& m : moves) {
    SCOPED_TRACE(testing::Message() << m.x << "," << m.y);
    log.clear();
    const bool before = button.HoverShown();
    pointer.MoveTo(m.x, m.y);
    button.Event_MouseMove(m.x, m.y);
    EXPECT_EQ(button.HoverShown(), m.hover);
    EXPECT_EQ(button.MouseCursor(), m.hover ? cursor : nullptr);
    EXPECT_EQ(log, m.hover == before ? Log{} : Log{m.hover ? "MouseIn" : "MouseOut"});
  }

  // While a mouse button is held down, moving changes no cursor.
  log.clear();
  {
    ScopedMouseDown held(true);
    pointer.MoveTo(2, 2);
    button.Event_MouseMove(2, 2);
  }
  EXPECT_EQ(log, Log{});
  EXPECT_TRUE(button.HoverShown());

  // A disabled button never shows it, and shows it again once enabled with
  // the pointer resting over the mask.
  pointer.MoveTo(16, 16);
  button.ButtonDisable();
  button.Event_MouseMove(16, 16);
  EXPECT_EQ(log, Log{"MouseOut"});
  EXPECT_EQ(button.MouseCursor(), nullptr);
  button.ButtonEnable();
  EXPECT_EQ(log, (Log{"MouseOut", "MouseIn"}));
}

TEST_F(PictureButtonTest, WithoutAMaskTheHoverCursorIgnoresThePointer) {
  Open(false);
  button.SetCursor(cursor);
  ScopedPointer pointer(button, 200, 200);
  button.ButtonEnable();
  EXPECT_EQ(log, Log{"MouseIn"});
  EXPECT_EQ(button.MouseCursor(), cursor);
  button.ButtonDisable();
  EXPECT_EQ(log, (Log{"MouseIn", "MouseOut"}));

  // No cursor given: nothing to show.
  button.SetCursor(nullptr);
  button.ButtonEnable();
  EXPECT_EQ(log, (Log{"MouseIn", "MouseOut"}));
}

TEST_F(PictureButtonTest, AReleaseUpdatesTheHoverCursorAndAnExitDuringAPressRemovesIt) {
  Open();
  button.SetCursor(cursor);
  ScopedPointer pointer(button, 16, 16);
  // A press on white is taken without effect; its release only updates the cursor.
  ASSERT_TRUE(button.Event_MouseDown(2, 2));
  button.Event_MouseUp(2, 2);
  EXPECT_EQ(log, Log{"MouseIn"});

  // Leaving without a press leaves the cursor to the control.
  button.Event_MouseExit();
  EXPECT_EQ(log, Log{"MouseIn"});
  EXPECT_EQ(button.MouseCursor(), cursor);

  ASSERT_TRUE(button.Event_MouseDown(16, 16));
  button.Event_MouseExit();
  EXPECT_EQ(log, (Log{"MouseIn", "MouseOut"}));
  EXPECT_EQ(button.MouseCursor(), nullptr);
  // Released outside, with the pointer there.
  pointer.MoveTo(50, 50);
  button.Event_MouseDrag(50, 50);
  button.Event_MouseUp(50, 50);
  EXPECT_EQ(log, (Log{"MouseIn", "MouseOut"}));
}

TEST_F(PictureButtonTest, AMaskSmallerThanTheControlEndsWhereItEnds) {
  Open(false);
  button.SetMask(SquareMask(20));  // black from (8, 8) to (19, 19)
  ASSERT_EQ(button.Mask()->Depth(), 1);
  EXPECT_TRUE(button.Event_MouseDown(19, 19));
  EXPECT_TRUE(button.Pushed());
  button.Event_MouseDrag(20, 20);
  EXPECT_FALSE(button.Pushed());
  button.Event_MouseUp(20, 20);
  EXPECT_TRUE(button.Event_MouseDown(25, 25));
  EXPECT_FALSE(button.Pushed());

  button.SetCursor(cursor);
  ScopedPointer pointer(button, 25, 25);
  button.CursorUpdate();
  EXPECT_FALSE(button.HoverShown());
}

}  // namespace
