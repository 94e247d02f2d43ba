// The board's drawing, read back from the pixels of its offscreen picture.
// Every sprite cut of the test resources has a colour of its own (see
// GameTestResources.h), so a pixel tells which cut was drawn there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "components/PictureFader.h"
#include "game/GameField.h"
#include "platform/Color.h"
#include "tests/game/GameFieldTestSupport.h"
#include "tests/game/GameTestResources.h"

namespace {

using namespace sprites;

// Compared exactly, both by RedPixels and in the frame test, so no sprite or blended background
// may come out as this very red, or the counts would be off.
const Color kRed = RGB(255, 0, 0);

// Allows each channel to be off by 2. The tests use it for panels and blended backgrounds; strips,
// corners, the mesh and the red frame must match exactly.
bool Near(Color a, Color b) {
  return std::abs(a.Red - b.Red) <= 2 && std::abs(a.Green - b.Green) <= 2 && std::abs(a.Blue - b.Blue) <= 2;
}
// The background over the mesh at the fader's opacity.
Color Blend(double opacity) {
  // Adding 0.5 before the cast, which truncates, rounds to the nearest integer: 200 over 100 at
  // 0.4 gives 80 + 60 + 0.5, cut to 140.
  auto mix = [&](int top, int under) { return static_cast<int>(top * opacity + under * (1 - opacity) + 0.5); };
  return RGB(mix(kBack.Red, kMesh.Red), mix(kBack.Green, kMesh.Green), mix(kBack.Blue, kMesh.Blue));
}

MATCHER_P(IsNear, color, "") {
  *result_listener << "is " << std::hex << arg.ToInt();
  return Near(arg, color);
}

// The colour expected at one sample pixel of each side strip. The corners are left out because
// ExpectStrips wants the same colour there in every case.
struct Strips {
  Color top, bottom, left, right;
};
const Strips kPlain = {kTopPlain, kBottomPlain, kLeftPlain, kRightPlain};

class GameFieldDrawing : public testing::Test {
 protected:
  GameFieldDrawing() {
    // The 400 pixels are a 20-pixel strip, six panels of 60 and another 20-pixel strip, so panel x
    // starts at 20 + 60 * x. All coordinates in these tests rest on this layout.
    field.SetBounds(0, 0, 400, 400);
    field.Event_Open();
    field.SetGameBonus(bonus);
    field.CreateOffscreen(32, true);
  }
  // A game in play, its background shown through a new fader at 0.4.
  void Play(const Rows& rows, int x, int y, int d, int points) {
    // The 0.4 has to agree with the Blend(0.4) the tests expect for the background.
    field.ItsPictureFader = std::make_shared<PictureFader>(field.ItsBackPicture1, 0.4, 0, nullptr);
    field.Load(rows);
    field.Select(x, y, d);
    field.Playing();
    bonus->SetPoints(points);
  }
  // The sprite state of every panel, one digit a panel in rows (0 intact,
  // 1 in the line, 2 openable, 3 holed), checked at the panels' centres.
  void ExpectPanels(const std::vector<std::string>& states) {
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 6; ++x) {
        SCOPED_TRACE(testing::Message() << "panel " << x << "," << y);
        // A panel's centre is 20 + 30 + 60 * x, so panel (2, 1) is read at (170, 110). The arrow
        // comes from the field's current board, which keeps the check valid after a click has
        // changed it.
        EXPECT_THAT(field.At(50 + 60 * x, 50 + 60 * y), IsNear(Panel(states[y][x] - '0', field.ItsBoard.Arrow(x, y))));
      }
    }
  }
  void ExpectStrips(const Strips& s) {
    EXPECT_EQ(field.At(200, 10), s.top);
    EXPECT_EQ(field.At(200, 390), s.bottom);
    EXPECT_EQ(field.At(10, 200), s.left);
    EXPECT_EQ(field.At(390, 200), s.right);
    // The four outermost pixels of the picture, then the innermost pixel of the top left and
    // bottom right corners, which shows that those two fill their whole 20 x 20 square.
    for (auto [x, y] : {std::pair{0, 0}, {399, 0}, {0, 399}, {399, 399}, {19, 19}, {380, 380}}) {
      EXPECT_EQ(field.At(x, y), kCorner) << x << "," << y;
    }
  }
  // Counts over the whole picture, so a stray red pixel far from the selected line also shows up.
  int RedPixels() const {
    int n = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 400; ++x) n += field.At(x, y) == kRed;
    return n;
  }

  // Declared before the field so that it is constructed first and destroyed last.
  GameTestResources resources;
  FieldProbe field;
  std::shared_ptr<BonusProbe> bonus = std::make_shared<BonusProbe>();
};

