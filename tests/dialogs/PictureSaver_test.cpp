/*
 * Saves small generated pictures through the savers and checks the bytes on disk, the Mac type and
 * creator codes, and the result returned. A saver is made with a creator code, and SavePicture
 * writes the picture in the saver's own format before it marks the file. That order shows in the
 * failure tests, where an old file must keep both its contents and its codes.
 */
#include "dialogs/PictureSaver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "platform/TestSeams.h"
#include "platform/TextStream.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestFolder.h"

namespace {

// Detailed enough that JPEG qualities give different files.
std::shared_ptr<Picture> Noise(int width, int height) {
  auto p = Picture::Create(width, height, 32);
  auto g = p->Graphics();
  // A fixed seed makes the same picture on every run, which the byte comparisons below depend on.
  // Unsigned arithmetic wraps without undefined behaviour. With a 32-bit unsigned the first step
  // gives 0xD3DC167E, so the first pixel is RGB(220, 22, 126).
  unsigned seed = 12345;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1103515245u + 12345u;
      g->SetPixel(x, y, RGB((seed >> 16) & 255, (seed >> 8) & 255, seed & 255));
    }
  }
  return p;
}

}  // namespace

TEST(PictureSaver, EachKindWritesItsFormatAndMarksTheFile) {
  TestFolder folder;
  auto picture = Noise(8, 6);
  const struct {
    std::shared_ptr<PictureSaver> saver;
    const char* extension;
    const char* type;
    const char* magic;
  } cases[] = {
      {std::make_shared<PictureSaverPNG>("Mupo"), ".png", "PNGf", "\x89PNG\r\n\x1a\n"},
      {std::make_shared<PictureSaverBMP>("Mupo"), ".bmp", "BMPf", "BM"},
      {std::make_shared<PictureSaverJPEG>("Mupo"), ".jpeg", "JPEG", "\xFF\xD8\xFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extension);
    EXPECT_EQ(c.saver->GetExtention(), c.extension);
    EXPECT_TRUE(c.saver->IsSaveAvail());  // Qt writes all three
    auto file = FolderItem::FromPath(folder.PathOf(std::string("saved") + c.extension));
    EXPECT_TRUE(c.saver->SavePicture(file, picture, 80));
    // Searching backwards from position 0 can match only at the start, so this tests the file's
    // first bytes without scanning the rest.
    EXPECT_EQ(ReadBytes(file->NativePath()).rfind(c.magic, 0), 0u);
    EXPECT_EQ(file->MacType(), c.type);
    EXPECT_EQ(file->MacCreator(), "Mupo");
    auto back = Picture::Open(file);
    ASSERT_NE(back, nullptr);
    // Only the size is compared, since JPEG does not bring the pixels back exactly.
    EXPECT_EQ(back->Width(), 8);
    EXPECT_EQ(back->Height(), 6);
  }
}

TEST(PictureSaver, TheCreatorIsTheOneItWasMadeWith) {
  TestFolder folder;
  // A code other than the game's, so a creator fixed inside the saver would fail.
  PictureSaverBMP saver("ttxt");
  auto file = FolderItem::FromPath(folder.PathOf("a.bmp"));
  ASSERT_TRUE(saver.SavePicture(file, Noise(2, 2), 100));
  EXPECT_EQ(file->MacCreator(), "ttxt");
  EXPECT_EQ(file->MacType(), "BMPf");
}

TEST(PictureSaver, QualityIsClampedIntoMinusOneToOneHundred) {
  TestFolder folder;
  auto picture = Noise(64, 64);
  PictureSaverJPEG saver("Mupo");
  // The quality is part of the name, so the results do not overwrite one another.
  auto bytesAt = [&](int32_t quality) {
    auto file = FolderItem::FromPath(folder.PathOf("q" + std::to_string(quality) + ".jpeg"));
    EXPECT_TRUE(saver.SavePicture(file, picture, quality));
    return ReadBytes(file->NativePath());
  };
  // The reference: the same picture saved without a saver, at a quality already in range.
  auto direct = [&](int quality) {
    auto file = FolderItem::FromPath(folder.PathOf("direct" + std::to_string(quality) + ".jpeg"));
    EXPECT_TRUE(picture->Save(file, Picture::SaveAsJPEG, quality));
    return ReadBytes(file->NativePath());
  };
  // 150 comes down to 100 and -5 up to -1, which Qt takes as its default quality, while 80 passes
  // unchanged.
  EXPECT_EQ(bytesAt(150), direct(100));
  EXPECT_EQ(bytesAt(-5), direct(-1));
  EXPECT_EQ(bytesAt(80), direct(80));
  // Guards the checks above: if quality made no difference to the file, they would hold without
  // any clamping.
  EXPECT_NE(direct(80), direct(100));
}

TEST(PictureSaver, AFailedReplacementKeepsTheOldFileAndItsCodes) {
  TestFolder folder;
  const std::string path = folder.WriteFile("old.jpeg", "old bytes");
  auto file = FolderItem::FromPath(path);
  // Both codes differ from the PNGf and Mupo this saver would set, so marking the file in spite of
  // the failure would show.
  ASSERT_TRUE(file->SetMacType("JPEG"));
  ASSERT_TRUE(file->SetMacCreator("prvw"));
  PictureSaverPNG saver("Mupo");
  {
    // As a full disk would: the writer cannot write the new file.
    ScopedStreamFaults faults;
    // Limited to this block, so the faults are gone before the old file is read back.
    StreamFaults::FailCreate(true);
    EXPECT_FALSE(saver.SavePicture(file, Noise(4, 4), 100));
  }
  EXPECT_EQ(ReadBytes(path), "old bytes");
  EXPECT_EQ(file->MacType(), "JPEG");
  EXPECT_EQ(file->MacCreator(), "prvw");
}

TEST(PictureSaver, ASaveWithNowhereToGoReportsFailureAndMakesNothing) {
  TestFolder folder;
  // The parent folder does not exist, and the save must not create it or the file.
  auto file = FolderItem::FromPath(folder.PathOf("missing/p.png"));
  PictureSaverPNG saver("Mupo");
  EXPECT_FALSE(saver.SavePicture(file, Noise(4, 4), 100));
  EXPECT_FALSE(file->Exists());
  // A null picture is answered with false as well, even though this path could be written.
  EXPECT_FALSE(saver.SavePicture(FolderItem::FromPath(folder.PathOf("p.png")), nullptr, 100));
}

TEST(PictureSaver, TheBaseSaverHasNoFormat) {
  TestFolder folder;
  PictureSaver saver("Mupo");
  EXPECT_EQ(saver.GetExtention(), "");
  EXPECT_FALSE(saver.IsSaveAvail());
  auto file = FolderItem::FromPath(folder.PathOf("p"));
  // Without a format the save fails before a file appears.
  EXPECT_FALSE(saver.SavePicture(file, Noise(4, 4), 100));
  EXPECT_FALSE(file->Exists());
}
