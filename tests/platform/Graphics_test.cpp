#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <string>
#include <vector>

#include "platform/internal/GraphicsTarget.h"
#include "platform/Picture.h"
#include "tests/support/TestFiles.h"

namespace {

// The picture's pixels as text rows, one character per pixel from a legend,
// so a whole small picture can be compared at once.
std::vector<std::string> Rows(const std::shared_ptr<Picture>& p, const std::vector<std::pair<Color, char>>& legend) {
  std::vector<std::string> rows;
  for (int y = 0; y < p->Height(); ++y) {
    std::string row;
    for (int x = 0; x < p->Width(); ++x) {
      char ch = '?';
      for (auto [c, mark] : legend)
        if (p->RGBSurface()->Pixel(x, y) == c) ch = mark;
      row += ch;
    }
    rows.push_back(row);
  }
  return rows;
}

uint8_t Expected(int src, int dst, double opacity) {
  return static_cast<uint8_t>(std::lround(src * opacity + dst * (1.0 - opacity)));
}

// Rows holding at least one pixel darker than mid grey.
std::vector<bool> DarkRows(const std::shared_ptr<Picture>& p) {
  std::vector<bool> dark(static_cast<size_t>(p->Height()), false);
  for (int y = 0; y < p->Height(); ++y)
    for (int x = 0; x < p->Width(); ++x)
      if (p->RGBSurface()->Pixel(x, y).Value() < 0.5) dark[static_cast<size_t>(y)] = true;
  return dark;
}

constexpr Color kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255);

}  // namespace

TEST(Graphics, FillRectIsExactAndClipped) {
  auto p = Solid(5, 4, kWhite);
  auto g = p->Graphics();
  g->ForeColor = kRed;
  g->FillRect(-2, -1, 4, 2);  // over the top-left corner
  g->FillRect(4, 3, 10, 10);  // over the bottom-right corner
  g->FillRect(2, 2, 0, 5);    // nothing: no width
  g->FillRect(2, 2, -3, -3);  // nothing: negative size
  g->FillRect(9, 0, 2, 2);    // nothing: wholly outside
  EXPECT_EQ(Rows(p, {{kWhite, '.'}, {kRed, 'R'}}), (std::vector<std::string>{"RR...", ".....", ".....", "....R"}));
}

TEST(Graphics, DrawRectOutlinesInsideWithThePen) {
  auto p = Solid(8, 7, kWhite);
  auto g = p->Graphics();
  g->ForeColor = kRed;
  g->PenWidth = 2;
  g->PenHeight = 1;
  g->DrawRect(1, 1, 6, 5);
  EXPECT_EQ(Rows(p, {{kWhite, '.'}, {kRed, 'R'}}),
            (std::vector<std::string>{"........", ".RRRRRR.", ".RR..RR.", ".RR..RR.", ".RR..RR.", ".RRRRRR.", "........"}));

  // A pen as thick as half the rectangle fills it; a rectangle over the
  // edge keeps the part inside.
  auto q = Solid(4, 4, kWhite);
  auto h = q->Graphics();
  h->ForeColor = kBlue;
  h->PenWidth = h->PenHeight = 2;
  h->DrawRect(0, 0, 3, 4);
  h->PenWidth = h->PenHeight = 1;
  h->DrawRect(3, -1, 3, 3);
  EXPECT_EQ(Rows(q, {{kWhite, '.'}, {kBlue, 'B'}}), (std::vector<std::string>{"BBBB", "BBBB", "BBB.", "BBB."}));
}

TEST(Graphics, MaskBlendsLinearlyAndExactly) {
  const Color src = RGB(200, 30, 90), dst = RGB(10, 250, 60);
  for (int grey : {0, 1, 64, 127, 128, 153, 200, 254, 255}) {
    SCOPED_TRACE(grey);
    auto picture = Solid(3, 2, src);
    auto mask = picture->Mask(true);
    mask->Graphics()->ForeColor = RGB(grey, grey, grey);
    mask->Graphics()->FillRect(0, 0, 3, 2);
    auto target = Solid(3, 2, dst);
    target->Graphics()->UseOldRenderer = true;
    target->Graphics()->DrawPicture(picture, 0, 0);
    const double opacity = 1.0 - grey / 255.0;
    EXPECT_EQ(target->RGBSurface()->Pixel(2, 1), RGB(Expected(src.Red, dst.Red, opacity),
                                                     Expected(src.Green, dst.Green, opacity),
                                                     Expected(src.Blue, dst.Blue, opacity)));
  }
}

