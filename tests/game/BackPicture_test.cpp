// The converted background picture format: stamp, classification, the
// rendering of each kind into the buffer, and round trips through files.
#include "tests/game/BackPictureTestSupport.h"

namespace {

// Checks the format of converted background pictures from the stamp to the rendered buffer. A
// converted picture is 400 x 432: 8 x 8 squares in its top rows carry a 32-bit signature and a
// 16-bit mode, and the image starts at row 32. StampPicture writes that stamp, TestPicture reads
// it back or classifies the picture by size, and SetPicture uses the result to copy, crop and
// scale, or unmix the tiles. The tests go through these steps in that order and end with the same
// round trip through saved files.
constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kBlack = RGB(0, 0, 0);

// The signature bit of square s, straight from the chosen text.
int SignatureBit(int s) { return (static_cast<unsigned char>(BackPictureSignature[s / 8]) >> (7 - s % 8)) & 1; }

// Fills one stamp square. Square s begins at column 8 * s, so 50 of them span the 400 columns and
// square 49 covers columns 392 to 399.
void PaintSquare(const std::shared_ptr<Picture>& p, int square, Color color) {
  auto g = p->Graphics();
  g->ForeColor = color;
  g->FillRect(8 * square, 0, 8, 8);
}

// With equal channels the brightness V is simply level / 255, so 127 gives 0.498 and 128 gives
// 0.502.
Color Grey(int level) { return RGB(level, level, level); }

class BackPictureFormat : public testing::Test {
 protected:
  ResourcesFolder resources_{true};
  BackPictureProbe model;
};

TEST_F(BackPictureFormat, SignatureTextGivesItsBitsMostSignificantFirst) {
  for (int s = 0; s < 32; ++s) EXPECT_EQ(model.ItsSignArrey[s], SignatureBit(s)) << "bit " << s;
  // Both square colours occur, or the signature would prove nothing.
  int ones = 0;
  // Counted over all 32 bits because other tests search for a square with a given bit, and those
  // searches end only if both values occur.
  for (int s = 0; s < 32; ++s) ones += SignatureBit(s);
  EXPECT_GT(ones, 0);
  EXPECT_LT(ones, 32);
}

TEST_F(BackPictureFormat, StampDrawsExactSquaresInTheTopRowsOnly) {
  // Red occurs nowhere in a stamp, so a pixel that the stamp missed, or touched outside its rows,
  // shows up.
  auto p = Solid(400, 432, RGB(255, 0, 0));
  // Mode 3 is binary 11, and bit k belongs to square 49 - k, so squares 49 and 48 turn black.
  model.StampPicture(p, 3);
  auto g = p->Graphics();
  for (int s = 0; s < 50; ++s) {
    // Squares 32 and 33 separate signature and mode and stay white; 34 to 47 are mode bits that
    // are zero here.
    const bool black = s < 32 ? SignatureBit(s) == 1 : (s == 48 || s == 49);
    for (int y = 0; y < 8; ++y)
      for (int x = 8 * s; x < 8 * s + 8; ++x)
        ASSERT_EQ(g->Pixel(x, y), black ? kBlack : kWhite) << "square " << s << " at " << x << "," << y;
  }
  for (int x = 0; x < 400; ++x) ASSERT_EQ(g->Pixel(x, 8), RGB(255, 0, 0)) << "row 8 touched at " << x;
}

// The mode squares drawn for a mode, and the mode read back.
struct ModeCase {
  // The value handed to StampPicture, which may be negative or wider than 16 bits.
  int32_t mode;
  uint16_t squares;  // bit k set: square 49 - k black
  // Differs from the mode given wherever that mode does not fit the stamp.
  int32_t readBack;
};

class BackPictureStampMode : public testing::TestWithParam<ModeCase> {
 protected:
  ResourcesFolder resources_{true};
};

TEST_P(BackPictureStampMode, SquaresAndReadBack) {
  BackPicture model;
  const ModeCase c = GetParam();
  auto p = Solid(400, 432, RGB(90, 90, 90));
  model.StampPicture(p, c.mode);
  // Walks the mode from its lowest bit, right to left: for 0x8001 bit 0 blackens square 49 and bit
  // 15 blackens square 34.
  for (int k = 0; k < 16; ++k) {
    const bool black = (c.squares >> k) & 1;
    EXPECT_EQ(PixelOf(p, 8 * (49 - k) + 4, 4), black ? kBlack : kWhite) << "square " << 49 - k;
  }
  // The two squares of the gap stay white for each mode, even for 65535, which fills all 16 mode
  // squares.
  EXPECT_EQ(PixelOf(p, 8 * 32 + 4, 4), kWhite);
  EXPECT_EQ(PixelOf(p, 8 * 33 + 4, 4), kWhite);
  EXPECT_EQ(model.TestPicture(p), c.readBack);
}

// The case of -1 shows that a negative mode is stamped as 0 and not cut to its low bits, which
// would give 0xFFFF. A positive mode that is too large does lose its upper bits: 0x12345 leaves
// 0x2345.
INSTANTIATE_TEST_SUITE_P(Modes, BackPictureStampMode,
                         testing::Values(ModeCase{0, 0, 0}, ModeCase{-1, 0, 0}, ModeCase{-65536, 0, 0},
                                         ModeCase{BackPicture::StampModePlain, 0x0002, 2},
                                         ModeCase{BackPicture::StampModeMixed, 0x0003, 3},
                                         ModeCase{0x8001, 0x8001, 0x8001}, ModeCase{65535, 0xFFFF, 65535},
                                         // Only 16 bits fit the stamp.
                                         ModeCase{0x12345, 0x2345, 0x2345}),
    [](const testing::TestParamInfo<ModeCase>& info) { return "Mode" + std::to_string(info.index); });

struct KindCase {
  const char* name;
  int width;
  int height;
  // Whether a stamp is drawn first, which at sizes other than 400 x 432 must make no difference.
  bool stamped;
  // For a converted picture this is the mode read from its stamp, so one number tells both the
  // kind and the mode.
  int32_t kind;
};

class BackPictureKind : public testing::TestWithParam<KindCase> {
 protected:
  ResourcesFolder resources_{true};
};

// Size is decided before the stamp: 400 x 400 is exact even when stamped, and one row or column
// off 400 x 432 makes a stamped picture ordinary.
TEST_P(BackPictureKind, Classifies) {
  BackPicture model;
  const KindCase c = GetParam();
  auto p = Solid(c.width, c.height, kWhite);
  if (c.stamped) model.StampPicture(p, BackPicture::StampModeMixed);
  EXPECT_EQ(model.TestPicture(p), c.kind);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BackPictureKind,
    testing::Values(KindCase{"exact", 400, 400, false, BackPicture::PictureKindExact},
                    KindCase{"exactStamped", 400, 400, true, BackPicture::PictureKindExact},
                    KindCase{"narrow", 399, 432, true, BackPicture::PictureKindOrdinary},
                    KindCase{"short", 400, 431, true, BackPicture::PictureKindOrdinary},
                    KindCase{"tall", 400, 433, true, BackPicture::PictureKindOrdinary},
                    KindCase{"turned", 432, 400, false, BackPicture::PictureKindOrdinary},
                    KindCase{"unstamped", 400, 432, false, BackPicture::PictureKindOrdinary},
                    KindCase{"converted", 400, 432, true, 3}, KindCase{"small", 1, 1, false, -2}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(BackPictureFormat, NilAndForeignStampsAreOrdinary) {
  EXPECT_EQ(model.TestPicture(nullptr), BackPicture::PictureKindOrdinary);
  // A stamp in the same layout carrying another signature.
  auto p = Solid(400, 432, kWhite);
  // Laid out like the real signature, highest bit first: 'A' is 0x41, binary 01000001, which
  // blackens squares 1 and 7.
  const char foreign[] = "ABCD";
  for (int s = 0; s < 32; ++s)
    if ((static_cast<unsigned char>(foreign[s / 8]) >> (7 - s % 8)) & 1) PaintSquare(p, s, kBlack);
  // Sets mode bit 0, so a reader that skipped the signature would answer with mode 1 here.
  PaintSquare(p, 49, kBlack);
  EXPECT_EQ(model.TestPicture(p), BackPicture::PictureKindOrdinary);
}

// One square of a stamp (mode 0) repainted with a grey: 8-bit greys cannot
// hit 0.1, 0.5 or 0.9 exactly, so each threshold is tried from both sides.
struct BrightnessCase {
  const char* name;
  int square;  // < 0: a square of the signature with that bit (-1: bit 1, -2: bit 0)
  // Grey level from 0 to 255 painted over the square.
  int level;
  // Expected answer: -2 where the grey spoils the signature, otherwise the mode that is read.
  int32_t kind;
};

class BackPictureBrightness : public testing::TestWithParam<BrightnessCase> {
 protected:
  ResourcesFolder resources_{true};
};

TEST_P(BackPictureBrightness, Thresholds) {
  BackPicture model;
  const BrightnessCase c = GetParam();
  int square = c.square;
  // Looks up the first square with the wanted bit instead of fixing one, so the cases still hold
  // if the signature text changes.
  if (square < 0) {
    const int wanted = c.square == -1 ? 1 : 0;
    square = 0;
    while (SignatureBit(square) != wanted) ++square;
  }
  auto p = Solid(400, 432, kWhite);
  // Mode 0 leaves the mode squares white, so a mode other than 0 can come only from the square
  // repainted next.
  model.StampPicture(p, 0);
  PaintSquare(p, square, Grey(c.level));
  EXPECT_EQ(model.TestPicture(p), c.kind);
}

// Signature squares have a strict reading: V up to 0.1 is a 1, V from 0.9 is a 0, and anything
// between refuses the stamp. Mode squares are split at 0.5 with no refused range, so 127 reads as
// a 1 and 128 as a 0. Square 34 is bit 49 - 34 = 15, hence 0x8000.
INSTANTIATE_TEST_SUITE_P(
    Greys, BackPictureBrightness,
    testing::Values(BrightnessCase{"oneBitAtMost0_1", -1, 25, 0},        // V 0.098
                    BrightnessCase{"oneBitAbove0_1", -1, 26, -2},        // V 0.102
                    BrightnessCase{"oneBitMidGrey", -1, 128, -2},        // V 0.502
                    BrightnessCase{"zeroBitAtLeast0_9", -2, 230, 0},     // V 0.902
                    BrightnessCase{"zeroBitBelow0_9", -2, 229, -2},      // V 0.898
                    BrightnessCase{"zeroBitMidGrey", -2, 127, -2},       // V 0.498
                    BrightnessCase{"modeBitBelow0_5", 49, 127, 1},       // V 0.498
                    BrightnessCase{"modeBitAtLeast0_5", 49, 128, 0},     // V 0.502
                    BrightnessCase{"modeHighBitBelow0_5", 34, 127, 0x8000},
                    BrightnessCase{"gapSquareIgnored", 32, 0, 0}),
    [](const testing::TestParamInfo<BrightnessCase>& info) { return std::string(info.param.name); });

TEST_F(BackPictureFormat, OnlyTheCentrePixelOfASquareCounts) {
  auto p = Solid(400, 432, kWhite);
  model.StampPicture(p, 0);
  int one = 0;
  while (SignatureBit(one) != 1) ++one;
  // A black square turned white but for its centre still reads black.
  PaintSquare(p, one, kWhite);
  // Each square is read at offset 4, 4, so a writer may spoil its edges but must keep this pixel.
  p->Graphics()->SetPixel(8 * one + 4, 4, kBlack);
  EXPECT_EQ(model.TestPicture(p), 0);
}

TEST_F(BackPictureFormat, ReadingATransparentStampDoesNotDependOnTheLastOne) {
  // A stamp row fully transparent in the file reads as white each time,
  // whatever the working row held before.
  auto stamped = Solid(400, 432, kWhite);
  model.StampPicture(stamped, 3);
  auto clear = Solid(400, 432, kBlack);
  // In a mask white means transparent, so filling the top 8 rows hides the whole stamp area while
  // the rest stays opaque.
  auto mask = clear->Mask(true);
  mask->Graphics()->ForeColor = kWhite;
  mask->Graphics()->FillRect(0, 0, 400, 8);
  // Read first on purpose, to leave a valid stamp behind in the working row. If the next reading
  // drew over it without erasing, the transparent picture would wrongly answer 3 as well.
  EXPECT_EQ(model.TestPicture(stamped), 3);
  EXPECT_EQ(model.TestPicture(clear), BackPicture::PictureKindOrdinary);
  // Asked twice, since the first reading could also have changed what the second one finds.
  EXPECT_EQ(model.TestPicture(clear), BackPicture::PictureKindOrdinary);
}

// ---- rendering each kind into the buffer ----

TEST_F(BackPictureFormat, ConstructorRendersTheStandardPicture) {
  EXPECT_EQ(CountNot(model.GetPicture(), kBackColor), 0);
  EXPECT_EQ(model.GetPicture()->Width(), 400);
  EXPECT_EQ(model.GetPicture()->Height(), 400);
  // The buffer has this size and depth from the start; the pictures set later are fitted to it.
  EXPECT_EQ(model.GetPicture()->Depth(), 32);
}

TEST_F(BackPictureFormat, ExactPictureIsUsedUnchanged) {
  auto buffer = model.GetPicture();
  auto p = Patterned(400, 400);
  model.StampPicture(p, 2);  // top rows are of no account at this size
  model.SetPicture(p);
  // The source is copied into the existing buffer and does not become the buffer, so both can be
  // changed independently.
  EXPECT_EQ(model.GetPicture(), buffer);
  EXPECT_EQ(CountDifferences(buffer, p, 0, 0), 0);
}

TEST_F(BackPictureFormat, UnstampedConvertedSizeBecomesItsCentredSquare) {
  auto p = Patterned(400, 432);
  model.SetPicture(p);
  // Without a stamp the 32 extra rows are split evenly: (432 - 400) / 2 = 16, so rows 16 to 415
  // are shown.
  EXPECT_EQ(CountDifferences(model.GetPicture(), p, 0, 16), 0);
}

TEST_F(BackPictureFormat, PlainStampModesGiveRows32On) {
  // Even modes are the plain ones, because bit 0 alone says whether tiles are mixed. Mode 4 is not
  // among the named ones and must still be shown this way.
  for (int32_t mode : {0, 2, 4}) {
    auto p = Patterned(400, 432);
    model.StampPicture(p, mode);
    model.SetPicture(p);
    EXPECT_EQ(CountDifferences(model.GetPicture(), p, 0, 32), 0) << "mode " << mode;
  }
}

TEST_F(BackPictureFormat, TileMixingIsUndoneExactly) {
  auto image = Patterned(400, 400, 7);
  // Both modes are odd and so ask for unmixing; 5 checks that the decision rests on bit 0 and not
  // on the value 3.
  for (int32_t mode : {3, 5}) {
    auto file = Converted(model, image, mode);
    // The tiles really moved: tile 1 lies at position (1 * K) mod 625.
    const int q = TileMixMultiplier % 625;
    // Position q in a grid of 25 tiles per row is column q % 25 and row q / 25, each tile being 16
    // pixels wide, below 32 rows of stamp area. If q were 27, tile 1 would begin at pixel (32,
    // 48).
    EXPECT_EQ(PixelOf(file, 16 * (q % 25), 32 + 16 * (q / 25)), PixelOf(image, 16, 0));
    EXPECT_NE(PixelOf(file, 16, 32), PixelOf(image, 16, 0));
    model.SetPicture(file);
    EXPECT_EQ(CountDifferences(model.GetPicture(), image, 0, 0), 0) << "mode " << mode;
  }
}

TEST_F(BackPictureFormat, TileMixMultiplierIsAPermutation) {
  // 625 is 5 to the fourth power, so a multiplier not divisible by 5 sends the 625 tiles to 625
  // different places. With a multiplier of 5, tiles 0 and 125 would both land on 0, since 125 * 5
  // = 625, and one would be lost.
  EXPECT_NE(TileMixMultiplier % 5, 0);
  // A remainder of 1 would send each tile n back to position n.
  EXPECT_NE(TileMixMultiplier % 625, 1) << "mixing would move nothing";
}

TEST_F(BackPictureFormat, MixTilesRestoresTheWritersRenderer) {
  auto file = Picture::Create(400, 432, 32);
  // Set explicitly so that the check after the call has a known value to find again.
  file->Graphics()->UseOldRenderer = false;
  BackPicture::MixTiles(Patterned(400, 400), file);
  EXPECT_FALSE(file->Graphics()->UseOldRenderer);
  BackPicture::MixTiles(nullptr, file);  // nothing to draw, no harm
  BackPicture::MixTiles(Patterned(400, 400), nullptr);
}

// An ordinary picture: margins of one colour around a square of four
// quadrant colours; the buffer must show the quadrants only, scaled.
std::shared_ptr<Picture> Framed(int width, int height, int sx, int sy, int side) {
  auto p = Solid(width, height, RGB(255, 0, 0));
  auto g = p->Graphics();
  // The quadrants meet at this offset. The sides used here are even, so the four parts have equal
  // size and do not overlap.
  const int half = side / 2;
  // Ordered left to right, then top to bottom. ExpectQuadrants repeats the list and must keep the
  // same order; none of the colours is the red of the margins, so a crop that is off shows red.
  const Color quadrant[4] = {RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0), RGB(0, 200, 200)};
  for (int i = 0; i < 4; ++i) {
    g->ForeColor = quadrant[i];
    g->FillRect(sx + (i % 2) * half, sy + (i / 2) * half, side - half, side - half);
  }
  return p;
}

// Corners, edges and points beside the quadrant borders (at 200).
const std::vector<int> kNearBorders = {0, 3, 100, 196, 204, 300, 396, 399};

void ExpectQuadrants(const std::shared_ptr<Picture>& buffer, const std::string& what,
                     const std::vector<int>& points = kNearBorders) {
  const Color quadrant[4] = {RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0), RGB(0, 200, 200)};
  for (int y : points)
    for (int x : points) {
      // The right half adds 1 and the lower half adds 2, which matches the order in which Framed
      // paints: (300, 100) gives 1 and (100, 300) gives 2.
      const int i = (x >= 200 ? 1 : 0) + (y >= 200 ? 2 : 0);
      EXPECT_EQ(PixelOf(buffer, x, y), quadrant[i]) << what << " at " << x << "," << y;
    }
}

TEST_F(BackPictureFormat, WidePictureBecomesItsCentredSquareScaled) {
  // 600 x 300: the square from column 150, scaled by 4/3.
  model.SetPicture(Framed(600, 300, 150, 0, 300));
  // The quadrants meet at 150 within the source square, which scales to 150 * 4 / 3 = 200 in the
  // buffer.
  ExpectQuadrants(model.GetPicture(), "600x300");
}

TEST_F(BackPictureFormat, TallPictureLeavesTheOddRowAtTheBottom) {
  // 300 x 601: the square from row 150; row 450 is the odd one left over.
  model.SetPicture(Framed(300, 601, 0, 150, 300));
  // The offset is (601 - 300) / 2 = 150 in whole numbers, so the half row is dropped at the top
  // and the spare one stays at the bottom.
  ExpectQuadrants(model.GetPicture(), "300x601");
}

TEST_F(BackPictureFormat, SmallSquarePictureIsScaledUp) {
  // One source pixel spans 40: smooth scaling blends across the borders.
  model.SetPicture(Framed(10, 10, 0, 0, 10));
  // The usual points 196 and 204 lie only 4 pixels from the border, within the blended strip.
  // These keep at least 60 away, which is one and a half source pixels.
  ExpectQuadrants(model.GetPicture(), "10x10", {0, 60, 140, 260, 340, 399});
}

TEST_F(BackPictureFormat, TransparentPartsDoNotShowThePreviousPicture) {
  // Black goes in first, so a transparent picture drawn without erasing the buffer would leave
  // black visible.
  model.SetPicture(Solid(400, 400, RGB(0, 0, 0)));
  auto p = Solid(400, 400, RGB(0, 200, 0));
  auto mask = p->Mask(true);
  mask->Graphics()->ForeColor = kWhite;
  // Makes the whole picture transparent: neither its own green nor the black below may show, only
  // white.
  mask->Graphics()->FillRect(0, 0, 400, 400);
  model.SetPicture(p);
  EXPECT_EQ(CountNot(model.GetPicture(), kWhite), 0);
}

TEST_F(BackPictureFormat, NilStandsForTheStandardPicture) {
  // Replaces the standard picture first, since the model already shows it when built and the check
  // would otherwise prove nothing.
  model.SetPicture(Solid(400, 400, RGB(1, 2, 3)));
  model.SetPicture(nullptr);
  EXPECT_EQ(CountNot(model.GetPicture(), kBackColor), 0);
}

// ---- through files ----

struct FileCase {
  // Used for the test's name and also for the name of the saved file.
  const char* name;
  Picture::SaveFormat format;
  int depth;
  int quality;
  bool exact;  // the image comes back pixel for pixel
};

class BackPictureFile : public testing::TestWithParam<FileCase> {
 protected:
  ResourcesFolder resources_{true};
  TestFolder folder;
};

TEST_P(BackPictureFile, StampAndImageSurviveSavingAndOpening) {
  const FileCase c = GetParam();
  BackPictureProbe model;
  // Shifted by 3 rows from the plain pattern, so the image's rows do not coincide with the
  // pattern's own numbering.
  auto image = Patterned(400, 400, 3);
  for (int32_t mode : {BackPicture::StampModePlain, BackPicture::StampModeMixed}) {
    auto file = Converted(model, image, mode, c.depth);
    // The mode is part of the file name, so the second round does not overwrite the file of the
    // first.
    const std::string path = SavePicture(folder, std::string(c.name) + std::to_string(mode), file, c.format, c.quality);
    auto opened = Picture::Open(FolderItem::FromPath(path));
    ASSERT_TRUE(opened) << path;
    // Asked of each format, the lossy ones too: the squares are plain black or white and read at
    // their centres, which leaves room for compression to shift the colours a little.
    EXPECT_EQ(model.TestPicture(opened), mode) << c.name;
    // Formats that reduce the colours or compress with loss are judged by their stamp only,
    // because their pixels cannot be expected to match.
    if (c.exact) {
      model.SetPicture(opened);
      EXPECT_EQ(CountDifferences(model.GetPicture(), image, 0, 0), 0) << c.name << " mode " << mode;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, BackPictureFile,
    testing::Values(FileCase{"png32", Picture::SaveFormat::PNG, 32, 100, true},
                    FileCase{"bmp32", Picture::SaveFormat::BMP, 32, 100, true},
                    FileCase{"png16", Picture::SaveFormat::PNG, 16, 100, false},
                    FileCase{"bmp8", Picture::SaveFormat::BMP, 8, 100, false},
                    FileCase{"jpeg100", Picture::SaveFormat::JPEG, 32, 100, false},
                    FileCase{"jpeg50", Picture::SaveFormat::JPEG, 32, 50, false},
                    FileCase{"jpeg8bit", Picture::SaveFormat::JPEG, 8, 75, false}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

TEST(BackPictureJpeg, TileMixedImageComesBackClose) {
  // Lossy, but the tiles must land where they belong.
  ResourcesFolder resources(true);
  TestFolder folder;
  BackPictureProbe model;
  // A side of 400 leaves no margin, so the whole image is four solid quadrants and most tiles hold
  // a single colour.
  auto image = Framed(400, 400, 0, 0, 400);
  auto file = Converted(model, image, BackPicture::StampModeMixed);
  const std::string path = SavePicture(folder, "mixed.jpg", file, Picture::SaveFormat::JPEG, 90);
  model.SetPicture(Picture::Open(FolderItem::FromPath(path)));
  const Color quadrant[4] = {RGB(0, 200, 0), RGB(0, 0, 200), RGB(200, 200, 0), RGB(0, 200, 200)};
  // Tile centres, but for the tiles that the quadrant borders cross.
  for (int y = 8; y < 400; y += 16)
    for (int x = 8; x < 400; x += 16) {
      // Tile 12 of a row spans 192 to 207, with its centre at 200, so it holds two colours and
      // compression may blend them there.
      if (x == 200 || y == 200) continue;
      const Color want = quadrant[(x >= 200 ? 1 : 0) + (y >= 200 ? 2 : 0)];
      const Color got = PixelOf(model.GetPicture(), x, y);
      // A tolerance of 40 allows for the compression, yet a tile from another quadrant still
      // fails: any two of the four colours differ by 200 in at least one channel.
      EXPECT_NEAR(got.Red, want.Red, 40) << x << "," << y;
      EXPECT_NEAR(got.Green, want.Green, 40) << x << "," << y;
      EXPECT_NEAR(got.Blue, want.Blue, 40) << x << "," << y;
    }
}

}  // namespace
