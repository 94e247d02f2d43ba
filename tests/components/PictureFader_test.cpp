/*
 * Fades pictures by drawing them repeatedly onto small surfaces and reading the pixels back. Each
 * drawing first adds the stored rate to the fade value, then paints with the result, so the number
 * of drawings is the clock in these tests. On reaching 1 or 0 the value is clamped there and the
 * status changes to opaque or invisible. A probe subclass reads the stored value, status, rate and
 * shape mask, which pixels alone cannot tell apart. The later tests turn to the shape modes, the
 * independence from the source picture and the position of the drawing.
 */
#include "components/PictureFader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "tests/support/TestFiles.h"

namespace {

const Color kBlack = RGB(0, 0, 0);
const Color kWhite = RGB(255, 255, 255);
// As a background, blue tells a pixel left untouched from one painted black.
const Color kBlue = RGB(0, 0, 255);
const Color kRed = RGB(255, 0, 0);

// Opens the inherited fade state for reading only; the tests change it solely through SetFadeRate
// and DrawPicture.
class Probe : public PictureFader {
 public:
  using PictureFader::PictureFader;
  double Value() const { return ItsFadeValue; }
  int Status() const { return ItsStatus; }
  double Rate() const { return ItsFadeRate; }
  const std::shared_ptr<Picture>& ShapeMask() const { return ItsOriginalMask; }
};

Color At(const std::shared_ptr<Picture>& p, int x, int y) { return p->RGBSurface()->Pixel(x, y); }

// One drawing of the fader onto a fresh surface of the given colour.
std::shared_ptr<Picture> DrawOnto(PictureFader& fader, Color background, int w = 4, int h = 4) {
  // A fresh target each time keeps one drawing from blending over the previous one. Each call also
  // moves the fade on by one step, so a test must call this exactly as often as it means to count.
  auto target = Solid(w, h, background);
  fader.DrawPicture(*target->Graphics(), 0, 0);
  return target;
}

// A white picture drawn over black shows its opacity as the grey level.
void ExpectLevel(const std::shared_ptr<Picture>& target, int x, int y, double opacity) {
  // White at opacity 0.4 over black gives 0.4 * 255 = 102 in each channel. The tolerance of 1.5
  // allows for rounding in the blend, while the channels must still agree exactly.
  const Color c = At(target, x, y);
  EXPECT_NEAR(c.Red, opacity * 255, 1.5) << "at " << x << "," << y << " expected opacity " << opacity;
  EXPECT_EQ(c.Red, c.Green);
  EXPECT_EQ(c.Red, c.Blue);
}

TEST(PictureFader, HoldsTheOpacityItWasMadeWith) {
  Probe fader(Solid(4, 4, kWhite), 0.4, PictureFader::MaskModeNone, nullptr);
  // With no rate set, the value must stay put however often the picture is drawn. Adding a rate of
  // 0 is exact, so the value is compared without a tolerance afterwards.
  for (int i = 0; i < 5; ++i) {
    auto target = DrawOnto(fader, kBlack);
    ExpectLevel(target, 0, 0, 0.4);
    ExpectLevel(target, 3, 3, 0.4);
  }
  EXPECT_EQ(fader.Status(), PictureFader::FadeStatusFading);
  EXPECT_EQ(fader.Value(), 0.4);
  EXPECT_TRUE(fader.IsVisible());
  EXPECT_FALSE(fader.IsOpaque());
  EXPECT_EQ(fader.VersionInfo(), "2012-11-23,1");
}

TEST(PictureFader, TheBoardsFadeInBecomesOpaqueOnTheTwelfthDrawing) {
  Probe fader(Solid(4, 4, kWhite), 0.4, PictureFader::MaskModeNone, nullptr);
  fader.SetFadeRate(0.05);
  for (int i = 1; i <= 11; ++i) {
    SCOPED_TRACE(i);
    auto target = DrawOnto(fader, kBlack);
    // The step comes before the painting: the first drawing already shows 0.45, not 0.4, and the
    // eleventh shows 0.95.
    ExpectLevel(target, 1, 2, 0.4 + 0.05 * i);
    EXPECT_FALSE(fader.IsOpaque());
  }
  // Double precision overshoots a little without reaching 1.
  EXPECT_EQ(fader.Value(), 0.9500000000000004);

  // The next step passes 1, so the value is clamped to exactly 1.0 and the pixels are pure white,
  // with no blend rounding left.
  auto twelfth = DrawOnto(fader, kBlack);
  EXPECT_EQ(At(twelfth, 0, 0), kWhite);
  EXPECT_EQ(At(twelfth, 3, 3), kWhite);
  EXPECT_TRUE(fader.IsOpaque());
  EXPECT_EQ(fader.Value(), 1.0);
  // Once the end is reached, further drawings leave the value alone although the rate of 0.05 is
  // still stored.
  for (int i = 13; i <= 15; ++i) EXPECT_EQ(At(DrawOnto(fader, kBlack), 2, 2), kWhite);
  EXPECT_EQ(fader.Status(), PictureFader::FadeStatusOpaque);
}

TEST(PictureFader, AFadeOutBecomesInvisibleOnTheEleventhDrawing) {
  Probe fader(Solid(4, 4, kWhite), 1.0, PictureFader::MaskModeNone, nullptr);
  fader.SetFadeRate(-0.1);
  // A negative rate takes an opaque fader back to fading at once, before anything is drawn.
  EXPECT_EQ(fader.Status(), PictureFader::FadeStatusFading);
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    ExpectLevel(DrawOnto(fader, kBlack), 0, 0, 1.0 - 0.1 * i);
  }
  // Ten subtractions of 0.1 leave a tiny positive remainder instead of 0, so the fader still
  // counts as visible after the tenth drawing. The eleventh takes it below 0, where it is clamped.
  EXPECT_EQ(fader.Value(), 1.3877787807814457e-16);
  EXPECT_TRUE(fader.IsVisible());