TEST(Graphics, MaskBrightnessIsItsLargestChannel) {
  auto picture = Solid(1, 1, RGB(0, 0, 0));
  auto mask = picture->Mask(true);
  mask->RGBSurface()->SetPixel(0, 0, RGB(255, 0, 0));  // brightness 1: transparent
  auto target = Solid(1, 1, kBlue);
  target->Graphics()->DrawPicture(picture, 0, 0);
  EXPECT_EQ(target->RGBSurface()->Pixel(0, 0), kBlue);
}

TEST(Graphics, TransparentSkipsPureWhiteOnly) {
  auto sprite = Picture::Create(3, 1, 32);  // white
  sprite->RGBSurface()->SetPixel(1, 0, RGB(255, 255, 254));
  sprite->RGBSurface()->SetPixel(2, 0, kRed);
  auto target = Solid(3, 1, kBlue);
  target->Graphics()->DrawPicture(sprite, 0, 0);
  EXPECT_EQ(target->RGBSurface()->Pixel(0, 0), kWhite);  // not transparent yet

  sprite->Transparent = 1;
  target->Graphics()->ForeColor = kBlue;
  target->Graphics()->FillRect(0, 0, 3, 1);
  target->Graphics()->DrawPicture(sprite, 0, 0);
  EXPECT_EQ(target->RGBSurface()->Pixel(0, 0), kBlue);
  EXPECT_EQ(target->RGBSurface()->Pixel(1, 0), RGB(255, 255, 254));
  EXPECT_EQ(target->RGBSurface()->Pixel(2, 0), kRed);

  // With a mask as well, white stays out and the rest follows the mask.
  auto mask = sprite->Mask(true);
  mask->Graphics()->ForeColor = RGB(255, 255, 255);
  mask->Graphics()->FillRect(1, 0, 1, 1);
  target->Graphics()->FillRect(0, 0, 3, 1);
  target->Graphics()->DrawPicture(sprite, 0, 0);
  EXPECT_EQ(Rows(target, {{kBlue, 'B'}, {kRed, 'R'}}), (std::vector<std::string>{"BBR"}));
}

TEST(Graphics, ChangesToPictureMaskAndTransparencyShowAtTheNextDraw) {
  auto sprite = Solid(2, 1, kRed);
  sprite->RGBSurface()->SetPixel(1, 0, kWhite);
  sprite->Transparent = 1;
  auto target = Solid(2, 1, kBlue);
  auto g = target->Graphics();
  auto drawOnBlue = [&] {
    g->ForeColor = kBlue;
    g->FillRect(0, 0, 2, 1);
    g->DrawPicture(sprite, 0, 0);
    return Rows(target, {{kBlue, 'B'}, {kRed, 'R'}, {kWhite, 'W'}, {RGB(0, 255, 0), 'G'}})[0];
  };
  EXPECT_EQ(drawOnBlue(), "RB");
  sprite->Transparent = 0;
  EXPECT_EQ(drawOnBlue(), "RW");
  sprite->Transparent = 1;
  sprite->Mask(true);  // all black: nothing changes
  EXPECT_EQ(drawOnBlue(), "RB");
  sprite->Mask()->Graphics()->ForeColor = kWhite;
  sprite->Mask()->Graphics()->FillRect(0, 0, 1, 1);
  EXPECT_EQ(drawOnBlue(), "BB");
  sprite->Mask()->RGBSurface()->SetPixel(0, 0, RGB(0, 0, 0));
  sprite->Graphics()->ForeColor = RGB(0, 255, 0);
  sprite->Graphics()->FillRect(0, 0, 1, 1);
  EXPECT_EQ(drawOnBlue(), "GB");
}

