/*
 * Paints the preview control onto a grey picture that plays the screen and reads single pixels
 * back to see which layer won. SetPicture gives the control the working picture, SetPanelMode
 * switches the panel overlay, and Event_Paint draws the result. The overlay and its mask are read
 * from the resources folder, so the fixture writes its own pair there before a test makes a
 * control.
 */
#include "dialogs/PicturePreview.h"

#include <gtest/gtest.h>

#include <memory>

#include "components/Resources.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/TestSeams.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolder.h"

namespace {

// The colours differ from one another, so one pixel is enough to name the layer it came from.
constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kOverlay = RGB(200, 30, 30);
constexpr Color kWorking = RGB(20, 120, 40);
constexpr Color kScreen = RGB(90, 90, 90);  // what the erase left

// Opens the control's inherited state to the tests without changing how it paints.
class Preview : public PicturePreview {
 public:
  bool Mode() const { return ItsPanelMode; }
  const std::shared_ptr<Picture>& Shown() const { return ItsPreviewPicture; }
};

// A resources folder whose panel overlay covers the left half (its mask
// black there) and lets the right half through (white).
class PicturePreviewTest : public ::testing::Test {
 protected:
  // The mask is black over columns 0 to 199 and white from 200 on, so x 100 samples the covered
  // half and x 300 the clear one.
  PicturePreviewTest() {
    WriteSolidPng(resources, "DummyPanelPict.png", 400, 400, kOverlay);
    auto mask = Solid(400, 400, kWhite);
    mask->Graphics()->ForeColor = RGB(0, 0, 0);
    mask->Graphics()->FillRect(0, 0, 200, 400);
    SavePicture(resources, "DummyPanelMask.png", mask);
  }

  // The control's paint onto a screen of kScreen.
  std::shared_ptr<Picture> Painted(Preview& preview) {
    auto screen = Solid(400, 400, kScreen);
    preview.Event_Paint(*screen->Graphics());
    return screen;
  }

  // Must stay above folder, whose initializer calls resources.Path(): members are built in the
  // order they are declared.
  TestFolder resources;
  ScopedFreshResources freshResources;
  ScopedSpecialFolder folder{ScopedSpecialFolder::Which::Resources, resources.Path()};
};

}  // namespace

TEST_F(PicturePreviewTest, PaintsNothingBeforeAPictureIsSet) {
  Preview preview;
  EXPECT_EQ(Painted(preview)->Graphics()->Pixel(10, 10), kScreen);
}

TEST_F(PicturePreviewTest, ShowsThePictureItselfSoLaterDrawingShows) {
  Preview preview;
  auto working = Solid(400, 400, kWorking);
  preview.SetPicture(working);
  // Pointer equality: the control shares the caller's picture, and a copy would fail here and miss
  // the blue drawn below.
  EXPECT_EQ(preview.Shown(), working);
  EXPECT_EQ(Painted(preview)->Graphics()->Pixel(300, 300), kWorking);
  working->Graphics()->ForeColor = RGB(0, 0, 255);
  working->Graphics()->FillRect(0, 0, 10, 10);
  EXPECT_EQ(Painted(preview)->Graphics()->Pixel(5, 5), RGB(0, 0, 255));
}

TEST_F(PicturePreviewTest, TheOverlayCoversOnlyWhereItsMaskIsOpaque) {
  Preview preview;
  auto working = Solid(400, 400, kWorking);
  preview.SetPicture(working);
  preview.SetPanelMode(true);
  auto on = Painted(preview);
  EXPECT_EQ(on->Graphics()->Pixel(100, 200), kOverlay);
  EXPECT_EQ(on->Graphics()->Pixel(300, 200), kWorking);

  preview.SetPanelMode(false);
  EXPECT_FALSE(preview.Mode());
  EXPECT_EQ(Painted(preview)->Graphics()->Pixel(100, 200), kWorking);
  // The working picture itself never takes the overlay.
  EXPECT_EQ(working->Graphics()->Pixel(100, 200), kWorking);
}

TEST_F(PicturePreviewTest, ASmallerPictureLeavesTheRestAsErased) {
  Preview preview;
  preview.SetPicture(Solid(100, 50, kWorking));
  auto screen = Painted(preview);
  // The picture is drawn at the origin in its own size. (99, 49) is its last pixel, and the points
  // just past its right and bottom edges keep the screen's grey, so it is not stretched to fill
  // the control.
  EXPECT_EQ(screen->Graphics()->Pixel(99, 49), kWorking);
  EXPECT_EQ(screen->Graphics()->Pixel(100, 10), kScreen);
  EXPECT_EQ(screen->Graphics()->Pixel(10, 50), kScreen);
}

// Stands outside the fixture, whose constructor would write the overlay files.
TEST(PicturePreviewWithoutOverlay, AMissingOverlayDrawsNothingOver) {
  TestFolder empty;
  ScopedFreshResources freshResources;
  ScopedSpecialFolder folder{ScopedSpecialFolder::Which::Resources, empty.Path()};
  Preview preview;
  preview.SetPicture(Solid(400, 400, kWorking));
  // With the mode on and no images to load, the paint must still get as far as the working
  // picture.
  preview.SetPanelMode(true);
  auto screen = Solid(400, 400, kScreen);
  preview.Event_Paint(*screen->Graphics());
  EXPECT_EQ(screen->Graphics()->Pixel(100, 200), kWorking);
}