// Row 2 and column 2 each hold intact panels of both arrows as well as holed ones, so selecting
// either line shows states 1, 2 and 3 side by side. Column 2 reads h V h H H V, which gives 3 2 3
// 1 1 2.
const Rows kPlayed = {"HVhvHV", "VHVHVH", "HVhvHV", "VVHHVV", "hvHVhv", "HHVVHH"};

TEST_F(GameFieldDrawing, EachPanelShowsItsStateAndItsArrow) {
  const struct {
    const char* what;
    int x, y, d;
    std::vector<std::string> states;
  } cases[] = {
      {"row 2 selected", 1, 2, 0, {"003300", "000000", "213321", "000000", "330033", "000000"}},
      {"column 2 selected", 2, 3, 1, {"003300", "002000", "003300", "001000", "331033", "002000"}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    Play(kPlayed, tc.x, tc.y, tc.d, 0);
    field.PaintOffscreen();
    ExpectPanels(tc.states);
  }
  // Outside play no line is selected and nothing shows openable.
  field.ItsGamePhase = GameField::GamePhaseReady;
  field.ItsGameStatus = GameField::GameStatusFailed;
  field.PaintOffscreen();
  ExpectPanels({"003300", "000000", "003300", "000000", "330033", "000000"});
  EXPECT_EQ(RedPixels(), 0);
}

TEST_F(GameFieldDrawing, ThePanelsWhiteIsTransparentOverTheFadedBackground) {
  // Before any game there is no fader: the mesh shows.
  field.PaintOffscreen();
  EXPECT_EQ(field.At(21, 21), kMesh);
  // These two pixels straddle the edge of the transparent border of panel (5, 4): 5 pixels in it
  // is still see-through, 6 pixels in the sprite begins. The panel is V on the starting
  // checkerboard, as 5 + 4 is odd.
  EXPECT_EQ(field.At(20 + 60 * 5 + 5, 20 + 60 * 4 + 5), kMesh);
  EXPECT_THAT(field.At(20 + 60 * 5 + 6, 20 + 60 * 4 + 6), IsNear(Panel(0, 1)));

  Play(kPlayed, 1, 2, 0, 0);
  field.PaintOffscreen();
  EXPECT_THAT(field.At(21, 21), IsNear(Blend(0.4)));
  // A holed panel of the selected row is see-through at its edge too. The pixel is at y 141, above
  // the red frame, which starts at 143.
  EXPECT_THAT(field.At(20 + 60 * 3 + 2, 20 + 60 * 2 + 1), IsNear(Blend(0.4)));
}

TEST_F(GameFieldDrawing, TheRedFrameLiesThreePixelsInsideTheSelectedLine) {
  const struct {
    const char* what;
    int x, y, d;
    int left, top, width, height;
  } cases[] = {
      {"row 5", 2, 5, 0, 23, 323, 354, 54},
      {"row 0", 4, 0, 0, 23, 23, 354, 54},
      {"column 0", 0, 1, 1, 23, 23, 54, 354},
      {"column 3", 3, 2, 1, 203, 23, 54, 354},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    Play(kPlayed, tc.x, tc.y, tc.d, 0);
    field.PaintOffscreen();
    // A 2 x 2 pen inside the rectangle, and no red anywhere else.
    auto onFrame = [&](int x, int y) {
      // The frame is the outer rectangle less a core set in by 2 pixels on each side, which leaves
      // a band 2 pixels wide.
      const bool inside = x >= tc.left && x < tc.left + tc.width && y >= tc.top && y < tc.top + tc.height;
      const bool core = x >= tc.left + 2 && x < tc.left + tc.width - 2 && y >= tc.top + 2 &&
                        y < tc.top + tc.height - 2;
      return inside && !core;
    };
    // Going 3 pixels beyond the frame covers exactly the selected line: for row 5, y runs from 320
    // to 379.
    for (int y = tc.top - 3; y <= tc.top + tc.height + 2; ++y) {
      for (int x = tc.left - 3; x <= tc.left + tc.width + 2; ++x) {
        ASSERT_EQ(field.At(x, y) == kRed, onFrame(x, y)) << x << "," << y;
      }
    }
    // The top and bottom bands take the full width, so the side bands leave out 4 rows to avoid
    // counting the corners twice. A row gives 4 * 354 + 4 * 50 = 1616, and a column comes to the
    // same.
    EXPECT_EQ(RedPixels(), 2 * 2 * tc.width + 2 * 2 * (tc.height - 4));
  }
}

TEST_F(GameFieldDrawing, TheStripsAcrossTheSelectionAreActiveWhileAShiftCanBePaid) {
  const struct {
    const char* what;
    int d, points;
    bool linked;
    Strips strips;
  } cases[] = {
      {"row, 4 points", 0, 4, true, {kTopActive, kBottomActive, kLeftPlain, kRightPlain}},
      {"row, 3 points", 0, 3, true, kPlain},
      {"column, 4 points", 1, 4, true, {kTopPlain, kBottomPlain, kLeftActive, kRightActive}},
      {"column, 36 points", 1, 36, true, {kTopPlain, kBottomPlain, kLeftActive, kRightActive}},
      {"column, 3 points", 1, 3, true, kPlain},
      {"no gauge", 0, 8, false, kPlain},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.what);
    Play(kPlayed, 2, 2, tc.d, tc.points);
    // Done after Play and in every case, so the gauge is linked again if a case follows one
    // without it.
    field.SetGameBonus(tc.linked ? bonus : nullptr);
    field.PaintOffscreen();
    ExpectStrips(tc.strips);
  }
}