TEST(Graphics, OldRendererScalesToTheNearestPixel) {
  // A 2 x 2 checker: red, blue / blue, red.
  auto checker = Solid(2, 2, kRed);
  checker->RGBSurface()->SetPixel(1, 0, kBlue);
  checker->RGBSurface()->SetPixel(0, 1, kBlue);
  auto target = Solid(5, 4, kWhite);
  auto g = target->Graphics();
  g->UseOldRenderer = true;
  g->DrawPicture(checker, 0, 0, 4, 4, 0, 0, 2, 2);
  EXPECT_EQ(Rows(target, {{kWhite, '.'}, {kRed, 'R'}, {kBlue, 'B'}}),
            (std::vector<std::string>{"RRBB.", "RRBB.", "BBRR.", "BBRR."}));

  // Halving takes the pixel under each destination pixel's centre.
  auto stripes = Picture::Create(4, 1, 32);
  const Color colours[] = {kRed, kBlue, RGB(0, 255, 0), RGB(0, 0, 0)};
  for (int x = 0; x < 4; ++x) stripes->RGBSurface()->SetPixel(x, 0, colours[x]);
  auto small = Solid(2, 1, kWhite);
  small->Graphics()->UseOldRenderer = true;
  small->Graphics()->DrawPicture(stripes, 0, 0, 2, 1, 0, 0, 4, 1);
  EXPECT_EQ(small->RGBSurface()->Pixel(0, 0), kBlue);
  EXPECT_EQ(small->RGBSurface()->Pixel(1, 0), RGB(0, 0, 0));
}

