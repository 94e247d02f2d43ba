/*
 * Checks pictures from creation through drawing, saving and reopening, down to single pixels. Most
 * tests write through the surface or the graphics object and read back through the surface; file
 * tests go through a temporary folder, with pictures either saved by the code under test or
 * assembled byte by byte when a header or channel must have an exact value. Two rules run through
 * them: a colour is reduced to the picture's depth when it is stored, and a mask is inverted
 * alpha, black where the picture is opaque. Damaged or unusable input yields null or false.
 */
#include "platform/Picture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/TestSeams.h"
#include "platform/TextStream.h"
#include "platform/internal/PictureImpl.h"
#include "tests/platform/NoHang.h"
#include "tests/platform/PictureFiles.h"
#include "tests/support/TestFolder.h"

namespace {

using picturefiles::Be32;
using picturefiles::Chunk;
using picturefiles::Le16;
using picturefiles::Le32;
using picturefiles::PngHeader;
using picturefiles::RgbaPng;
using picturefiles::Zlib;

// Reads raw bytes without any newline translation. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The colour depends on both coordinates, so swapped, shifted or mirrored pixels show up in a
// comparison. At depths below 24 the surface holds the reduced colours, so compare with the
// picture's own pixels and not with this formula.
std::shared_ptr<Picture> Gradient(int width, int height, int depth = 32) {
  auto p = Picture::Create(width, height, depth);
  auto s = p->RGBSurface();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s->SetPixel(x, y, RGB(x * 7 % 256, y * 11 % 256, (x * y) % 256));
  return p;
}

}  // namespace

TEST(Picture, CreateAcceptsTheFiveDepthsAndStartsWhite) {
  for (int depth : {1, 8, 16, 24, 32}) {
    SCOPED_TRACE(depth);
    auto p = Picture::Create(3, 2, depth);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), 3);
    EXPECT_EQ(p->Height(), 2);
    EXPECT_EQ(p->Depth(), depth);
    EXPECT_EQ(p->RGBSurface()->Pixel(2, 1), RGB(255, 255, 255));
    EXPECT_FALSE(p->HasMask());
  }
}

TEST(Picture, CreateRefusesUnusableSizesAndDepths) {
  struct Case {
    int width, height, depth;
  };
  // 8193 x 8192 is 67,117,056 pixels, one column more than 8192 x 8192. The last case multiplies
  // out to 2^60, which would wrap to 0 in 32 bits, so a size check done in int would let it pass.
  // Depths 2 and 4 are refused although other formats have them.
  for (Case c : {Case{0, 5, 32}, Case{5, 0, 32}, Case{-1, 5, 32}, Case{5, -3, 8}, Case{4, 4, 0}, Case{4, 4, 2},
                 Case{4, 4, 4}, Case{4, 4, 64}, Case{8193, 8192, 32}, Case{1 << 30, 1 << 30, 8}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.depth);
    EXPECT_EQ(Picture::Create(c.width, c.height, c.depth), nullptr);
  }
}

TEST(Picture, GraphicsAndSurfaceAreTheSameObjectsEachTime) {
  auto p = Picture::Create(2, 2, 32);
  EXPECT_EQ(p->Graphics(), p->Graphics());
  EXPECT_EQ(p->RGBSurface(), p->RGBSurface());
  // Its state stays with it between calls.
  p->Graphics()->ForeColor = RGB(1, 2, 3);
  EXPECT_EQ(p->Graphics()->ForeColor, RGB(1, 2, 3));
}

TEST(Picture, SurfaceOutsideReadsBlackAndIgnoresWrites) {
  auto p = Picture::Create(2, 2, 32);
  auto s = p->RGBSurface();
  // The four points lie one step beyond each edge. In a 2 x 2 picture stored row after row, (2, 0)
  // would fall on (0, 1), so the loop below checks that no write landed on a neighbour.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
    s->SetPixel(x, y, RGB(9, 9, 9));
    EXPECT_EQ(s->Pixel(x, y), RGB(0, 0, 0));
  }
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(s->Pixel(x, y), RGB(255, 255, 255));
}

