/*
 * Drives the conversion dialog through its own controls, from the choice of a source file to the
 * close, with file-dialog answers queued in advance and alerts recorded. The order matters:
 * PictureDialog(board) asks for the source while it opens, so the answer has to be queued before
 * that call. Tests then read the working picture, the source, the savers and the timers, or push
 * buttons and look at what changed. The accessor hands back a dialog that is still open, so a test
 * that needs a fresh one closes the last one first.
 */
#include "dialogs/PictureDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "components/Resources.h"
#include "dialogs/PictureComposition.h"
#include "dialogs/PicturePreview.h"
#include "dialogs/PictureSaver.h"
#include "platform/Controls.h"
#include "platform/FolderItem.h"
#include "platform/Timer.h"
#include "tests/dialogs/DialogTestSupport.h"

namespace {

// Compared as one string with the recorded open request, so the order of the types counts too.
constexpr const char* kFilter = "image/pict;image/png;image/jpeg;image/x-bmp";
// The ink for files that cannot be read. Converted pictures that are refused get black instead.
constexpr Color kMessageRed = RGB(0x66, 0x00, 0x00);

// Within the antialiasing's reach of the ink: the glyphs' cores.
bool Near(Color a, Color b) {
  // The larger minus the smaller, so the difference is never negative. Against kMessageRed (102,
  // 0, 0) a pixel of (130, 30, 30) passes, while white is 153 away in red alone and fails.
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  return d(a.Red, b.Red) <= 40 && d(a.Green, b.Green) <= 40 && d(a.Blue, b.Blue) <= 40;
}

// The shared setup: a temporary folder for sources, the real resources, and an open board, with
// one dialog at a time.
class PictureDialogTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so a dialog left open by a failed ASSERT closes while
  // the board and the queued answers still exist.
  ~PictureDialogTest() override {
    if (dialog && dialog->IsOpen()) dialog->Close();
  }

  // The dialog, opened with the file at relative chosen (empty: cancelled).
  std::shared_ptr<class PictureDialog> Opened(const std::string& relative) {
    // Queued first, because the accessor asks for the file as it opens. With a dialog already open
    // it would return that one and ask nothing.
    if (relative.empty()) {
      answers.Cancel();
    } else {
      answers.Answer(folder.PathOf(relative));
    }
    dialog = PictureDialog(board);
    return dialog;
  }

  // A converted background picture of the stamp mode's kind, saved as PNG.
  void WriteConverted(const std::string& relative, bool mixed) {
    // Composed by the same function the conversion tests use, so the picture carries a genuine
    // stamp. PNG keeps pixels exactly, so the stamp survives the save. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    auto converted = ComposeConvertedPicture(board, Patterned(400, 400), 32, mixed, "old");
    PictureSaverPNG saver("Mupo");
    ASSERT_TRUE(saver.SavePicture(FolderItem::FromPath(folder.PathOf(relative)), converted, 100));
  }

  TestFolder folder;
  ScopedFreshResources freshResources;
  ScopedSpecialFolder resources{ScopedSpecialFolder::Which::Resources, PIYOPUKU_RESOURCES_DIR};
  ScopedFileDialogAnswers answers;
  ScopedAlertRecording alerts;
  OpenedBoard board;
  // Declared last, so its reference is released before the board and the folder go.
  std::shared_ptr<class PictureDialog> dialog;
};

}  // namespace