TEST(Graphics, NewRendererScalesSmoothly) {
  auto pair = Solid(2, 1, RGB(0, 0, 0));
  pair->RGBSurface()->SetPixel(1, 0, kWhite);
  auto target = Solid(8, 1, kRed);
  target->Graphics()->DrawPicture(pair, 0, 0, 8, 1, 0, 0, 2, 1);
  // Somewhere between the two halves lies a grey that neither pixel has.
  bool between = false;
  for (int x = 0; x < 8; ++x) {
    Color c = target->RGBSurface()->Pixel(x, 0);
    if (c.Red == c.Green && c.Green == c.Blue && c.Red > 20 && c.Red < 235) between = true;
  }
  EXPECT_TRUE(between);
  EXPECT_EQ(target->RGBSurface()->Pixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(target->RGBSurface()->Pixel(7, 0), kWhite);
}

TEST(Graphics, DrawPictureClipsToSurfaceAndSource) {
  auto sprite = Solid(3, 3, kRed);
  auto target = Solid(4, 4, kWhite);
  auto g = target->Graphics();
  g->UseOldRenderer = true;
  g->DrawPicture(sprite, -2, -2);  // only its bottom-right pixel lands
  g->DrawPicture(sprite, 3, 3);    // only its top-left pixel lands
  EXPECT_EQ(Rows(target, {{kWhite, '.'}, {kRed, 'R'}}), (std::vector<std::string>{"R...", "....", "....", "...R"}));

  // A source rectangle reaching past the picture draws only what the
  // picture has.
  auto t2 = Solid(4, 4, kWhite);
  t2->Graphics()->DrawPicture(sprite, 0, 0, 4, 4, 1, 1, 4, 4);
  EXPECT_EQ(Rows(t2, {{kWhite, '.'}, {kRed, 'R'}}), (std::vector<std::string>{"RR..", "RR..", "....", "...."}));

  // Degenerate rectangles and a nil picture draw nothing.
  auto t3 = Solid(2, 2, kWhite);
  auto h = t3->Graphics();
  h->DrawPicture(nullptr, 0, 0);
  h->DrawPicture(nullptr, 0, 0, 2, 2, 0, 0, 2, 2);
  h->DrawPicture(sprite, 0, 0, 0, 2, 0, 0, 3, 3);
  h->DrawPicture(sprite, 0, 0, 2, 2, 0, 0, -1, 3);
  h->DrawPicture(sprite, 0, 0, 2, 2, 5, 5, 2, 2);
  EXPECT_EQ(Rows(t3, {{kWhite, '.'}}), (std::vector<std::string>{"..", ".."}));
}

TEST(Graphics, DrawingAPictureIntoItselfReadsItsOldPixels) {
  const Color colours[] = {kRed, kBlue, RGB(0, 255, 0), RGB(0, 0, 0)};
  for (bool masked : {false, true}) {
    SCOPED_TRACE(masked);
    auto p = Picture::Create(4, 1, 32);
    for (int x = 0; x < 4; ++x) p->RGBSurface()->SetPixel(x, 0, colours[x]);
    if (masked) p->Mask(true);
    p->Graphics()->UseOldRenderer = true;
    p->Graphics()->DrawPicture(p, 1, 0);
    EXPECT_EQ(Rows(p, {{kRed, 'R'}, {kBlue, 'B'}, {RGB(0, 255, 0), 'G'}}), (std::vector<std::string>{"RRBG"}));
  }
}

TEST(Graphics, DrawingIntoALowDepthPictureReducesTheResult) {
  auto gauge = Picture::Create(4, 4, 8);
  auto tile = Solid(2, 2, RGB(100, 50, 50));
  auto g = gauge->Graphics();
  g->UseOldRenderer = true;
  g->DrawPicture(tile, 0, 0);
  EXPECT_EQ(g->Pixel(1, 1), RGB(102, 51, 51));
  // Half opacity over white gives a colour the palette does not hold.
  tile->Mask(true)->RGBSurface()->SetPixel(0, 0, RGB(128, 128, 128));
  g->DrawPicture(tile, 2, 2);
  EXPECT_EQ(g->Pixel(2, 2), RGB(153, 153, 153));
}

TEST(Graphics, OutlivedPictureDrawsNothing) {
  auto p = Picture::Create(2, 2, 32);
  auto g = p->Graphics();
  auto sprite = Solid(1, 1, kRed);
  p.reset();
  EXPECT_EQ(g->Width(), 0);
  g->FillRect(0, 0, 2, 2);
  g->DrawPicture(sprite, 0, 0);
  g->DrawString("abc", 0, 10);
  EXPECT_EQ(g->Pixel(0, 0), RGB(0, 0, 0));
}

TEST(Graphics, TextMetricsOfTheDefaultFont) {
  auto p = Picture::Create(10, 10, 32);
  auto g = p->Graphics();
  EXPECT_EQ(g->TextFont, "IPAGothic");
  EXPECT_EQ(g->TextSize, 12);
  EXPECT_GT(g->TextAscent(), 6);
  EXPECT_GT(g->TextHeight(), g->TextAscent());
  EXPECT_LE(g->TextHeight(), 18);
  EXPECT_EQ(g->StringWidth(""), 0);
  // A full-width character is about as wide as the font is tall.
  EXPECT_NEAR(g->StringWidth("ぴよぷく"), 48, 4);
  EXPECT_LT(g->StringWidth("ab"), g->StringWidth("abcd"));
  g->TextSize = 24;
  EXPECT_NEAR(g->StringWidth("ぴよぷく"), 96, 6);
}

// Text measured for a control must be measured in the control's font.
TEST(Graphics, TheSystemFontIsTheControlsFont) {
  auto p = Picture::Create(10, 10, 32);
  auto g = p->Graphics();
  const std::string text = "pictsフォルダ内に 20000 件有ります。";
  const int ipaGothic = g->StringWidth(text);
  g->TextFont = "System";
  EXPECT_EQ(g->StringWidth(text), ipaGothic);
}

TEST(Graphics, DrawStringPutsTheBaselineOnY) {
  auto p = Picture::Create(120, 40, 32);
  auto g = p->Graphics();
  const int baseline = 20;
  g->DrawString("ぴよぷくの設定", 5, baseline);
  const std::vector<bool> dark = DarkRows(p);
  int first = -1, last = -1;
  for (int y = 0; y < 40; ++y)
    if (dark[static_cast<size_t>(y)]) {
      if (first < 0) first = y;
      last = y;
    }
  ASSERT_GE(first, 0) << "no dark pixels drawn";
  EXPECT_GE(first, baseline - g->TextAscent());
  EXPECT_LE(last, baseline - g->TextAscent() + g->TextHeight());
  // And it starts at x.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_GT(p->RGBSurface()->Pixel(x, y).Value(), 0.5);
}

TEST(Graphics, DrawStringWrapsJapaneseTextBetweenCharacters) {
  const std::string text = "背景画像のコメントを折り返して表示します";
  auto linesDrawn = [&](int wrapWidth) {
    auto p = Picture::Create(300, 200, 32);
    auto g = p->Graphics();
    g->DrawString(text, 0, g->TextAscent(), wrapWidth);
    // A line is drawn where its band holds dark pixels.
    const std::vector<bool> dark = DarkRows(p);
    int lines = 0;
    for (int band = 0; band * g->TextHeight() < 200; ++band) {
      bool any = false;
      for (int y = band * g->TextHeight(); y < (band + 1) * g->TextHeight() && y < 200; ++y)
        any = any || dark[static_cast<size_t>(y)];
      if (any) lines = band + 1;
    }
    int rightmost = -1;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 300; ++x)
        if (p->RGBSurface()->Pixel(x, y).Value() < 0.5) rightmost = std::max(rightmost, x);
    return std::pair{lines, rightmost};
  };
  auto [single, singleRight] = linesDrawn(0);
  auto [wide, wideRight] = linesDrawn(130);
  auto [narrow, narrowRight] = linesDrawn(40);
  EXPECT_EQ(single, 1);
  EXPECT_GT(singleRight, 200);
  EXPECT_GE(wide, 2);
  EXPECT_LT(wideRight, 130);
  EXPECT_GT(narrow, wide);
  EXPECT_LT(narrowRight, 40);
}