TEST(Picture, NewMaskIsBlackAndKept) {
  auto p = Picture::Create(3, 2, 8);
  // Asking with false only looks and must not create a mask; asking with true creates one. From
  // then on every form of the call returns that same picture. It starts black, which is opaque, so
  // gaining a mask hides nothing.
  EXPECT_EQ(p->Mask(false), nullptr);
  auto m = p->Mask(true);
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(p->HasMask());
  EXPECT_EQ(p->Mask(), m);
  EXPECT_EQ(p->Mask(false), m);
  EXPECT_EQ(m->Width(), 3);
  EXPECT_EQ(m->Height(), 2);
  EXPECT_EQ(m->RGBSurface()->Pixel(2, 1), RGB(0, 0, 0));
}

TEST(Picture, PixelsAreReducedToTheDepth) {
  struct Case {
    int depth;
    Color in, out;
  };
  // At depth 16, 200 keeps its top five bits, 25, and widens to 25 * 8 + 25 / 4 = 206. Green has
  // five bits too: 100 becomes 99, where six bits would give 101. At depth 8, (100, 50, 53) is at
  // squared distance 4 + 1 + 4 = 9 from (102, 51, 51). Greys such as 17 and 119 are entries
  // besides the multiples of 51. At depth 1, (0, 0, 128) turns white though its average is only
  // 43, so one channel of 128 is enough.
  const Case cases[] = {
      {32, RGB(1, 2, 3), RGB(1, 2, 3)},
      {24, RGB(1, 2, 3), RGB(1, 2, 3)},
      {16, RGB(200, 100, 50), RGB(206, 99, 49)},  // 5 bits a channel, widened again
      {16, RGB(7, 8, 255), RGB(0, 8, 255)},
      {8, RGB(102, 51, 51), RGB(102, 51, 51)},  // palette colours stay
      {8, RGB(100, 50, 53), RGB(102, 51, 51)},  // others go to the nearest
      {8, RGB(17, 17, 17), RGB(17, 17, 17)},
      {8, RGB(120, 118, 121), RGB(119, 119, 119)},
      {8, RGB(153, 153, 153), RGB(153, 153, 153)},
      {1, RGB(127, 127, 127), RGB(0, 0, 0)},
      {1, RGB(0, 0, 128), RGB(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "depth " << c.depth << " colour " << std::hex << c.in.ToInt());
    auto p = Picture::Create(2, 2, c.depth);
    p->RGBSurface()->SetPixel(0, 0, c.in);
    EXPECT_EQ(p->RGBSurface()->Pixel(0, 0), c.out);
    // SetPixel and FillRect are separate ways in, and both have to reduce the colour.
    auto g = p->Graphics();
    g->ForeColor = c.in;
    g->FillRect(1, 1, 1, 1);
    EXPECT_EQ(g->Pixel(1, 1), c.out);
    // The depth shows when the picture is drawn elsewhere too.
    auto target = Picture::Create(2, 2, 32);
    // The target is 32 bits deep and changes nothing itself, so a reduced colour there must come
    // from the source picture.
    target->Graphics()->DrawPicture(p, 0, 0);
    EXPECT_EQ(target->RGBSurface()->Pixel(1, 1), c.out);
  }
}

TEST(Picture, EightBitPicturesMatchEveryColourToItsNearestEntry) {
  // Far more colours than a picture keeps matched, each against the palette
  // searched afresh.
  auto p = Picture::Create(1, 1, 8);
  auto g = p->Graphics();
  int wrong = 0;
  uint64_t state = 1;
  for (int i = 0; i < 40000; ++i) {
    // A generator with a fixed start gives the same colours in each run; the multiplication wraps
    // in 64 bits by design. The shift by 40 keeps the top 24 bits, one full RGB value.
    state = state * 6364136223846793005u + 1442695040888963407u;
    const uint32_t c = static_cast<uint32_t>(state >> 40);
    // ReduceToDepth is the reference here: the picture's answer, which may come from colours it
    // has kept matched, must equal it.
    const QRgb expected = ReduceToDepth(0xff000000u | c, 8);
    const Color colour = RGB(static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 0xff), static_cast<int>(c & 0xff));
    g->ForeColor = colour;
    g->FillRect(0, 0, 1, 1);
    // wrong++ is reached only on a mismatch, so the first one is reported with its colour and the
    // others are only counted. Otherwise a broken match could print thousands of lines.
    if (p->RGBSurface()->Pixel(0, 0) != RGB(qRed(expected), qGreen(expected), qBlue(expected)) && wrong++ == 0)
      ADD_FAILURE() << std::hex << c;
    // A colour seen before comes out the same the second time.
    if (i % 7 == 0) {
      p->RGBSurface()->SetPixel(0, 0, colour);
      if (p->RGBSurface()->Pixel(0, 0) != RGB(qRed(expected), qGreen(expected), qBlue(expected)) && wrong++ == 0)
        ADD_FAILURE() << "again " << std::hex << c;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Picture, PureBlackAndWhiteSurviveEveryDepth) {
  for (int depth : {1, 8, 16, 24, 32}) {
    SCOPED_TRACE(depth);
    auto p = Picture::Create(2, 1, depth);
    p->RGBSurface()->SetPixel(0, 0, RGB(0, 0, 0));
    EXPECT_EQ(p->RGBSurface()->Pixel(0, 0), RGB(0, 0, 0));
    // This pixel is never written; it is the white that a new picture starts with.
    EXPECT_EQ(p->RGBSurface()->Pixel(1, 0), RGB(255, 255, 255));
  }
}

TEST(Picture, SavedAndReopenedAtItsDepth) {
  TestFolder folder;
  for (int depth : {1, 8, 16, 32}) {
    for (auto [format, name] : {std::pair{Picture::SaveFormat::PNG, "p.png"}, {Picture::SaveFormat::BMP, "p.bmp"}}) {
      SCOPED_TRACE(testing::Message() << "depth " << depth << " " << name);
      auto p = Gradient(20, 10, depth);
      // Fixing one black and one white pixel makes sure both extremes occur at each depth,
      // including depth 1, where a swapped two-colour palette would exchange them.
      p->RGBSurface()->SetPixel(0, 0, RGB(0, 0, 0));
      p->RGBSurface()->SetPixel(1, 0, RGB(255, 255, 255));
      // The depth is part of the name, so a save cannot be mistaken for the file of an earlier
      // round.
      auto file = FolderItem::FromPath(folder.PathOf(std::to_string(depth) + name));
      ASSERT_TRUE(p->Save(file, format));
      auto back = Picture::Open(file);
      ASSERT_NE(back, nullptr);
      ASSERT_EQ(back->Width(), 20);
      ASSERT_EQ(back->Height(), 10);
      // What comes back is exactly what the picture showed at its depth.
      int mismatches = 0;
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
          if (back->RGBSurface()->Pixel(x, y) != p->RGBSurface()->Pixel(x, y)) ++mismatches;
      EXPECT_EQ(mismatches, 0);
      EXPECT_EQ(back->RGBSurface()->Pixel(0, 0), RGB(0, 0, 0));
      EXPECT_EQ(back->RGBSurface()->Pixel(1, 0), RGB(255, 255, 255));
    }
  }
}

TEST(Picture, SavedAsJpegComesBackClose) {
  TestFolder folder;
  auto p = Picture::Create(32, 32, 32);
  auto g = p->Graphics();
  g->ForeColor = RGB(200, 40, 40);
  g->FillRect(0, 0, 16, 32);
  g->ForeColor = RGB(0, 0, 0);
  g->FillRect(16, 0, 16, 32);
  auto file = FolderItem::FromPath(folder.PathOf("p.jpeg"));
  ASSERT_TRUE(p->Save(file, Picture::SaveFormat::JPEG, 100));
  auto back = Picture::Open(file);
  ASSERT_NE(back, nullptr);
  // JPEG is lossy, so the samples are taken well inside the two halves, away from the edge at x =
  // 16, and may be off by 8 in a channel.
  for (auto [x, c] : {std::pair{4, RGB(200, 40, 40)}, {28, RGB(0, 0, 0)}}) {
    Color got = back->RGBSurface()->Pixel(x, 16);
    EXPECT_NEAR(got.Red, c.Red, 8);
    EXPECT_NEAR(got.Green, c.Green, 8);
    EXPECT_NEAR(got.Blue, c.Blue, 8);
  }

  // The quality reaches the writer.
  auto detailed = Gradient(64, 64);
  const std::string low = folder.PathOf("low.jpeg"), high = folder.PathOf("high.jpeg");
  ASSERT_TRUE(detailed->Save(FolderItem::FromPath(low), Picture::SaveFormat::JPEG, 10));
  ASSERT_TRUE(detailed->Save(FolderItem::FromPath(high), Picture::SaveFormat::JPEG, 100));
  // Only the quality differs between the two files, so a writer that ignored it would make them
  // equally large. The factor of two leaves no doubt about the direction.
  EXPECT_LT(ReadAll(low).size() * 2, ReadAll(high).size());
}

TEST(Picture, SaveReportsFailure) {
  TestFolder folder;
  auto p = Picture::Create(4, 4, 32);
  // No target, a missing parent folder and a folder in the file's place are each reported by the
  // return value.
  EXPECT_FALSE(p->Save(nullptr, Picture::SaveFormat::PNG));
  EXPECT_FALSE(p->Save(FolderItem::FromPath(folder.PathOf("missing/dir/p.png")), Picture::SaveFormat::PNG));
  EXPECT_FALSE(p->Save(FolderItem::FromPath(folder.Path()), Picture::SaveFormat::BMP));  // a folder
}

TEST(Picture, FormatCodesNameTheirWriters) {
  TestFolder folder;
  auto p = Gradient(6, 5);
  const struct {
    int code;
    const char* magic;
  } cases[] = {{Picture::SaveAsPNG, "\x89PNG"}, {Picture::SaveAsJPEG, "\xFF\xD8\xFF"}, {Picture::SaveAsWindowsBMP, "BM"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // The name has no extension, so only the code can have chosen the format.
    const std::string path = folder.PathOf("p" + std::to_string(c.code));
    ASSERT_TRUE(p->Save(FolderItem::FromPath(path), c.code, 80));
    // rfind with position 0 can match only at the start, so this tests for a prefix without
    // searching the file.
    EXPECT_EQ(ReadAll(path).rfind(c.magic, 0), 0u);
  }
  EXPECT_FALSE(p->Save(FolderItem::FromPath(folder.PathOf("none")), 0, 80));
  // A refused code must not leave an empty file behind.
  EXPECT_FALSE(FolderItem::FromPath(folder.PathOf("none"))->Exists());
}

TEST(Picture, AFailedSaveLeavesTheOldFileAsItWas) {
  TestFolder folder;
  const std::string path = folder.WriteFile("old.png", "old bytes");
  ScopedStreamFaults faults;
  // Creation of the output is made to fail, so the old bytes survive only if Save leaves the
  // target alone until its new content can be written. Truncating or deleting the file first would
  // break this.
  StreamFaults::FailCreate(true);
  EXPECT_FALSE(Gradient(4, 4)->Save(FolderItem::FromPath(path), Picture::SaveFormat::PNG));
  EXPECT_EQ(ReadAll(path), "old bytes");
}

TEST(Picture, ExportFormats) {
  // Formats are asked for by uniform type identifier, not by file extension.
  EXPECT_TRUE(Picture::IsExportFormatSupported("public.png"));
  EXPECT_TRUE(Picture::IsExportFormatSupported("com.microsoft.bmp"));
  EXPECT_TRUE(Picture::IsExportFormatSupported("public.jpeg"));
  EXPECT_FALSE(Picture::IsExportFormatSupported("com.apple.pict"));
  EXPECT_FALSE(Picture::IsExportFormatSupported(""));
}

TEST(Picture, OpenTakesAlphaAsTheMask) {
  TestFolder folder;
  auto file = FolderItem::FromPath(
      folder.WriteFile("a.png", RgbaPng({{10, 20, 30, 255}, {40, 50, 60, 0}, {70, 80, 90, 102}})));
  auto p = Picture::Open(file);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Depth(), 32);
  EXPECT_EQ(p->RGBSurface()->Pixel(0, 0), RGB(10, 20, 30));
  ASSERT_TRUE(p->HasMask());
  // The mask's grey is 255 minus alpha: 255 gives 0, 0 gives 255 and 102 gives 153. The partly
  // transparent pixel shows that the alpha is kept in steps and not cut to on or off.
  auto m = p->Mask(false)->RGBSurface();
  EXPECT_EQ(m->Pixel(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(m->Pixel(1, 0), RGB(255, 255, 255));
  EXPECT_EQ(m->Pixel(2, 0), RGB(153, 153, 153));

  // An alpha channel that is opaque throughout needs no mask.
  auto opaque = Picture::Open(FolderItem::FromPath(folder.WriteFile("o.png", RgbaPng({{1, 2, 3, 255}}))));
  ASSERT_NE(opaque, nullptr);
  EXPECT_FALSE(opaque->HasMask());
}

TEST(Picture, OpenRefusesWhatIsNoUsablePicture) {
  TestFolder folder;
  auto good = Gradient(200, 150);
  const std::string png = folder.PathOf("good.png"), jpeg = folder.PathOf("good.jpeg"), bmp = folder.PathOf("good.bmp");
  // The damaged files below are cut from these three, so they have to open whole first. Otherwise
  // a refusal would prove nothing about the damage.
  ASSERT_TRUE(good->Save(FolderItem::FromPath(png), Picture::SaveFormat::PNG));
  ASSERT_TRUE(good->Save(FolderItem::FromPath(jpeg), Picture::SaveFormat::JPEG, 80));
  ASSERT_TRUE(good->Save(FolderItem::FromPath(bmp), Picture::SaveFormat::BMP));
  // The complete files open, whatever their names say.
  ASSERT_NE(Picture::Open(FolderItem::FromPath(png)), nullptr);
  ASSERT_NE(Picture::Open(FolderItem::FromPath(jpeg)), nullptr);
  ASSERT_NE(Picture::Open(FolderItem::FromPath(bmp)), nullptr);
  EXPECT_NE(Picture::Open(FolderItem::FromPath(folder.WriteFile("named.txt", ReadAll(png)))), nullptr);

  const std::string pngBytes = ReadAll(png), jpegBytes = ReadAll(jpeg), bmpBytes = ReadAll(bmp);
  // Some writers leave out the end chunk's checksum; the rest is whole.
  EXPECT_NE(Picture::Open(FolderItem::FromPath(folder.WriteFile("nocrc.png", pngBytes.substr(0, pngBytes.size() - 4)))),
            nullptr);
  // A row is one filter byte and two pixels of four 16-bit channels, 1 + 2 * 4 * 2 = 17 bytes, and
  // there are two rows. It must open before its halved copy is tried.
  const std::string deep = PngHeader(2, 2, 6, 16) + Chunk("IDAT", Zlib(std::string(2 * 17, '\0'))) + Chunk("IEND", "");
  ASSERT_NE(Picture::Open(FolderItem::FromPath(folder.WriteFile("deep.png", deep))), nullptr);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // An empty PNG end chunk takes 12 bytes: length, type and checksum, four each. Cutting all 12 is
  // an error, while losing just the 4 of the checksum was accepted above. The 2 bytes cut from the
  // JPEG are its end marker. In big.png the width is one over 8192, and its data holds a single
  // row of 1 + 8193 bytes.
  const Case cases[] = {
      {"empty.png", ""},
      {"text.png", "This is not a picture at all.\n"},
      {"half.png", pngBytes.substr(0, pngBytes.size() / 2)},
      {"noend.png", pngBytes.substr(0, pngBytes.size() - 12)},
      {"half.jpeg", jpegBytes.substr(0, jpegBytes.size() / 2)},
      {"noeoi.jpeg", jpegBytes.substr(0, jpegBytes.size() - 2)},
      {"half.bmp", bmpBytes.substr(0, bmpBytes.size() / 2)},
      // Headers declaring far more pixels than a picture may have: refused
      // before anything is decoded.
      {"huge.png", PngHeader(100000, 100000, 6) + Chunk("IEND", "")},
      {"hugedeep.png", PngHeader(100000, 100000, 6, 16) + Chunk("IEND", "")},
      {"huge.bmp", "BM" + Le32(54) + Le32(0) + Le32(54) + Le32(40) + Le32(0x7FFFFFFF) + Le32(0x7FFFFFFF) + Le16(1) +
                       Le16(32) + std::string(24, '\0')},
      // A chunk that runs past the end of the file, however short the file.
      {"longchunk.png", PngHeader(1, 1, 6) + Be32(1u << 30) + "tEXt" + "Comment"},
      {"halfdeep.png", deep.substr(0, deep.size() / 2)},
      {"baddeep.png", PngHeader(2, 2, 6, 16) + Chunk("IDAT", "not a zlib stream") + Chunk("IEND", "")},
      {"big.png", PngHeader(8193, 8192, 0) + Chunk("IDAT", Zlib(std::string(8194, '\0'))) + Chunk("IEND", "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Picture::Open(FolderItem::FromPath(folder.WriteFile(c.name, c.bytes))), nullptr);
  }
  EXPECT_EQ(Picture::Open(FolderItem::FromPath(folder.PathOf("missing.png"))), nullptr);
  EXPECT_EQ(Picture::Open(folder.Item()), nullptr);  // a folder
  EXPECT_EQ(Picture::Open(nullptr), nullptr);
  // A FIFO in a picture's place is no picture, and must not hang the game.
  const std::string fifo = folder.PathOf("fifo.png");
  // This FIFO has no writer, so an ordinary open for reading would wait without end. The call
  // therefore runs on another thread with a time limit.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(WithoutBlockingOnFifo(fifo, [&] { return Picture::Open(FolderItem::FromPath(fifo)); }), nullptr);
}

// Another program cuts the file short while the game opens it (a copy or a
// save under way): the file is read as it is, so a cut file is no picture,
// and one that grows meanwhile is read as it was.
TEST(Picture, OpenReadsTheFileAsItIsWhileAnotherProgramChangesIt) {
  TestFolder folder;
  // Noise, so every file spans many pages.
  auto noise = Picture::Create(300, 300, 32);
  auto s = noise->RGBSurface();
  // Fixed-seed noise hardly compresses, which keeps the PNG and JPEG large as well. The higher
  // bits of the seed are used because the low bits of such a generator repeat quickly.
  uint32_t seed = 1;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) {
      seed = seed * 1664525u + 1013904223u;
      s->SetPixel(x, y, RGB(seed >> 24, (seed >> 16) & 255, (seed >> 8) & 255));
    }
  using Moment = ScopedPictureOpenHook::Moment;
  struct Format {
    const char* name;
    Picture::SaveFormat format;
  };
  const Format formats[] = {{"noise.png", Picture::SaveFormat::PNG},  // libpng
                            {"noise.bmp", Picture::SaveFormat::BMP},  // Qt's readers
                            {"noise.jpeg", Picture::SaveFormat::JPEG}};
  for (const Format& f : formats) {
    const std::string path = folder.PathOf(f.name);
    for (Moment moment : {Moment::SizeTaken, Moment::Checked}) {
      SCOPED_TRACE(std::string(f.name) + (moment == Moment::SizeTaken ? " cut once sized" : " cut once checked"));
      // Saved anew for each moment, since the round before has cut the file to 4096 bytes.
      ASSERT_TRUE(noise->Save(FolderItem::FromPath(path), f.format, 90));
      // Above 16384 bytes, the cut to 4096 removes at least one whole page even where pages are 16
      // KiB. A reader that mapped the file would then get a bus error on touching it, instead of a
      // short read.
      ASSERT_GT(ReadAll(path).size(), 16384u);
      int cuts = 0;
      ScopedPictureOpenHook hook([&](Moment now, const std::string& opened) {
        // Only a truncation that succeeded is counted. The check for exactly one cut shows that
        // the hook ran at the intended moment, so a null result cannot come from a hook that never
        // fired.
        if (now == moment && opened == path && truncate(opened.c_str(), 4096) == 0) ++cuts;
      });
      EXPECT_EQ(Picture::Open(FolderItem::FromPath(path)), nullptr);
      EXPECT_EQ(cuts, 1);
    }
    SCOPED_TRACE(std::string(f.name) + " growing");
    ASSERT_TRUE(noise->Save(FolderItem::FromPath(path), f.format, 90));
    ScopedPictureOpenHook hook([&](Moment now, const std::string& opened) {
      if (now != Moment::SizeTaken) return;
      // The megabyte arrives after the size was taken, so the reader has to stop at the size it
      // noted and still find a complete picture.
      std::ofstream(opened, std::ios::binary | std::ios::app) << std::string(1 << 20, '\x55');
    });
    auto grown = Picture::Open(FolderItem::FromPath(path));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->Width(), 300);
  }
}

// Read with their channels reduced to 8 bits, rounded; alpha, or a tRNS
// colour, becomes the mask.
TEST(Picture, OpensPngsOfSixteenBitChannels) {
  struct Case {
    const char* what;
    int colourType;
    std::vector<uint16_t> samples;  // two pixels
    std::string extra;              // chunks before the image data
    Color first, second;
    std::optional<std::pair<int, int>> maskGreys;  // none: no mask
  };
  // A 16-bit value v becomes v / 257, rounded. 0xFF00 gives 254, where taking the high byte would
  // give 255, and 0x7FFF gives 127. Alpha 0x8000 rounds to 128, so its mask grey is 255 - 128 =
  // 127. In the tRNS case the named colour is pure blue, the second pixel, which turns white in
  // the mask while the red one stays black.
  const std::vector<Case> cases = {
      {"Rgba", 6, {0x1234, 0xABCD, 0xFF00, 0xFFFF, 0, 0x0101, 0xFFFF, 0x8000}, "", RGB(18, 171, 254),
       RGB(0, 1, 255), std::pair{0, 127}},
      {"Rgb", 2, {0xFFFF, 0x0101, 0x8080, 0, 0x7FFF, 0}, "", RGB(255, 1, 128), RGB(0, 127, 0), std::nullopt},
      {"Grey", 0, {0x7F7F, 0xFFFF}, "", RGB(127, 127, 127), RGB(255, 255, 255), std::nullopt},
      {"GreyAlpha", 4, {0xFFFF, 0, 0, 0xFFFF}, "", RGB(255, 255, 255), RGB(0, 0, 0), std::pair{255, 0}},
      {"RgbWithTransparentColour", 2, {0xFFFF, 0, 0, 0, 0, 0xFFFF},
       picturefiles::Chunk("tRNS", std::string{0, 0, 0, 0, '\xff', '\xff'}), RGB(255, 0, 0), RGB(0, 0, 255),
       std::pair{0, 255}},
  };
  TestFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string row(1, '\0');
    // PNG stores samples with the high byte first. The zero byte before them is the row's filter
    // type, none.
    for (uint16_t v : c.samples) row += std::string{static_cast<char>(v >> 8), static_cast<char>(v & 0xFF)};
    const std::string bytes = PngHeader(2, 1, c.colourType, 16) + c.extra + Chunk("IDAT", Zlib(row)) + Chunk("IEND", "");
    auto p = Picture::Open(FolderItem::FromPath(folder.WriteFile(std::string(c.what) + ".png", bytes)));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Width(), 2);
    EXPECT_EQ(p->RGBSurface()->Pixel(0, 0), c.first);
    EXPECT_EQ(p->RGBSurface()->Pixel(1, 0), c.second);
    // Both directions count: a picture without transparency must not be given a mask. Stopping
    // here also keeps the reads below from using a missing one.
    ASSERT_EQ(p->HasMask(), c.maskGreys.has_value());
    if (c.maskGreys) {
      const int a = c.maskGreys->first, b = c.maskGreys->second;
      EXPECT_EQ(p->Mask(false)->RGBSurface()->Pixel(0, 0), RGB(a, a, a));
      EXPECT_EQ(p->Mask(false)->RGBSurface()->Pixel(1, 0), RGB(b, b, b));
    }
  }
}

TEST(Picture, OpenedThroughFolderItem) {
  TestFolder folder;
  auto file = FolderItem::FromPath(folder.PathOf("g.png"));
  ASSERT_TRUE(Gradient(5, 4)->Save(file, Picture::SaveFormat::PNG));
  auto p = file->OpenAsPicture();
  ASSERT_NE(p, nullptr);
  // Gradient at (4, 3) is 4 * 7 = 28, 3 * 11 = 33 and 4 * 3 = 12, the last pixel of the 5 x 4
  // picture.
  EXPECT_EQ(p->RGBSurface()->Pixel(4, 3), RGB(28, 33, 12));
}

TEST(Picture, OpensGif) {
  TestFolder folder;
  // 2 x 1 pixels, palette red and blue, one pixel of each.
  const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,
                               0xFF, 0, 0, 0, 0, 0xFF,
                               0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0,
                               2, 2, 0x44, 0x0A, 0, 0x3B};
  // The string is built from the array's two ends because the data contains zero bytes, at which a
  // plain C string would stop.
  auto p = Picture::Open(FolderItem::FromPath(folder.WriteFile("p.gif", std::string(std::begin(gif), std::end(gif)))));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Width(), 2);
  EXPECT_EQ(p->RGBSurface()->Pixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(p->RGBSurface()->Pixel(1, 0), RGB(0, 0, 255));
}