  EXPECT_EQ(At(DrawOnto(fader, kBlue), 1, 1), kBlue);  // drawn fully transparent
  EXPECT_EQ(fader.Status(), PictureFader::FadeStatusInvisible);
  EXPECT_EQ(fader.Value(), 0.0);
  EXPECT_FALSE(fader.IsVisible());
  EXPECT_EQ(At(DrawOnto(fader, kBlue), 1, 1), kBlue);
}

TEST(PictureFader, AFadeThatLandsExactlyOnAnEndStopsThere) {
  // 0.5 + 0.5 and 0.5 - 0.5 are exact in double precision.
  const struct {
    double rate;
    int status;
    Color seen;  // drawn over blue
  } cases[] = {{0.5, PictureFader::FadeStatusOpaque, kWhite}, {-0.5, PictureFader::FadeStatusInvisible, kBlue}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.rate);
    Probe fader(Solid(4, 4, kWhite), 0.5, PictureFader::MaskModeNone, nullptr);
    fader.SetFadeRate(tc.rate);
    // A single drawing suffices, since the end is reached at equality and need not be passed.
    EXPECT_EQ(At(DrawOnto(fader, kBlue), 1, 1), tc.seen);
    EXPECT_EQ(fader.Status(), tc.status);
    EXPECT_EQ(fader.IsVisible(), tc.status != PictureFader::FadeStatusInvisible);
    EXPECT_EQ(fader.IsOpaque(), tc.status == PictureFader::FadeStatusOpaque);
  }
}

TEST(PictureFader, TheInitialFadeChoosesTheStatus) {
  // Starting values outside 0 to 1 are clamped at construction: 2.5 is held as 1.0 and -1.0 as
  // 0.0.
  const struct {
    double fade;
    int status;
    double value;
  } cases[] = {{1.0, PictureFader::FadeStatusOpaque, 1.0},     {2.5, PictureFader::FadeStatusOpaque, 1.0},
               {0.0, PictureFader::FadeStatusInvisible, 0.0},  {-1.0, PictureFader::FadeStatusInvisible, 0.0},
               {0.25, PictureFader::FadeStatusFading, 0.25}};
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.fade);
    Probe fader(Solid(4, 4, kWhite), tc.fade, PictureFader::MaskModeNone, nullptr);
    EXPECT_EQ(fader.Status(), tc.status);
    EXPECT_EQ(fader.Value(), tc.value);
    EXPECT_EQ(fader.Rate(), 0.0);
    // Drawing twice shows that an end state holds with a rate of 0. The fading case at 0.25 is
    // drawn too, but its pixels are not checked.
    for (int i = 0; i < 2; ++i) {
      auto target = DrawOnto(fader, kBlue);
      if (tc.status == PictureFader::FadeStatusOpaque) {
        EXPECT_EQ(At(target, 2, 2), kWhite);  // the mask as made: opaque
      } else if (tc.status == PictureFader::FadeStatusInvisible) {
        EXPECT_EQ(At(target, 2, 2), kBlue);
      }
    }
  }

  // Invisible until a positive rate starts the fade-in.
  Probe hidden(Solid(4, 4, kWhite), 0.0, PictureFader::MaskModeNone, nullptr);
  // The fade-in starts from 0, so the first drawing shows 0.25 and the second 0.5.
  hidden.SetFadeRate(0.25);
  ExpectLevel(DrawOnto(hidden, kBlack), 0, 0, 0.25);
  ExpectLevel(DrawOnto(hidden, kBlack), 0, 0, 0.5);
}

