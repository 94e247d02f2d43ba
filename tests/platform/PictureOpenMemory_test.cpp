// Opening a picture costs at most about twice its 32-bit surface, however
// little the file is that declares it.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "tests/platform/PictureFiles.h"
#include "tests/support/ResidentMemory.h"
#include "tests/support/TestFolder.h"

namespace {

using namespace picturefiles;

struct DeclaredLarge {
  const char* what;
  std::function<std::string()> bytes;
  int width, height;  // of the picture that results
  bool opens;         // a picture results; otherwise it is refused
};

void PrintTo(const DeclaredLarge& c, std::ostream* os) { *os << c.what; }

// A 32 x 32 PNG whose text chunk says it is 1.9 GB long; the file ends long
// before that.
std::string OversizedChunkPng() {
  std::string png = PngHeader(32, 32, 6);
  png += Be32(1900000000u) + "tEXt" + "Comment" + std::string(1, '\0') + "short";
  png += Chunk("IDAT", ZlibZeros(32 * (1 + 32 * 4))) + Chunk("IEND", "");
  return png;
}

// A photo-sized JPEG of coloured bands.
std::string PhotoJpeg() {
  TestFolder folder;
  auto picture = Picture::Create(6000, 4000, 32);
  auto g = picture->Graphics();
  for (int band = 0; band < 40; ++band) {
    g->ForeColor = RGB(band * 6, 255 - band * 6, (band * 37) % 256);
    g->FillRect(band * 150, 0, 150, 4000);
  }
  auto file = FolderItem::FromPath(folder.PathOf("photo.jpeg"));
  if (!picture->Save(file, Picture::SaveFormat::JPEG, 90)) return std::string();
  std::ifstream in(file->NativePath(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PictureOpenMemory : public testing::TestWithParam<DeclaredLarge> {};

TEST_P(PictureOpenMemory, StaysWithinTwiceTheSurface) {
  const DeclaredLarge& c = GetParam();
  TestFolder folder;
  const std::string path = folder.WriteFile("picture", c.bytes());

  std::shared_ptr<Picture> picture;
  const long long growth = PeakGrowth([&] { picture = Picture::Open(FolderItem::FromPath(path)); });
  if (growth < 0) GTEST_SKIP() << "peak resident memory cannot be reset or read here";

  if (c.opens) {
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), c.width);
    EXPECT_EQ(picture->Height(), c.height);
  } else {
    EXPECT_EQ(picture, nullptr);
  }
  const long long surface = 4LL * c.width * c.height;
  // Room for the decoders' own tables and buffers, and the test's pages.
  const long long allowance = 48LL << 20;
  EXPECT_LE(growth, 2 * surface + allowance) << "peak " << (growth >> 20) << " MiB for a surface of "
                                             << (surface >> 20) << " MiB";
  RecordProperty("PeakMiB", std::to_string(growth >> 20));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureOpenMemory,
    testing::Values(
        DeclaredLarge{"Gif", [] { return EmptyGif(8192, 8192); }, 8192, 8192, true},
        // Its decoder keeps a second buffer of the screen while it reads.
        DeclaredLarge{"TransparentGifKeepingTheScreen", [] { return EmptyGif(8192, 8192, true); }, 8192, 8192, true},
        // Its reader reports the small image, but would allocate the screen.
        DeclaredLarge{"GifScreenBeyondItsImage", [] { return EmptyGif(1, 1, false, 11000, 11000); }, 1, 1, false},
        DeclaredLarge{"Rle8Bmp", [] { return EmptyRle8Bmp(8192, 8192); }, 8192, 8192, true},
        DeclaredLarge{"RgbaPng", [] { return ClearRgbaPng(8192, 8); }, 8192, 8192, true},
        DeclaredLarge{"Rgba16Png", [] { return ClearRgbaPng(8192, 16); }, 8192, 8192, true},
        DeclaredLarge{"OversizedChunkPng", OversizedChunkPng, 32, 32, false},
        DeclaredLarge{"Photo", PhotoJpeg, 6000, 4000, true}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