TEST(Graphics, PainterSurfaceDrawsThroughThePainter) {
  QImage image(6, 4, QImage::Format_RGB32);
  image.fill(Qt::white);
  auto sprite = Solid(2, 2, kRed);
  sprite->Mask(true)->RGBSurface()->SetPixel(1, 1, kWhite);
  {
    QPainter painter(&image);
    auto g = MakePainterGraphics(painter, 5, 4);  // the last column is not ours
    EXPECT_EQ(g->Width(), 5);
    g->ForeColor = kBlue;
    g->FillRect(0, 0, 1, 4);
    g->FillRect(4, 0, 9, 1);
    g->DrawPicture(sprite, 1, 1);
    EXPECT_EQ(g->Pixel(0, 0), kBlue);
    g->DrawPicture(nullptr, 0, 0);
    g->DrawString("■■", 4, 3);  // clipped to the surface too
  }
  EXPECT_EQ(image.pixel(4, 0), qRgb(0, 0, 255));
  for (int y = 0; y < 4; ++y) EXPECT_EQ(image.pixel(5, y), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));  // masked out
}

TEST(Color, ValueIsTheLargestChannel) {
  EXPECT_DOUBLE_EQ(RGB(0, 0, 0).Value(), 0.0);
  EXPECT_DOUBLE_EQ(RGB(10, 255, 3).Value(), 1.0);
  EXPECT_DOUBLE_EQ(RGB(51, 20, 0).Value(), 0.2);
}

TEST(Color, HSV) {
  struct Case {
    double h, s, v;
    Color out;
  };
  const Case cases[] = {
      {0, 0, 0.0, RGB(0, 0, 0)},       {0, 0, 1.0, RGB(255, 255, 255)}, {0, 0, 0.6, RGB(153, 153, 153)},
      {0, 0, 0.5, RGB(128, 128, 128)}, {0.7, 0, 0.4, RGB(102, 102, 102)}, {0, 1, 1, RGB(255, 0, 0)},
      {1.0 / 3, 1, 1, RGB(0, 255, 0)}, {2.0 / 3, 1, 1, RGB(0, 0, 255)},  {1.0 / 6, 1, 1, RGB(255, 255, 0)},
      {1.0, 1, 1, RGB(255, 0, 0)},     {-1.0 / 3, 1, 1, RGB(0, 0, 255)},  // hue wraps
      {0, 0.5, 1, RGB(255, 128, 128)}, {0, 0, 1.5, RGB(255, 255, 255)},   // clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << " " << c.s << " " << c.v);
    EXPECT_EQ(HSV(c.h, c.s, c.v), c.out);
  }
  // Every grey level the fader asks for is round(v * 255).
  for (int i = 0; i <= 100; ++i) {
    const double v = i / 100.0;
    const int level = static_cast<int>(std::lround(v * 255));
    EXPECT_EQ(HSV(0, 0, v), RGB(level, level, level));
  }
}