TEST(PictureFader, RatesThatCannotLeaveAnEndAreIgnoredEntirely) {
  // An invisible fader that still remembers the -0.1 it faded out with.
  Probe invisible(Solid(2, 2, kWhite), 0.05, PictureFader::MaskModeNone, nullptr);
  // One drawing is enough to finish: 0.05 - 0.1 is below 0.
  invisible.SetFadeRate(-0.1);
  DrawOnto(invisible, kBlack, 2, 2);
  ASSERT_EQ(invisible.Status(), PictureFader::FadeStatusInvisible);
  for (double rate : {0.0, -0.2}) {
    invisible.SetFadeRate(rate);
    EXPECT_EQ(invisible.Status(), PictureFader::FadeStatusInvisible);
    // The old rate must survive. Storing the refused 0.0 or -0.2 would leave the status right and
    // show up only here.
    EXPECT_EQ(invisible.Rate(), -0.1);
  }

  // An opaque fader that still remembers the 0.05 it faded in with.
  Probe opaque(Solid(2, 2, kWhite), 0.96, PictureFader::MaskModeNone, nullptr);
  // 0.96 + 0.05 passes 1, so this fader is opaque after one drawing.
  opaque.SetFadeRate(0.05);
  DrawOnto(opaque, kBlack, 2, 2);
  ASSERT_EQ(opaque.Status(), PictureFader::FadeStatusOpaque);
  for (double rate : {0.3, 0.0}) {
    opaque.SetFadeRate(rate);
    EXPECT_EQ(opaque.Status(), PictureFader::FadeStatusOpaque);
    EXPECT_EQ(opaque.Rate(), 0.05);
  }
}

TEST(PictureFader, AnyRateReplacesTheRateOfAFadeUnderWay) {
  Probe fader(Solid(4, 4, kWhite), 0.4, PictureFader::MaskModeNone, nullptr);
  // The value runs 0.4, 0.5, 0.45, 0.45: each new rate applies from the value already reached, not
  // from the starting one.
  fader.SetFadeRate(0.1);
  ExpectLevel(DrawOnto(fader, kBlack), 0, 0, 0.5);
  fader.SetFadeRate(-0.05);  // reverses at the next drawing
  ExpectLevel(DrawOnto(fader, kBlack), 0, 0, 0.45);
  fader.SetFadeRate(0.0);  // holds
  ExpectLevel(DrawOnto(fader, kBlack), 0, 0, 0.45);
  EXPECT_EQ(fader.Status(), PictureFader::FadeStatusFading);
}

TEST(PictureFader, NonWhiteShapeFadesOnlyWhatIsNotPureWhite) {
  // Mode 7 must give the same shape as MaskModeNonWhite.
  for (int mode : {PictureFader::MaskModeNonWhite, 7}) {
    SCOPED_TRACE(mode);
    auto source = Solid(3, 2, kWhite);
    // One level of blue below white is enough to belong to the shape, so the comparison with white
    // has to be exact.
    source->RGBSurface()->SetPixel(1, 0, RGB(0xFF, 0xFF, 0xFE));
    source->RGBSurface()->SetPixel(2, 1, kRed);
    Probe fader(source, 0.4, mode, nullptr);

    auto held = DrawOnto(fader, kBlack, 3, 2);
    EXPECT_EQ(At(held, 0, 0), kBlack);  // pure white: outside the shape
    EXPECT_EQ(At(held, 2, 0), kBlack);
    EXPECT_NEAR(At(held, 1, 0).Red, 0.4 * 255, 1.5);  // #FFFFFE: inside
    EXPECT_NEAR(At(held, 2, 1).Red, 0.4 * 255, 1.5);
    EXPECT_EQ(At(held, 2, 1).Green, 0);

    // 0.4 + 1.0 is clamped to 1, which makes the fader opaque in a single drawing.
    fader.SetFadeRate(1.0);
    auto opaque = DrawOnto(fader, kBlack, 3, 2);
    ASSERT_TRUE(fader.IsOpaque());
    EXPECT_EQ(At(opaque, 0, 0), kBlack);  // still transparent when opaque
    EXPECT_EQ(At(opaque, 1, 0), RGB(0xFF, 0xFF, 0xFE));
    EXPECT_EQ(At(opaque, 2, 1), kRed);
  }
}