TEST_F(PictureDialogTest, IsLaidOutAsDesigned) {
  WriteSolidPng(folder, "a.png", 40, 40, RGB(1, 2, 3));
  auto d = Opened("a.png");
  EXPECT_EQ(d->Width(), 500);
  EXPECT_EQ(d->Height(), 465);
  EXPECT_EQ(d->Title(), "変換");
  EXPECT_EQ(d->Frame(), Window::FrameModalDialog);
  EXPECT_FALSE(d->CloseButton());
  EXPECT_EQ(d->OkButton().Caption(), "変換");
  EXPECT_FALSE(d->OkButton().Default());
  EXPECT_EQ(d->CancelButton().Caption(), "中止");
  EXPECT_TRUE(d->CancelButton().Cancel());
  EXPECT_EQ(d->CommentField().Text(), "コメント");
  EXPECT_EQ(d->StaticText1().Text(), "背景画像の変換");
  EXPECT_EQ(d->StaticText1().TextAlign(), Label::AlignCenter);
  EXPECT_EQ(d->ThePicturePreview().Left(), 10);
  EXPECT_EQ(d->ThePicturePreview().Top(), 55);
  EXPECT_EQ(d->ThePicturePreview().Width(), 400);
  EXPECT_EQ(d->CloseTimer().Period(), 100);
  EXPECT_EQ(d->OpenTimer().Period(), 100);
  EXPECT_TRUE(d->ModeCheckBox().Value());
  EXPECT_EQ(d->ModeCheckBox().Caption(), "混ぜる");
  EXPECT_FALSE(d->PanelModeCheckBox().Value());
  EXPECT_EQ(d->PanelModeCheckBox().Caption(), "確認");
  EXPECT_EQ(d->DepthGroup().Caption(), "深度");
  EXPECT_EQ(d->TypeGroup().Caption(), "形式");
  EXPECT_EQ(d->QualityGroup().Caption(), "画質");
  EXPECT_FALSE(d->QualityGroup().Visible());
  const std::vector<std::string> depths{"32", "16", "8"}, types{"PNG", "BMP", "JPEG"},
      qualities{"最高", "高", "標準"};
  // The three groups share a row step of 20: the last depth button lies at 155 + 40 = 195. Depth
  // and format start on their first button, but quality starts on its middle one, and its buttons
  // are disabled because PNG is selected.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d->DepthButton(i).Caption(), depths[i]);
    EXPECT_EQ(d->TypeButton(i).Caption(), types[i]);
    EXPECT_EQ(d->QualityButton(i).Caption(), qualities[i]);
    EXPECT_EQ(d->DepthButton(i).Top(), 155 + 20 * i);
    EXPECT_EQ(d->TypeButton(i).Top(), 255 + 20 * i);
    EXPECT_EQ(d->QualityButton(i).Top(), 355 + 20 * i);
    EXPECT_EQ(d->DepthButton(i).Index(), i);
    EXPECT_EQ(d->DepthButton(i).Parent(), &d->DepthGroup());
    EXPECT_EQ(d->QualityButton(i).Parent(), &d->QualityGroup());
    EXPECT_EQ(d->DepthButton(i).Value(), i == 0);
    EXPECT_EQ(d->TypeButton(i).Value(), i == 0);
    EXPECT_EQ(d->QualityButton(i).Value(), i == 1);
    EXPECT_FALSE(d->QualityButton(i).Enabled());
  }
  EXPECT_EQ(d->Line1().X1(), 419);
  EXPECT_EQ(d->Line1().Y2(), 450);
  EXPECT_EQ(d->Line2().Y1(), 99);
  EXPECT_EQ(d->Line2().X2(), 495);
  EXPECT_EQ(d->Line1().BorderWidth(), 2);
  EXPECT_EQ(d->Line2().LineColor(), RGB(0x99, 0x99, 0x99));
}

TEST_F(PictureDialogTest, ACancelledChoiceClosesTheDialogUnseenAndMakesNoSaver) {
  auto d = Opened("");
  // Exactly one request, an open (save is false) with no default name.
  EXPECT_EQ(answers.Requests(), (std::vector<ScopedFileDialogAnswers::Request>{{false, kFilter, ""}}));
  EXPECT_FALSE(d->IsShown());
  // The outcome of the choice shows in which timer is armed: cancelling arms the closing one, a
  // chosen file the opening one.
  EXPECT_EQ(d->CloseTimer().Mode(), Timer::ModeSingle);
  EXPECT_EQ(d->OpenTimer().Mode(), Timer::ModeOff);
  for (const auto& saver : d->ItsPictureSaver) EXPECT_EQ(saver, nullptr);
  EXPECT_EQ(d->ItsSourcePicture, nullptr);
  EXPECT_EQ(alerts.Beeps(), 0);

  // The armed timer needs a running event loop, which the modal show supplies.
  const ModalRun run = RunModal(*d);
  EXPECT_FALSE(run.everShown);
  EXPECT_GT(run.samples, 0);  // the show ran its loop before the close
  EXPECT_FALSE(d->IsOpen());
  for (const auto& saver : d->ItsPictureSaver) EXPECT_EQ(saver, nullptr);
}