namespace {

// Colours that differ from pixel to pixel, with pure white now and then.
Color SourceAt(int i) {
  return i % 11 == 0 ? kWhite : RGB((i * 37) % 256, (i * 91 + 13) % 256, 255 - (i * 53) % 256);
}
Color TargetAt(int i) { return RGB((i * 17 + 200) % 256, (i * 29) % 256, (i * 71 + 5) % 256); }

// round((s * a + d * (255 - a)) / 255) in whole numbers.
int Mixed(int s, int d, int a) { return (2 * (s * a + d * (255 - a)) + 255) / 510; }

}  // namespace

TEST(Graphics, BlendsExactlyAtEveryOpacityAlongShortAndLongRows) {
  // Short rows and rows long enough for every stretch of the blending loops.
  for (int width : {5, 300}) {
    for (bool perPixel : {false, true}) {
      for (bool keyed : {false, true}) {
        SCOPED_TRACE(testing::Message() << "width " << width << (perPixel ? " per-pixel mask" : " one grey")
                                        << (keyed ? " keyed" : ""));
        auto picture = Picture::Create(width, 1, 32);
        for (int i = 0; i < width; ++i) picture->RGBSurface()->SetPixel(i, 0, SourceAt(i));
        picture->Transparent = keyed ? 1 : 0;
        auto mask = picture->Mask(true);
        auto target = Picture::Create(width, 1, 32);
        target->Graphics()->UseOldRenderer = true;
        // One grey for the whole mask in each round, or a different grey at
        // each pixel (its brightness the largest channel), shifted each round.
        for (int round = 0; round < 256; ++round) {
          std::vector<int> opacity(static_cast<size_t>(width));
          for (int i = 0; i < width; ++i) {
            const int grey = perPixel ? (round + i * 7) % 256 : round;
            opacity[static_cast<size_t>(i)] = 255 - grey;
            if (perPixel) mask->RGBSurface()->SetPixel(i, 0, RGB(grey / 2, grey, grey / 3));
          }
          if (!perPixel) {
            mask->Graphics()->ForeColor = RGB(round, round, round);
            mask->Graphics()->FillRect(0, 0, width, 1);
          }
          for (int i = 0; i < width; ++i) target->RGBSurface()->SetPixel(i, 0, TargetAt(i));
          target->Graphics()->DrawPicture(picture, 0, 0);
          int wrong = 0;
          for (int i = 0; i < width; ++i) {
            const Color s = SourceAt(i), d = TargetAt(i);
            const int a = keyed && s == kWhite ? 0 : opacity[static_cast<size_t>(i)];
            const Color expected = RGB(Mixed(s.Red, d.Red, a), Mixed(s.Green, d.Green, a), Mixed(s.Blue, d.Blue, a));
            if (target->RGBSurface()->Pixel(i, 0) != expected && wrong++ == 0)
              ADD_FAILURE() << "round " << round << " pixel " << i << " opacity " << a;
          }
          if (wrong > 0) return;
        }
      }
    }
  }
}