TEST_F(GameFieldDrawing, ADeadEndShowsActiveStripsInThePauseAndPlainOnesFromTheResult) {
  Play(kPlayed, 2, 2, 0, 9);
  field.ItsGameStatus = GameField::GameStatusFailed;
  bonus->SetPoints(9, 2);
  field.ItsGamePhase = GameField::GamePhaseEnding;
  field.PaintOffscreen();
  ExpectStrips({kTopActive, kBottomActive, kLeftPlain, kRightPlain});
  EXPECT_GT(RedPixels(), 0);

  field.ItsGamePhase = GameField::GamePhaseResult;
  // A completed board's frame would have moved out by 10 pixels at this sub-phase, baring the
  // sample at (200, 10). Finding plain strips and corners in place shows that a failed game's
  // frame stays put.
  field.ItsSubPhase = 5;
  field.PaintOffscreen();
  ExpectStrips(kPlain);
  ExpectPanels({"003300", "000000", "003300", "000000", "330033", "000000"});
  EXPECT_EQ(RedPixels(), 0);
}

TEST_F(GameFieldDrawing, ACompletedBoardShowsHoledPanelsInThePauseThenItsFrameSlidesOut) {
  Play(Filled("hvhvhv"), 3, 1, 1, 0);
  field.ItsGameStatus = GameField::GameStatusComplete;
  field.ItsGamePhase = GameField::GamePhaseEnding;
  field.PaintOffscreen();
  ExpectPanels(std::vector<std::string>(6, "333333"));
  EXPECT_EQ(RedPixels(), 2 * 2 * 54 + 2 * 2 * (354 - 4));
  ExpectStrips(kPlain);

  field.ItsGamePhase = GameField::GamePhaseResult;
  // Each sub-phase moves the frame out by 2 pixels, so the 20-pixel strips are gone at 10. At 4
  // the shift is 8: the top strip ends at row 11 and row 12 is bare.
  for (int sub : {0, 1, 4, 9, 10}) {
    SCOPED_TRACE(sub);
    field.ItsSubPhase = sub;
    field.PaintOffscreen();
    const int d = 2 * sub;
    // The last row or column each strip and corner still covers, and the
    // first one it has left, on each side.
    const Color under = field.At(200, 200);
    EXPECT_THAT(under, IsNear(Blend(0.4)));  // no panels
    EXPECT_EQ(field.At(200, 20 - d), under);
    EXPECT_EQ(field.At(200, 379 + d), under);
    EXPECT_EQ(field.At(20 - d, 200), under);
    EXPECT_EQ(field.At(379 + d, 200), under);
    // At a shift of 20 the coordinate 19 - d would be -1, off the picture, so the strips are
    // looked for only while part of them is left.
    if (d < 20) {
      EXPECT_EQ(field.At(200, 19 - d), kTopPlain);
      EXPECT_EQ(field.At(200, 380 + d), kBottomPlain);
      EXPECT_EQ(field.At(19 - d, 200), kLeftPlain);
      EXPECT_EQ(field.At(380 + d, 200), kRightPlain);
      EXPECT_EQ(field.At(19 - d, 19 - d), kCorner);
      EXPECT_EQ(field.At(380 + d, 19 - d), kCorner);
      EXPECT_EQ(field.At(19 - d, 380 + d), kCorner);
      EXPECT_EQ(field.At(380 + d, 380 + d), kCorner);
    } else {
      // Wholly outside: the picture holds nothing but the background.
      for (int y = 0; y < 400; y += 3)
        for (int x = 0; x < 400; x += 3) ASSERT_EQ(field.At(x, y), under) << x << "," << y;
    }
  }
}