TEST(PictureFader, FromPictureUsesTheMaskPictureOrTheWholePicture) {
  // Without a mask picture the whole picture is the shape: white fades too.
  Probe whole(Solid(4, 4, kWhite), 0.4, PictureFader::MaskModeFromPicture, nullptr);
  // At dereferences the picture, so a null mask has to end the test here.
  ASSERT_TRUE(whole.ShapeMask());
  // Black in the shape mask marks what is drawn; with no mask picture given, it is black all over.
  EXPECT_EQ(At(whole.ShapeMask(), 3, 3), kBlack);
  auto held = DrawOnto(whole, kBlack);
  ExpectLevel(held, 0, 0, 0.4);
  ExpectLevel(held, 3, 3, 0.4);
  whole.SetFadeRate(0.6);
  EXPECT_EQ(At(DrawOnto(whole, kBlack), 3, 0), kWhite);

  // A mask picture black on the left half, white on the right.
  auto shape = Solid(4, 4, kWhite);
  shape->Graphics()->ForeColor = kBlack;
  // Columns 0 and 1 turn black, so x = 1 is the last column inside the shape and x = 2 the first
  // outside.
  shape->Graphics()->FillRect(0, 0, 2, 4);
  Probe half(Solid(4, 4, kWhite), 0.4, PictureFader::MaskModeFromPicture, shape);
  auto target = DrawOnto(half, kBlack);
  ExpectLevel(target, 1, 3, 0.4);
  // The source is white here as well, so only the mask can keep this pixel black.
  EXPECT_EQ(At(target, 2, 0), kBlack);
  half.SetFadeRate(0.6);
  auto opaque = DrawOnto(half, kBlack);
  EXPECT_EQ(At(opaque, 0, 0), kWhite);
  EXPECT_EQ(At(opaque, 3, 3), kBlack);
}

TEST(PictureFader, LaterChangesToTheSourceDoNotShow) {
  // The two values cover the opaque and the blended drawing, which must both use pixels of the
  // fader's own.
  for (double fade : {1.0, 0.4}) {
    SCOPED_TRACE(fade);
    auto source = Solid(4, 4, kRed);
    Probe fader(source, fade, PictureFader::MaskModeNone, nullptr);
    // The source is repainted before the first drawing, so a copy taken only at that drawing would
    // already be blue.
    source->Graphics()->ForeColor = kBlue;
    source->Graphics()->FillRect(0, 0, 4, 4);
    const Color c = At(DrawOnto(fader, kBlack), 1, 1);
    EXPECT_NEAR(c.Red, fade * 255, 1.5);
    EXPECT_EQ(c.Blue, 0);
  }
}

TEST(PictureFader, DrawsAtTheGivenPointInItsOwnSize) {
  Probe fader(Solid(2, 2, kRed), 1.0, PictureFader::MaskModeNone, nullptr);
  auto target = Solid(6, 6, kBlue);
  // A 2 x 2 picture at (3, 1) covers x 3 to 4 and y 1 to 2. The blue points checked lie just left,
  // right and below.
  fader.DrawPicture(*target->Graphics(), 3, 1);
  EXPECT_EQ(At(target, 2, 1), kBlue);
  EXPECT_EQ(At(target, 3, 1), kRed);
  EXPECT_EQ(At(target, 4, 2), kRed);
  EXPECT_EQ(At(target, 5, 2), kBlue);
  EXPECT_EQ(At(target, 4, 3), kBlue);
}

}  // namespace