TEST(Graphics, AMaskFilledWholeFollowsEveryLaterWrite) {
  const Color grey = RGB(102, 102, 102);  // opacity 0.6
  struct Case {
    const char* name;
    void (*write)(const std::shared_ptr<Picture>& mask);
  };
  const Case cases[] = {
      {"pixel", [](const std::shared_ptr<Picture>& m) { m->RGBSurface()->SetPixel(1, 0, kWhite); }},
      {"part fill",
       [](const std::shared_ptr<Picture>& m) {
         m->Graphics()->ForeColor = kWhite;
         m->Graphics()->FillRect(1, 0, 1, 1);
       }},
      {"drawn into", [](const std::shared_ptr<Picture>& m) { m->Graphics()->DrawPicture(Solid(1, 1, kWhite), 1, 0); }},
      {"text",
       [](const std::shared_ptr<Picture>& m) {
         m->Graphics()->ForeColor = kWhite;
         m->Graphics()->TextSize = 40;
         m->Graphics()->DrawString("■■", -10, 15);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto picture = Solid(3, 1, kRed);
    auto mask = picture->Mask(true);
    mask->Graphics()->ForeColor = grey;
    mask->Graphics()->FillRect(0, 0, 3, 1);
    c.write(mask);
    auto target = Solid(3, 1, kBlue);
    target->Graphics()->DrawPicture(picture, 0, 0);
    // Each pixel follows its own mask pixel, whatever the write left there.
    for (int x = 0; x < 3; ++x) {
      const double opacity = 1.0 - mask->RGBSurface()->Pixel(x, 0).Value();
      EXPECT_EQ(target->RGBSurface()->Pixel(x, 0), RGB(Expected(255, 0, opacity), 0, Expected(0, 255, opacity)))
          << "at " << x;
    }
    EXPECT_EQ(target->RGBSurface()->Pixel(1, 0), kBlue) << "the write did not show";

    // Filled whole with the first grey again, the mask is that grey again.
    mask->Graphics()->ForeColor = grey;
    mask->Graphics()->FillRect(0, 0, 3, 1);
    target->Graphics()->ForeColor = kBlue;
    target->Graphics()->FillRect(0, 0, 3, 1);
    target->Graphics()->DrawPicture(picture, 0, 0);
    EXPECT_EQ(target->RGBSurface()->Pixel(1, 0), RGB(Expected(255, 0, 0.6), 0, Expected(0, 255, 0.6)));
  }
}

TEST(Graphics, ScaledDrawingsCarryTheMaskAndTransparencyAlong) {
  // Red and white over a mask opaque on the left, half transparent on the
  // right, doubled across and down onto green.
  auto pair = Solid(2, 1, kRed);
  pair->RGBSurface()->SetPixel(1, 0, kWhite);
  pair->Mask(true)->RGBSurface()->SetPixel(1, 0, RGB(128, 128, 128));
  const Color green = RGB(0, 255, 0), half = RGB(Expected(255, 0, 127 / 255.0), 255, Expected(255, 0, 127 / 255.0));
  for (int transparent : {0, 1}) {
    SCOPED_TRACE(transparent);
    pair->Transparent = transparent;
    auto target = Solid(5, 2, green);
    target->Graphics()->UseOldRenderer = true;
    target->Graphics()->DrawPicture(pair, 0, 0, 4, 2, 0, 0, 2, 1);
    const char right = transparent ? 'G' : 'h';
    const std::string row = std::string("RR") + right + right + "G";
    EXPECT_EQ(Rows(target, {{kRed, 'R'}, {green, 'G'}, {half, 'h'}}), (std::vector<std::string>{row, row}));
  }

  // A source rectangle starting left of and above the picture: the part
  // outside draws nothing, the rest lands scaled where it belongs.
  pair->Transparent = 0;
  auto target = Solid(6, 4, green);
  target->Graphics()->UseOldRenderer = true;
  target->Graphics()->DrawPicture(pair, 0, 0, 6, 4, -1, -1, 3, 2);
  EXPECT_EQ(Rows(target, {{kRed, 'R'}, {green, 'G'}, {half, 'h'}}),
            (std::vector<std::string>{"GGGGGG", "GGGGGG", "GGRRhh", "GGRRhh"}));
}

TEST(Graphics, DrawingIntoItselfOrItsMaskReadsThePixelsAsTheyWere) {
  // Rows long enough that the drawing would overtake what it reads, each
  // drawn one pixel to the right over itself.
  const int width = 300;
  auto pattern = [](int x) { return x % 4 == 2 || x % 9 == 0; };

  // A keyed picture into itself: each pixel takes its left neighbour's old
  // colour, unless that was white.
  auto keyed = Picture::Create(width, 1, 32);
  for (int x = 0; x < width; ++x) keyed->RGBSurface()->SetPixel(x, 0, pattern(x) ? kWhite : SourceAt(x + 1));
  keyed->Transparent = 1;
  std::vector<Color> before;
  for (int x = 0; x < width; ++x) before.push_back(keyed->RGBSurface()->Pixel(x, 0));
  keyed->Graphics()->DrawPicture(keyed, 1, 0);
  int wrong = 0;
  for (int x = 1; x < width; ++x) {
    const Color left = before[static_cast<size_t>(x - 1)];
    if (keyed->RGBSurface()->Pixel(x, 0) != (left == kWhite ? before[static_cast<size_t>(x)] : left)) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << "into itself";

  // A white picture into its own mask of black and white: a mask pixel
  // turns white where its left neighbour was black (opaque) and stays as it
  // was where that was white (transparent).
  auto picture = Picture::Create(width, 1, 32);
  auto mask = picture->Mask(true);
  for (int x = 0; x < width; ++x) mask->RGBSurface()->SetPixel(x, 0, pattern(x) ? kWhite : RGB(0, 0, 0));
  mask->Graphics()->DrawPicture(picture, 1, 0);
  wrong = 0;
  for (int x = 1; x < width; ++x) {
    const Color expected = !pattern(x - 1) || pattern(x) ? kWhite : RGB(0, 0, 0);
    if (mask->RGBSurface()->Pixel(x, 0) != expected) ++wrong;
  }
  EXPECT_EQ(wrong, 0) << "into its mask";
}

TEST(Graphics, CopiesIntoLowDepthPicturesFollowTheSourceAndTheDepth) {
  auto source = Solid(2, 1, RGB(100, 50, 53));
  auto eight = Picture::Create(2, 1, 8), sixteen = Picture::Create(2, 1, 16);
  auto copyInto = [&](const std::shared_ptr<Picture>& target) {
    target->Graphics()->DrawPicture(source, 0, 0);
    return target->RGBSurface()->Pixel(0, 0);
  };
  EXPECT_EQ(copyInto(eight), RGB(102, 51, 51));
  EXPECT_EQ(copyInto(sixteen), RGB(99, 49, 49));
  EXPECT_EQ(copyInto(eight), RGB(102, 51, 51));
  // A change to the source shows at the next copy, whatever wrote it.
  source->RGBSurface()->SetPixel(0, 0, RGB(120, 118, 121));
  EXPECT_EQ(copyInto(eight), RGB(119, 119, 119));
  source->Graphics()->ForeColor = RGB(200, 100, 50);
  source->Graphics()->FillRect(0, 0, 2, 1);
  EXPECT_EQ(copyInto(sixteen), RGB(206, 99, 49));
  source->Graphics()->DrawPicture(Solid(1, 1, RGB(17, 17, 17)), 0, 0);
  EXPECT_EQ(copyInto(eight), RGB(17, 17, 17));

  // A source larger than the target lands reduced all the same.
  eight->Graphics()->DrawPicture(Solid(3, 2, RGB(120, 118, 121)), -1, 0);
  EXPECT_EQ(eight->RGBSurface()->Pixel(1, 0), RGB(119, 119, 119));

  // A 16-bit source is reduced again into an 8-bit picture.
  EXPECT_EQ(Solid(1, 1, RGB(100, 50, 53), 16)->RGBSurface()->Pixel(0, 0), RGB(99, 49, 49));
  eight->Graphics()->DrawPicture(Solid(1, 1, RGB(100, 50, 53), 16), 0, 0);
  EXPECT_EQ(eight->RGBSurface()->Pixel(0, 0), RGB(102, 51, 51));

  // Transparency asks about the source's own pixels: a near white that the
  // palette turns white is still drawn, pure white is not.
  auto sprite = Solid(2, 1, kWhite);
  sprite->RGBSurface()->SetPixel(0, 0, RGB(254, 255, 255));
  sprite->Transparent = 1;
  auto gauge = Solid(2, 1, RGB(0, 0, 0), 8);
  gauge->Graphics()->DrawPicture(sprite, 0, 0);
  EXPECT_EQ(Rows(gauge, {{kWhite, 'W'}, {RGB(0, 0, 0), 'K'}}), (std::vector<std::string>{"WK"}));
}