TEST_F(GameFieldDrawing, ReadyAfterACompletionTheBackgroundStandsAlone) {
  Play(Filled("hvhvhv"), 3, 1, 1, 0);
  field.ItsGameStatus = GameField::GameStatusComplete;
  field.ItsGamePhase = GameField::GamePhaseReady;
  // In the result phase sub-phase 0 still shows the frame in place, so this checks that the ready
  // phase itself leaves it out.
  field.ItsSubPhase = 0;
  field.PaintOffscreen();
  // Taken from the corner pixel, where a frame drawn by mistake would show first; the blend check
  // below keeps the comparison from passing on a picture filled with some other colour.
  const Color background = field.At(0, 0);
  EXPECT_THAT(background, IsNear(Blend(0.4)));
  for (int y = 0; y < 400; y += 2)
    for (int x = 0; x < 400; x += 2) ASSERT_EQ(field.At(x, y), background) << x << "," << y;
}

TEST_F(GameFieldDrawing, EachTickRedrawsTheBoard) {
  Play(kPlayed, 1, 2, 0, 0);
  field.GameStep();  // waits for a click, and draws
  ExpectPanels({"003300", "000000", "213321", "000000", "330033", "000000"});
  // Panel (0, 2) is an intact H in the selected row, so opening it makes it the pivot and turns
  // the selection to column 0. That column then reads H V h V h H, hence 1 2 3 2 3 1 from the top.
  field.MouseClick(Px(0), Px(2));
  field.GameStep();
  // Column 0 is selected through the new hole.
  ExpectPanels({"103300", "200000", "303300", "200000", "330033", "100000"});
}

}  // namespace
