// The conversion end to end: what "変換" composes, where it is saved, and
// whether the written files read back as converted background pictures,
// by the game's own reader and by decoders apart from the platform's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "components/Resources.h"
#include "dialogs/PictureComposition.h"
#include "dialogs/PictureDialog.h"
#include "dialogs/PictureSaver.h"
#include "platform/Controls.h"
#include "platform/FolderItem.h"
#include "platform/TextStream.h"
#include "tests/dialogs/DialogTestSupport.h"

namespace {

class Conversion : public ::testing::Test {
 protected:
  Conversion() { SavePicture(folder, "source.png", Patterned(400, 400)); }
  ~Conversion() override {
    if (dialog && dialog->IsOpen()) dialog->Close();
  }

  // The dialog over source.png, with the depth, format and mixing chosen,
  // converted with "変換" into the file at relative (empty: the save-file
  // dialog is cancelled).
  void Convert(int depth, int type, bool mixed, const std::string& relative,
               const std::string& comment = "コメント") {
    answers.Answer(folder.PathOf("source.png"));
    dialog = PictureDialog(board);
    dialog->TypeButton(type).SetValue(true);
    dialog->DepthButton(depth).SetValue(true);
    dialog->ModeCheckBox().SetValue(mixed);
    dialog->CommentField().SetText(comment);
    if (relative.empty()) {
      answers.Cancel();
    } else {
      answers.Answer(folder.PathOf(relative));
    }
    dialog->OkButton().Push();
  }

  TestFolder folder;
  ScopedFreshResources freshResources;
  ScopedSpecialFolder resources{ScopedSpecialFolder::Which::Resources, PIYOPUKU_RESOURCES_DIR};
  ScopedFileDialogAnswers answers;
  ScopedAlertRecording alerts;
  OpenedBoard board;
  BackgroundReader reader;
  std::shared_ptr<class PictureDialog> dialog;
};

}  // namespace

TEST_F(Conversion, WrittenFilesReadBackAsConvertedPictures) {
  const struct {
    int depthButton, typeButton;
    const char* file;
    const char* macType;
    bool exact;  // the image comes back pixel for pixel
  } cases[] = {
      {0, 0, "p32.png", "PNGf", true},    {1, 0, "p16.png", "PNGf", false},
      {2, 0, "p8.png", "PNGf", false},    {0, 1, "b32.bmp", "BMPf", true},
      {2, 1, "b8.bmp", "BMPf", false},    {0, 2, "j32.jpeg", "JPEG", false},
  };
  const auto working = Patterned(400, 400);
  for (const auto& c : cases) {
    for (bool mixed : {false, true}) {
      SCOPED_TRACE(std::string(c.file) + (mixed ? " mixed" : " plain"));
      const std::string name = std::string(mixed ? "m-" : "") + c.file;
      Convert(c.depthButton, c.typeButton, mixed, name);
      EXPECT_FALSE(dialog->IsOpen());
      EXPECT_TRUE(alerts.Messages().empty());
      auto file = FolderItem::FromPath(folder.PathOf(name));
      EXPECT_EQ(file->MacType(), c.macType);
      EXPECT_EQ(file->MacCreator(), "Mupo");

      auto back = Picture::Open(file);
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(back->Width(), 400);
      EXPECT_EQ(back->Height(), 432);
      EXPECT_EQ(board.TestBackPicture(back), mixed ? 3 : 2);
      auto image = reader.Render(back);
      if (c.exact) {
        EXPECT_EQ(Differences(image, working), 0);
      } else {
        // Reduced colours, and JPEG's losses, leave the picture recognisable.
        long total = 0;
        for (int y = 0; y < 400; y += 7)
          for (int x = 0; x < 400; x += 7) {
            const Color a = PixelOf(image, x, y), b = PixelOf(working, x, y);
            total += std::abs(a.Red - b.Red) + std::abs(a.Green - b.Green) + std::abs(a.Blue - b.Blue);
          }
        EXPECT_LT(total / (58 * 58), 60);
      }
      // The comment band the chooser shows holds the text; the rest of the
      // strip keeps the new picture's white.
      EXPECT_GT(CountPixels(back, 5, 10, 390, 20, IsDark), 30);
      if (c.typeButton != 2) {
        EXPECT_EQ(CountPixels(back, 0, 8, 400, 2, [](Color p) { return !IsWhite(p); }), 0);
        EXPECT_EQ(CountPixels(back, 0, 30, 400, 2, [](Color p) { return !IsWhite(p); }), 0);
      }
    }
  }
}