TEST_F(PictureDialogTest, AChosenFileShowsTheDialogOnlyInsideTheModalShow) {
  WriteSolidPng(folder, "a.png", 640, 480, RGB(10, 200, 30));
  auto d = Opened("a.png");
  EXPECT_FALSE(d->IsShown());
  EXPECT_EQ(d->OpenTimer().Mode(), Timer::ModeSingle);
  EXPECT_EQ(d->CloseTimer().Mode(), Timer::ModeOff);
  // The callback waits until the dialog has been seen. Pushing Cancel sooner would close it before
  // the show and leave nothing to observe, and without the push nothing here would end the modal
  // run. The button's state is read before the push, while the dialog is still open.
  bool enabledWhenShown = false;
  const ModalRun run = RunModal(*d, [&](ModalRun& now) {
    if (!now.everShown) return;
    enabledWhenShown = d->OkButton().Enabled();
    d->CancelButton().Push();
  });
  EXPECT_TRUE(run.everShown);
  EXPECT_TRUE(enabledWhenShown);
  EXPECT_FALSE(d->IsOpen());
}

TEST_F(PictureDialogTest, TheAccessorGivesTheOpenDialogAndANewOneOnceItClosed) {
  WriteSolidPng(folder, "a.png", 10, 10, RGB(1, 2, 3));
  auto first = Opened("a.png");
  // The same object comes back and the request count stays at 1, so the second call opened no file
  // dialog.
  EXPECT_EQ(PictureDialog(board), first);
  EXPECT_EQ(answers.Requests().size(), 1u);
  first->Close();
  // Gone at once, however long the toolkit keeps its window.
  auto second = Opened("a.png");
  // The test still holds first, so its memory cannot be reused and differing pointers prove a new
  // object.
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->OkButton().Enabled());
}

TEST_F(PictureDialogTest, AnOrdinarySourceBecomesItsCentredSquareScaled) {
  // Columns 0-79 and 560-639 red, the square between them green.
  auto source = Solid(640, 480, RGB(200, 0, 0));
  source->Graphics()->ForeColor = RGB(0, 200, 0);
  // The crop starts at (640 - 480) / 2 = 80 and takes 480 columns, 80 to 559, which is the green
  // area exactly.
  source->Graphics()->FillRect(80, 0, 480, 480);
  SavePicture(folder, "wide.png", source);
  auto d = Opened("wide.png");
  EXPECT_NE(d->ItsSourcePicture, nullptr);
  EXPECT_TRUE(d->OkButton().Enabled());
  EXPECT_EQ(alerts.Beeps(), 0);
  // Compared exactly: a crop one column off, or scaling that blends in the red beside it, would
  // leave pixels that are not pure green.
  EXPECT_EQ(CountPixels(d->ItsPicture, 0, 0, 400, 400, [](Color c) { return c != RGB(0, 200, 0); }), 0);
}