TEST_F(Conversion, WrittenFilesAreSoundForOtherDecoders) {
  const struct {
    int depthButton, typeButton;
    const char* file;
  } cases[] = {{0, 0, "p32.png"}, {1, 0, "p16.png"}, {2, 0, "p8.png"},
               {0, 1, "b32.bmp"}, {2, 1, "b8.bmp"},  {0, 2, "j32.jpeg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Convert(c.depthButton, c.typeButton, true, c.file);
    const std::string path = folder.PathOf(c.file);
    auto ours = Picture::Open(FolderItem::FromPath(path));
    ASSERT_NE(ours, nullptr);
    if (c.typeButton == 2) {
      int width = 0, height = 0;
      ASSERT_TRUE(JpegFrameSize(path, &width, &height));
      EXPECT_EQ(width, 400);
      EXPECT_EQ(height, 432);
      continue;
    }
    DecodedImage theirs;
    ASSERT_TRUE(c.typeButton == 0 ? DecodePng(path, &theirs) : DecodeBmp(path, &theirs));
    ASSERT_EQ(theirs.width, 400);
    ASSERT_EQ(theirs.height, 432);
    int differences = 0;
    for (int y = 0; y < 432; ++y)
      for (int x = 0; x < 400; ++x) differences += theirs.At(x, y) == PixelOf(ours, x, y) ? 0 : 1;
    EXPECT_EQ(differences, 0);
  }
}

TEST_F(Conversion, TileMixingMovesEveryTileAndPlainCopiesTheImage) {
  Convert(0, 0, false, "plain.png");
  Convert(0, 0, true, "mixed.png");
  auto plain = Picture::Open(FolderItem::FromPath(folder.PathOf("plain.png")));
  auto mixed = Picture::Open(FolderItem::FromPath(folder.PathOf("mixed.png")));
  const auto working = Patterned(400, 400);
  auto below = [](const std::shared_ptr<Picture>& p) {
    auto image = Picture::Create(400, 400, 32);
    image->Graphics()->DrawPicture(p, 0, 0, 400, 400, 0, 32, 400, 400);
    return image;
  };
  EXPECT_EQ(Differences(below(plain), working), 0);
  // Each of the 625 places holds one tile of the image, and no tile stays
  // where it was except tile 0, whose place the multiplier keeps.
  auto m = below(mixed);
  std::vector<int> placed(625, 0);
  int inPlace = 0;
  for (int q = 0; q < 625; ++q) {
    const int qx = 16 * (q % 25), qy = 16 * (q / 25);
    const Color c = PixelOf(m, qx, qy);
    int found = -1;
    for (int n = 0; n < 625 && found < 0; ++n)
      if (PixelOf(working, 16 * (n % 25), 16 * (n / 25)) == c) found = n;
    ASSERT_GE(found, 0) << q;
    ++placed[found];
    inPlace += found == q ? 1 : 0;
    const int nx = 16 * (found % 25), ny = 16 * (found / 25);
    int tileDifferences = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) tileDifferences += PixelOf(m, qx + x, qy + y) == PixelOf(working, nx + x, ny + y) ? 0 : 1;
    EXPECT_EQ(tileDifferences, 0) << q;
  }
  for (int n = 0; n < 625; ++n) EXPECT_EQ(placed[n], 1) << n;
  EXPECT_LT(inPlace, 10);
}

TEST_F(Conversion, TheSaveDialogOffersTheFormatsDefaultName) {
  const struct {
    int type;
    const char* name;
  } cases[] = {{0, "背景画像.png"}, {1, "背景画像.bmp"}, {2, "背景画像.jpeg"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Convert(0, c.type, true, "");
    ASSERT_FALSE(answers.Requests().empty());
    const auto& request = answers.Requests().back();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.filter, "");
    EXPECT_EQ(request.defaultName, c.name);
    // Cancelled: nothing written, and the dialog closed all the same.
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(Listing(folder.Path()).size(), 1u);
    EXPECT_TRUE(alerts.Messages().empty());
  }
}