TEST_F(PictureDialogTest, TheOddPixelOfACropIsLeftAtTheBottomOrRight) {
  // For 300 x 301 the side is 300 and the offset (301 - 300) / 2 rounds down to 0, so rows 0 to
  // 299 stay and row 300 goes. The second case is the same with columns.
  const struct {
    int width, height;
  } cases[] = {{300, 301}, {301, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    auto source = Solid(c.width, c.height, RGB(0, 0, 200));
    source->Graphics()->ForeColor = RGB(200, 0, 0);
    // What the crop cuts off: the last row of a tall source, the last column of a wide one.
    if (c.height > c.width) {
      source->Graphics()->FillRect(0, c.height - 1, c.width, 1);
    } else {
      source->Graphics()->FillRect(c.width - 1, 0, 1, c.height);
    }
    const std::string name = std::to_string(c.width) + ".png";
    SavePicture(folder, name, source);
    auto d = Opened(name);
    EXPECT_EQ(CountPixels(d->ItsPicture, 0, 0, 400, 400, [](Color p) { return p != RGB(0, 0, 200); }), 0);
    // Without this the next round would get this dialog back, still showing the first source.
    d->Close();
  }
}

TEST_F(PictureDialogTest, ExactAndUnstampedConvertedSizesAreTakenPixelForPixel) {
  SavePicture(folder, "exact.png", Patterned(400, 400));
  auto exact = Opened("exact.png");
  EXPECT_EQ(Differences(exact->ItsPicture, Patterned(400, 400)), 0);
  exact->Close();

  // 400 x 432 without a stamp is ordinary: its centred square, rows 16 on.
  SavePicture(folder, "tall.png", Patterned(400, 432));
  auto tall = Opened("tall.png");
  EXPECT_TRUE(tall->OkButton().Enabled());
  // (432 - 400) / 2 = 16 rows go at the top and 16 at the bottom. Rows 16 to 415 remain, already
  // 400 square, so scaling must not alter a pixel.
  EXPECT_EQ(Differences(tall->ItsPicture, Patterned(400, 432), 0, 16), 0);
}

TEST_F(PictureDialogTest, RefusedAndUnreadableFilesShowTheirMessageWithABeep) {
  // Two files are refused because they are converted already, one for each kind of stamp, and two
  // cannot be decoded at all.
  WriteConverted("plain.png", false);
  WriteConverted("mixed.png", true);
  folder.WriteFile("broken.png", "no picture");
  // PICT files open with a 512-byte header, so the text stands where the picture data would begin.
  folder.WriteFile("old.pict", std::string(512, '\0') + "PICT data Qt cannot read");
  const struct {
    const char* file;
    Color ink;
  } cases[] = {
      {"plain.png", RGB(0, 0, 0)}, {"mixed.png", RGB(0, 0, 0)},
      {"broken.png", kMessageRed}, {"old.pict", kMessageRed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // A recording for this round alone, so the count starts at zero instead of adding up over the
    // files.
    ScopedAlertRecording beeps;
    auto d = Opened(c.file);
    EXPECT_EQ(beeps.Beeps(), 1);
    EXPECT_EQ(d->ItsSourcePicture, nullptr);
    EXPECT_FALSE(d->OkButton().Enabled());
    // The message lies on the white picture from (10, 10) on, in its ink.
    const auto& p = d->ItsPicture;
    // The tolerance of 40 still tells the two inks apart: the red ink has 102 in its red channel,
    // too far from black to count as black, and black is as far from it.
    EXPECT_GT(CountPixels(p, 10, 10, 200, 16, [&](Color px) { return Near(px, c.ink); }), 20);
    EXPECT_EQ(CountPixels(p, 0, 0, 400, 10, [](Color px) { return !IsWhite(px); }), 0);
    EXPECT_EQ(CountPixels(p, 0, 0, 10, 400, [](Color px) { return !IsWhite(px); }), 0);
    // Nothing from row 40 down, so the message has to fit between rows 10 and 39.
    EXPECT_EQ(CountPixels(p, 0, 40, 400, 360, [](Color px) { return !IsWhite(px); }), 0);
    // Everything but the conversion is offered as for a good file.
    EXPECT_EQ(d->OpenTimer().Mode(), Timer::ModeSingle);
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(d->ItsPictureSaver[i], nullptr);
      // Saver i belongs to format button i, and a format that cannot be written has its button
      // disabled.
      EXPECT_EQ(d->TypeButton(i).Enabled(), d->ItsPictureSaver[i]->IsSaveAvail());
    }
    d->Close();
  }
}

TEST_F(PictureDialogTest, TheSaversAreMadeInTheirButtonsOrderWithTheGamesCreator) {
  WriteSolidPng(folder, "a.png", 10, 10, RGB(1, 2, 3));
  auto d = Opened("a.png");
  // A dynamic_cast gives null for any other class, so a swapped slot fails here. The slots must
  // follow the button order, since a button's index picks its saver.
  ASSERT_NE(dynamic_cast<PictureSaverPNG*>(d->ItsPictureSaver[0].get()), nullptr);
  ASSERT_NE(dynamic_cast<PictureSaverBMP*>(d->ItsPictureSaver[1].get()), nullptr);
  ASSERT_NE(dynamic_cast<PictureSaverJPEG*>(d->ItsPictureSaver[2].get()), nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(d->TypeButton(i).Enabled());
}

TEST_F(PictureDialogTest, FormatButtonsSetTheDepthsAndQualities) {
  WriteSolidPng(folder, "a.png", 10, 10, RGB(1, 2, 3));
  // One button press and the state expected right after it.
  struct Step {
    const char* what;
    char group;  // 'd' a depth button, 't' a format button
    int index;
    int depth;                      // the depth button selected afterwards
    std::array<bool, 3> depthsOn;   // enabled depth buttons
    bool qualitiesOn;
  };
  // Steps within a run build on each other. In the first run 8 is chosen, JPEG allows only 32 and
  // moves the selection there, and BMP then enables 8 again without going back to it. In the third
  // run BMP leaves 8 selected because it supports that depth. BMP has no 16, so in the second run
  // 16 falls back to 32.
  const std::vector<std::vector<Step>> runs = {
      {{"8", 'd', 2, 2, {true, true, true}, false},
       {"JPEG", 't', 2, 0, {true, false, false}, true},
       {"BMP", 't', 1, 0, {true, false, true}, false}},
      {{"16", 'd', 1, 1, {true, true, true}, false},
       {"BMP", 't', 1, 0, {true, false, true}, false}},
      {{"8", 'd', 2, 2, {true, true, true}, false},
       {"BMP", 't', 1, 2, {true, false, true}, false},
       {"PNG", 't', 0, 2, {true, true, true}, false}},
      {{"JPEG", 't', 2, 0, {true, false, false}, true},
       {"PNG", 't', 0, 0, {true, true, true}, false}},
  };
  for (const auto& steps : runs) {
    auto d = Opened("a.png");
    for (const auto& step : steps) {
      SCOPED_TRACE(step.what);
      (step.group == 'd' ? d->DepthButton(step.index) : d->TypeButton(step.index)).SetValue(true);
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d->DepthButton(i).Value(), i == step.depth) << i;
        EXPECT_EQ(d->DepthButton(i).Enabled(), step.depthsOn[i]) << i;
        EXPECT_EQ(d->QualityButton(i).Enabled(), step.qualitiesOn) << i;
      }
      // The chosen quality stays put while its group is switched on and off.
      EXPECT_EQ(d->QualityButton(1).Value(), true);
    }
    // The next run has to begin from a new dialog's defaults.
    d->Close();
  }
}