TEST_F(Conversion, TheSourceIsDroppedWhenTheConversionStarts) {
  answers.Answer(folder.PathOf("source.png"));
  dialog = PictureDialog(board);
  ASSERT_NE(dialog->ItsSourcePicture, nullptr);
  answers.Cancel();
  dialog->ConvertPicture();
  EXPECT_EQ(dialog->ItsSourcePicture, nullptr);
  EXPECT_NE(dialog->ItsPicture, nullptr);
}

TEST_F(Conversion, AFailedSaveIsReportedAndMarksNothing) {
  const std::string path = folder.WriteFile("old.jpeg", "old bytes");
  auto old = FolderItem::FromPath(path);
  ASSERT_TRUE(old->SetMacType("JPEG"));
  ASSERT_TRUE(old->SetMacCreator("prvw"));
  {
    // A disk too full for the new file.
    ScopedStreamFaults faults;
    StreamFaults::FailCreate(true);
    Convert(0, 0, true, "old.jpeg");
  }
  EXPECT_EQ(alerts.Messages(), (std::vector<std::string>{"画像を保存できませんでした。"}));
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(ReadBytes(path), "old bytes");
  EXPECT_EQ(old->MacType(), "JPEG");
  EXPECT_EQ(old->MacCreator(), "prvw");
}

TEST_F(Conversion, TheCommentStripHoldsOnlyWhatLiesAboveTheImage) {
  const auto working = Patterned(400, 400);
  // Empty: the strip keeps the new picture's white.
  Convert(0, 0, false, "empty.png", "");
  auto empty = Picture::Open(FolderItem::FromPath(folder.PathOf("empty.png")));
  EXPECT_EQ(CountPixels(empty, 0, 8, 400, 24, [](Color p) { return !IsWhite(p); }), 0);

  // Wider than 390 pixels: it wraps inside x 5 to 395, and the image covers
  // whatever falls on row 32 or below.
  std::string longComment;
  for (int i = 0; i < 12; ++i) longComment += "長いコメント";
  Convert(0, 0, false, "long.png", longComment);
  auto wrapped = Picture::Open(FolderItem::FromPath(folder.PathOf("long.png")));
  EXPECT_GT(CountPixels(wrapped, 5, 10, 390, 20, IsDark), 100);
  EXPECT_EQ(CountPixels(wrapped, 0, 8, 5, 24, [](Color p) { return !IsWhite(p); }), 0);
  EXPECT_EQ(CountPixels(wrapped, 396, 8, 4, 24, [](Color p) { return !IsWhite(p); }), 0);
  EXPECT_EQ(Differences(reader.Render(wrapped), working), 0);
  // The stamp's rows are the stamp's alone.
  EXPECT_EQ(board.TestBackPicture(wrapped), 2);
}

TEST(PictureComposition, TheFirstCommentLineIsCentredOnRow22) {
  OpenedBoard board;
  auto output = ComposeConvertedPicture(board, Patterned(400, 400), 32, false, "ＡＢＣＤ");
  ASSERT_NE(output, nullptr);
  int top = -1, bottom = -1;
  for (int y = 8; y < 32; ++y) {
    if (CountPixels(output, 0, y, 400, 1, IsDark) > 0) {
      if (top < 0) top = y;
      bottom = y;
    }
  }
  ASSERT_GE(top, 0);
  // Full-width capitals fill most of the line's box, which straddles row 22.
  EXPECT_LE(top, 22);
  EXPECT_GE(bottom, 22);
  EXPECT_LE(std::abs((top + bottom) / 2 - 22), 3);
  // It starts at x 5.
  int left = -1;
  for (int x = 0; x < 400 && left < 0; ++x)
    if (CountPixels(output, x, 8, 1, 24, IsDark) > 0) left = x;
  EXPECT_GE(left, 5);
  EXPECT_LE(left, 8);
}