TEST_F(PictureDialogTest, AFormatButtonThatIsNotSelectedChangesNothing) {
  WriteSolidPng(folder, "a.png", 10, 10, RGB(1, 2, 3));
  auto d = Opened("a.png");
  d->DepthButton(2).SetValue(true);
  // Calling the handler directly leaves the button's value false. Had the handler acted anyway,
  // the depth would have jumped to 32, 16 would be disabled and the qualities enabled.
  d->TypeButton_Action(d->TypeButton(2));  // "JPEG", while "PNG" is selected
  EXPECT_TRUE(d->DepthButton(2).Value());
  EXPECT_TRUE(d->DepthButton(1).Enabled());
  EXPECT_FALSE(d->QualityButton(0).Enabled());
}

TEST_F(PictureDialogTest, ThePanelCheckBoxChangesOnlyThePreview) {
  WriteSolidPng(folder, "a.png", 400, 400, RGB(10, 200, 30));
  auto d = Opened("a.png");
  // Paints onto a fresh grey screen each time, so nothing from an earlier paint can hide a
  // difference.
  auto painted = [&] {
    auto screen = Solid(400, 400, RGB(90, 90, 90));
    d->ThePicturePreview().Event_Paint(*screen->Graphics());
    return screen;
  };
  EXPECT_EQ(Differences(painted(), d->ItsPicture), 0);
  d->PanelModeCheckBox().SetValue(true);
  // The overlay comes from the real resources, so the test asks for a clear change, over 1000 of
  // 160000 pixels, and not for exact colours.
  EXPECT_GT(Differences(painted(), d->ItsPicture), 1000);
  d->PanelModeCheckBox().SetValue(false);
  EXPECT_EQ(Differences(painted(), d->ItsPicture), 0);
  // Checked against the source's colour, because the comparisons above use ItsPicture on both
  // sides and would miss an overlay drawn into it.
  EXPECT_EQ(CountPixels(d->ItsPicture, 0, 0, 400, 400, [](Color c) { return c != RGB(10, 200, 30); }), 0);
}

TEST_F(PictureDialogTest, CancelClosesWithoutWriting) {
  WriteSolidPng(folder, "a.png", 10, 10, RGB(1, 2, 3));
  auto d = Opened("a.png");
  d->CancelButton().Push();
  EXPECT_FALSE(d->IsOpen());
  // The one request is the source file's; a save would have added a second.
  EXPECT_EQ(answers.Requests().size(), 1u);  // no save-file dialog
}
