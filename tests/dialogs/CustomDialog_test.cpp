/*
 * Drives the background chooser through its own controls against a temporary folder and checks the
 * texts, the enabled states, the saved setting and the names given to the board. The fixture makes
 * that folder the application folder, and the tests fill its picts subfolder and the saved name
 * before opening the dialog, because the list and the preselected row are settled at opening.
 * Selecting a row evaluates it and decides whether OK is enabled; OK then passes the name to the
 * board and, if the board takes it, to the preferences. One fixture slot holds the current dialog,
 * so a test that opens several ends each before the next.
 */
#include "dialogs/CustomDialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "components/Appl.h"
#include "components/ApplPreferences.h"
#include "components/Resources.h"
#include "dialogs/PictureComposition.h"
#include "dialogs/PictureSaver.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/FolderItem.h"
#include "tests/dialogs/DialogTestSupport.h"

namespace {

// The exact colour of the whole comment strip while there is no comment to show.
constexpr Color kGrey = RGB(0xCC, 0xCC, 0xCC);

// Records the selected row at each evaluation.
class CountingChooser : public CustomDialog {
 public:
  using CustomDialog::CustomDialog;
  void ChangeItem() override {
    // Noted before the base class evaluates the row, so the entry is the index as it stood when
    // the evaluation began.
    evaluated.push_back(TheFileList().ListIndex());
    CustomDialog::ChangeItem();
  }
  std::vector<int> evaluated;
};

// The background model's choice, as the board holds it.
struct ModelPeek : BackPicture {
  // Naming the field through the derived class gives access to it, yet the pointer's type belongs
  // to BackPicture. It can therefore be applied to the board's own model, which is no ModelPeek,
  // without a cast.
  static const std::string& Name(const BackPicture& model) { return model.*(&ModelPeek::ItsPictureName); }
  static int32_t Files(const BackPicture& model) { return model.*(&ModelPeek::ItsFileCount); }
};

// Records the names the chooser hands over.
class ChoiceBoard : public OpenedBoard {
 public:
  bool SetBackPictureName(const std::string& name) override {
    // Noted before the board answers, so a name that the board refuses is in the list as well.
    names.push_back(name);
    return OpenedBoard::SetBackPictureName(name);
  }
  const BackPicture& Model() const { return *ItsBackPicture; }
  std::vector<std::string> names;
};

class Chooser : public ::testing::Test {
 protected:
  Chooser() {
    app.ItsPrefs = std::make_shared<ApplPreferences>("ぴよぷくの設定", "Mupo");
    // These ten characters are the settings in front of the saved picture name. The name is kept
    // as a tail behind them, as in "1100000000mine.png", so every test starts with an empty name.
    app.ItsPrefs->SetData("1100000000");
  }
  // The body runs before any member is destroyed, so the dialog closes while its board and the
  // application still exist. Only the latest dialog is reached here.
  ~Chooser() override {
    if (dialog && dialog->IsOpen()) dialog->Close();
  }

  // The word class is needed because a function of the same name, the one called below, hides the
  // class name.
  std::shared_ptr<class CustomDialog> Opened() {
    dialog = CustomDialog(board);
    return dialog;
  }
  std::string Saved() const { return app.ItsPrefs->GetTailData(SettingsPosition::BackPictureName); }
  std::string Picts(const std::string& relative) const { return folder.PathOf("picts/" + relative); }

  // A converted background picture in picts, with its codes.
  void WriteConverted(const std::string& name, const std::string& type, const std::string& creator) {
    auto converted = ComposeConvertedPicture(board, Patterned(400, 400), 32, true, "ひよこの絵");
    PictureSaverPNG saver("Mupo");
    folder.MakeFolder("picts");
    auto file = FolderItem::FromPath(Picts(name));
    // These assertions leave only this function, which must return void for them; the test that
    // called it carries on.
    ASSERT_TRUE(saver.SavePicture(file, converted, 100));
    ASSERT_TRUE(file->SetMacType(type));
    ASSERT_TRUE(file->SetMacCreator(creator));
  }

  // Selects the listed row of that name.
  void Select(const std::string& name) {
    Listbox& list = dialog->TheFileList();
    for (int row = 0; row < list.ListCount(); ++row) {
      // Column 0 holds the names. Looking the row up by name keeps the tests independent of where
      // the folder's order puts it.
      if (list.Cell(row, 0) == name) {
        list.SetListIndex(row);
        return;
      }
    }
    ADD_FAILURE() << name << " is not listed";
  }

  std::vector<std::string> Column(int column) const {
    std::vector<std::string> cells;
    Listbox& list = dialog->TheFileList();
    for (int row = 0; row < list.ListCount(); ++row) cells.push_back(list.Cell(row, column));
    return cells;
  }

  bool CommentIsGrey() const {
    // Counts the pixels that are not grey over the full 400 by 20 strip, so a single stray pixel
    // is enough to make this false.
    return CountPixels(dialog->ItsCommentPicture, 0, 0, 400, 20, [](Color c) { return c != kGrey; }) == 0;
  }

  // The members depend on this order: the folder must exist before its path becomes the
  // application folder, and the dialog comes last so that it is released before the board it was
  // given.
  TestFolder folder;
  ScopedSpecialFolder application{ScopedSpecialFolder::Which::Application, folder.Path()};
  ScopedFreshResources freshResources;
  ScopedSpecialFolder resources{ScopedSpecialFolder::Which::Resources, PIYOPUKU_RESOURCES_DIR};
  ScopedAlertRecording alerts;
  Appl app;
  ScopedApplication registered{&app};
  // Its base constructor already runs the open event, so the folders and the registered
  // application must be in place above it. The preferences are installed later, in the fixture's
  // constructor body.
  ChoiceBoard board;
  std::shared_ptr<class CustomDialog> dialog;
};

}  // namespace

TEST_F(Chooser, IsLaidOutAsDesigned) {
  auto d = Opened();
  EXPECT_EQ(d->Width(), 430);
  EXPECT_EQ(d->Height(), 250);
  EXPECT_EQ(d->Title(), "カスタム");
  EXPECT_EQ(d->Frame(), Window::FrameModalDialog);
  EXPECT_FALSE(d->CloseButton());
  EXPECT_TRUE(d->Visible());
  EXPECT_EQ(d->TheFileList().ColumnCount(), 2);
  EXPECT_EQ(d->TheFileList().ColumnWidths(), "300,85");
  EXPECT_EQ(d->OkButton().Caption(), "選択");
  EXPECT_TRUE(d->OkButton().Default());
  EXPECT_EQ(d->CancelButton().Caption(), "中止");
  EXPECT_TRUE(d->CancelButton().Cancel());
  EXPECT_EQ(d->CreatorButton().Caption(), "ｸﾘｴｰﾀ");
  EXPECT_EQ(d->StaticText1().Text(), "背景の設定");
  EXPECT_EQ(d->StaticText1().TextAlign(), Label::AlignCenter);
  EXPECT_EQ(d->CommentCanvas().Backdrop(), d->ItsCommentPicture);
  EXPECT_EQ(d->ItsCommentPicture->Width(), 400);
  EXPECT_EQ(d->ItsCommentPicture->Height(), 20);
  // A control's position in this list is the tab index it must have, from 0 for the file list to 7
  // for the creator button.
  const std::vector<Control*> tabOrder{&d->TheFileList(),  &d->MessageText(),  &d->OkButton(),
                                       &d->CancelButton(), &d->StaticText1(),  &d->CommentCanvas(),
                                       &d->FolderText(),   &d->CreatorButton()};
  for (int i = 0; i < static_cast<int>(tabOrder.size()); ++i) EXPECT_EQ(tabOrder[i]->TabIndex(), i);
  // The bottom row fits without overlap: the folder line ends at 15 + 205 = 220, where the creator
  // button starts, and that button ends at 270, before Cancel at 290 and OK at 360.
  const struct {
    Control* control;
    int left, top, width, height;
  } places[] = {{&d->TheFileList(), 15, 35, 400, 120},  {&d->MessageText(), 15, 185, 400, 20},
                {&d->OkButton(), 360, 210, 50, 20},      {&d->CancelButton(), 290, 210, 50, 20},
                {&d->StaticText1(), 15, 5, 400, 20},     {&d->CommentCanvas(), 15, 160, 400, 20},
                {&d->FolderText(), 15, 210, 205, 20},    {&d->CreatorButton(), 220, 210, 50, 20}};
  for (const auto& p : places) {
    EXPECT_EQ(p.control->Left(), p.left);
    EXPECT_EQ(p.control->Top(), p.top);
    EXPECT_EQ(p.control->Width(), p.width);
    EXPECT_EQ(p.control->Height(), p.height);
  }
}

TEST_F(Chooser, WithoutAUsablePictsOnlyTheStandardRowIsListed) {
  const struct {
    const char* what;
    bool file;  // a file named picts, else nothing
    const char* line;
  } cases[] = {{"missing", false, "pictsフォルダが有りません。"}, {"a file", true, "pictsフォルダが不正です。"}};
  // The order of the cases matters, since the file written for the second one stays in the folder.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.file) folder.WriteFile("picts", "not a folder");
    auto d = Opened();
    EXPECT_EQ(Column(0), (std::vector<std::string>{"＊標準の絵＊"}));
    EXPECT_EQ(d->TheFileList().ListIndex(), 0);
    EXPECT_EQ(d->FolderText().Text(), c.line);
    EXPECT_EQ(d->MessageText().Text(), "標準の絵を使用します。");
    EXPECT_EQ(d->ItsItemStatus, CustomDialog::ItemStatusStandard);
    EXPECT_EQ(d->ItsFolder, nullptr);
    EXPECT_TRUE(d->OkButton().Enabled());
    EXPECT_FALSE(d->CreatorButton().Enabled());
    EXPECT_TRUE(CommentIsGrey());
    // Opening the next dialog replaces the fixture's pointer, and its destructor would then no
    // longer reach this one.
    d->Close();
  }
}

TEST_F(Chooser, AnEmptyPictsCountsNone) {
  folder.MakeFolder("picts");
  auto d = Opened();
  EXPECT_EQ(d->FolderText().Text(), "pictsフォルダ内に 0 件有ります。");
  // The standard row is always listed but not counted, hence one row beside a count of 0. Unlike
  // with a missing folder, the dialog holds a folder here.
  EXPECT_EQ(d->TheFileList().ListCount(), 1);
  EXPECT_NE(d->ItsFolder, nullptr);
}

TEST_F(Chooser, ListsTheVisibleItemsInFolderOrderAndMarksGroups) {
  WriteSolidPng(folder, "picts/a.png", 10, 10, RGB(1, 2, 3));
  folder.WriteFile("picts/b.txt", "text");
  folder.MakeFolder("picts/c");
  // The leading dot keeps this file out of both the list and the count, which is 3 for four items.
  // The text file is listed all the same, as its content is judged only on selection.
  WriteSolidPng(folder, "picts/.hidden.png", 10, 10, RGB(1, 2, 3));
  auto d = Opened();
  EXPECT_EQ(Column(0), (std::vector<std::string>{"＊標準の絵＊", "a.png", "b.txt", "c"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"", "", "", "グループ"}));
  EXPECT_EQ(d->FolderText().Text(), "pictsフォルダ内に 3 件有ります。");
  EXPECT_EQ(d->FolderText().TextSize(), 12);
  EXPECT_EQ(d->TheFileList().ListIndex(), 0);
}

// The folder line shows whole left of the buttons however long the count.
TEST_F(Chooser, TheFolderLineShowsWholeAtAFiveDigitCount) {
  const std::string picts = folder.MakeFolder("picts");
  char name[16];
  // The names run from 00000 to 09999, which makes 10000 files, the smallest count with five
  // digits.
  for (int i = 0; i < 10000; ++i) {
    std::snprintf(name, sizeof name, "/%05d", i);
    // The temporary stream closes at the end of the statement, so open files do not pile up over
    // the loop.
    std::ofstream(picts + name).put('x');
  }
  auto d = Opened();
  const Label& line = d->FolderText();
  EXPECT_EQ(line.Text(), "pictsフォルダ内に 10000 件有ります。");
  // The one-pixel picture only lends its graphics for measuring; the font and size must be copied
  // from the label for the width to mean anything.
  auto scratch = Picture::Create(1, 1, 32);
  auto g = scratch->Graphics();
  g->TextFont = line.TextFont();
  g->TextSize = line.TextSize();
  EXPECT_LE(g->StringWidth(line.Text()), line.Width());
  EXPECT_LE(g->TextHeight(), line.Height());
  EXPECT_LE(line.Left() + line.Width(), d->CreatorButton().Left());
}

TEST_F(Chooser, EachKindOfRowIsReported) {
  WriteSolidPng(folder, "picts/wide.png", 640, 480, RGB(1, 2, 3));
  WriteSolidPng(folder, "picts/exact.png", 400, 400, RGB(1, 2, 3));
  folder.WriteFile("picts/notes.png", "no picture");
  folder.WriteFile("picts/old.pict", std::string(512, '\0') + "PICT data Qt cannot read");
  WriteSolidPng(folder, "picts/group/one.png", 10, 10, RGB(1, 2, 3));
  WriteSolidPng(folder, "picts/group/two.png", 10, 10, RGB(1, 2, 3));
  // The folder inside the group is not a candidate, so the group still reports 2.
  folder.MakeFolder("picts/group/inner");
  folder.MakeFolder("picts/folders only/inner");
  // A hidden file and a subfolder together still leave a group empty.
  folder.WriteFile("picts/folders only/.invisible.png", "x");
  folder.MakeFolder("picts/nothing");
  const struct {
    const char* row;
    const char* status;
    bool usable;
  } cases[] = {
      {"wide.png", "このファイルを使用します。（640×480）", true},
      {"exact.png", "このファイルを使用します。（400×400）", true},
      {"notes.png", "ファイルを読めません。", false},
      {"old.pict", "ファイルを読めません。", false},
      {"group", "このグループを使用します。（2件）", true},
      {"folders only", "グループは空です。", false},
      {"nothing", "グループは空です。", false},
  };
  auto d = Opened();
  // One dialog serves all the rows, so each evaluation must also clear what the row before left
  // behind: "folders only" follows the usable "group" and must end with no name and no file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Select(c.row);
    EXPECT_EQ(d->MessageText().Text(), c.status);
    EXPECT_EQ(d->OkButton().Enabled(), c.usable);
    EXPECT_EQ(d->ItsItemStatus, c.usable ? CustomDialog::ItemStatusChosen : CustomDialog::ItemStatusNone);
    EXPECT_EQ(d->ItsName, c.usable ? c.row : "");
    EXPECT_EQ(d->ItsFile != nullptr, c.usable);
    // Even the 400 by 400 picture shows no comment: its size alone does not make it a converted
    // one.
    EXPECT_TRUE(CommentIsGrey());
    EXPECT_FALSE(d->CreatorButton().Enabled());
  }
}

// The count the chooser reports is the number of files the board then picks
// from, whatever else the group holds; folders that loop never hang it.
TEST_F(Chooser, AGroupsCountIsTheBoardsNumberOfCandidates) {
  WriteSolidPng(folder, "picts/group/one.png", 10, 10, RGB(1, 2, 3));
  WriteSolidPng(folder, "picts/group/two.png", 10, 10, RGB(1, 2, 3));
  // The link's target does not exist, so it must not raise the count above 2.
  ASSERT_EQ(symlink(Picts("group/gone.png").c_str(), Picts("group/broken.png").c_str()), 0);
  // This link leads back to the group itself, so a walk that followed it into subfolders would
  // never reach an end.
  ASSERT_EQ(symlink(".", Picts("group/again").c_str()), 0);
  // A link to itself cannot be resolved, which is why its row is reported as a file that does not
  // exist.
  ASSERT_EQ(symlink("loop", Picts("loop").c_str()), 0);
  auto d = Opened();
  Select("loop");
  EXPECT_EQ(d->MessageText().Text(), "ファイルが存在しません。");
  Select("group");
  EXPECT_EQ(d->MessageText().Text(), "このグループを使用します。（2件）");
  d->OkButton().Push();
  EXPECT_EQ(ModelPeek::Name(board.Model()), "group");
  EXPECT_EQ(ModelPeek::Files(board.Model()), 2);
}

TEST_F(Chooser, AConvertedPictureShowsItsCommentUntilAnotherRowIsSelected) {
  WriteConverted("converted.png", "PNGf", "Mupo");
  auto d = Opened();
  Select("converted.png");
  EXPECT_EQ(d->MessageText().Text(), "このファイルを使用します。");
  EXPECT_TRUE(d->OkButton().Enabled());
  auto file = Picture::Open(FolderItem::FromPath(Picts("converted.png")));
  ASSERT_NE(file, nullptr);
  // Compares all of the 400 by 20 strip with the file from row 10 on, so strip row 0 must equal
  // file row 10 and strip row 19 file row 29.
  EXPECT_EQ(Differences(d->ItsCommentPicture, file, 0, 10), 0);
  // Equality alone would also hold for a blank strip; the dark pixels show that the comment's text
  // is really there.
  EXPECT_GT(CountPixels(d->ItsCommentPicture, 0, 0, 400, 20, IsDark), 30);

  d->TheFileList().SetListIndex(0);
  EXPECT_TRUE(CommentIsGrey());
  EXPECT_EQ(d->MessageText().Text(), "標準の絵を使用します。");
}

TEST_F(Chooser, NoSelectionIsReportedAndCannotBeApplied) {
  WriteSolidPng(folder, "picts/a.png", 10, 10, RGB(1, 2, 3));
  auto d = Opened();
  Select("a.png");
  d->TheFileList().SetListIndex(-1);
  EXPECT_EQ(d->MessageText().Text(), "選択されていません。");
  EXPECT_EQ(d->ItsItemStatus, CustomDialog::ItemStatusNone);
  EXPECT_FALSE(d->OkButton().Enabled());
  EXPECT_TRUE(CommentIsGrey());
  // Called directly, past the disabled OK button, to show that the method itself applies nothing
  // without a usable selection.
  d->SetPicture();
  EXPECT_TRUE(board.names.empty());
}

TEST_F(Chooser, AFileDeletedAfterTheListingNoLongerExists) {
  WriteSolidPng(folder, "picts/a.png", 10, 10, RGB(1, 2, 3));
  auto d = Opened();
  // The row stays in the list after the deletion, so selecting it must look at the disk again.
  ASSERT_TRUE(FolderItem::FromPath(Picts("a.png"))->Delete());
  Select("a.png");
  EXPECT_EQ(d->MessageText().Text(), "ファイルが存在しません。");
  EXPECT_FALSE(d->OkButton().Enabled());
}

TEST_F(Chooser, TheSavedNameIsPreselected) {
  WriteSolidPng(folder, "picts/a.png", 10, 10, RGB(1, 2, 3));
  WriteSolidPng(folder, "picts/b.png", 20, 30, RGB(1, 2, 3));
  // Row 0 is the standard picture and the files follow from row 1. A saved name that is no longer
  // listed, or an empty one, falls back to row 0.
  const struct {
    const char* saved;
    int row;
  } cases[] = {{"b.png", 2}, {"a.png", 1}, {"gone.png", 0}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    // Must come before the opening, which is when the saved name is looked up.
    app.ItsPrefs->SetTailData(c.saved, SettingsPosition::BackPictureName);
    auto d = Opened();
    EXPECT_EQ(d->TheFileList().ListIndex(), c.row);
    if (c.row == 2) {
      EXPECT_EQ(d->MessageText().Text(), "このファイルを使用します。（20×30）");
    }
    d->Close();
  }
}

// The rows selected while the list is filled are not evaluated on the way:
// the saved picture is opened once, for the selection the listing ends with.
TEST_F(Chooser, OpeningEvaluatesOnlyTheSelectionTheListingEndsWith) {
  WriteSolidPng(folder, "picts/a.png", 10, 10, RGB(1, 2, 3));
  WriteSolidPng(folder, "picts/b.png", 20, 30, RGB(1, 2, 3));
  app.ItsPrefs->SetTailData("b.png", SettingsPosition::BackPictureName);
  // Opened directly because the fixture's helper makes the plain dialog. The fixture does not know
  // this window, so the test closes it itself.
  auto d = NewWindow<CountingChooser>(board);
  // The list has three rows, yet a single evaluation is expected, for row 2, where b.png stands.
  EXPECT_EQ(d->evaluated, std::vector<int>{2});
  EXPECT_EQ(d->MessageText().Text(), "このファイルを使用します。（20×30）");
  // The player's selections are evaluated as they come.
  d->TheFileList().SetListIndex(1);
  d->TheFileList().SetListIndex(-1);
  EXPECT_EQ(d->evaluated, (std::vector<int>{2, 1, -1}));
  d->Close();
}

TEST_F(Chooser, OkAppliesTheChoiceAndCancelLeavesEverythingAlone) {
  WriteSolidPng(folder, "picts/a.png", 10, 10, RGB(1, 2, 3));
  app.ItsPrefs->SetTailData("a.png", SettingsPosition::BackPictureName);

  auto d = Opened();
  // Moves away from the saved a.png, so Cancel has a changed selection to discard.
  d->TheFileList().SetListIndex(0);
  d->CancelButton().Push();
  EXPECT_FALSE(d->IsOpen());
  EXPECT_TRUE(board.names.empty());
  EXPECT_EQ(Saved(), "a.png");

  auto cancelled = d;
  d = Opened();
  EXPECT_NE(d, cancelled);  // a closed dialog is not reused
  EXPECT_EQ(d->TheFileList().ListIndex(), 1);  // the saved choice read again
  d->TheFileList().SetListIndex(0);
  d->OkButton().Push();
  EXPECT_FALSE(d->IsOpen());
  // The standard picture travels as an empty name, and storing it clears the tail while the ten
  // settings in front stay as they were.
  EXPECT_EQ(board.names, (std::vector<std::string>{""}));
  EXPECT_EQ(Saved(), "");
  EXPECT_EQ(app.ItsPrefs->GetData(), "1100000000");

  d = Opened();
  Select("a.png");
  d->OkButton().Push();
  EXPECT_EQ(board.names, (std::vector<std::string>{"", "a.png"}));
  EXPECT_EQ(Saved(), "a.png");
}

// A choice the board refuses must not overwrite the stored background, or
// the next run starts with a picture that never worked.
TEST_F(Chooser, OkStoresOnlyAChoiceTheBoardTook) {
  WriteSolidPng(folder, "picts/mine.png", 10, 10, RGB(1, 2, 3));
  WriteSolidPng(folder, "picts/gone.png", 10, 10, RGB(4, 5, 6));
  WriteSolidPng(folder, "picts/new.png", 10, 10, RGB(7, 8, 9));
  WriteSolidPng(folder, "picts/group/only.png", 10, 10, RGB(7, 8, 9));
  app.ItsPrefs->SetTailData("mine.png", SettingsPosition::BackPictureName);
  // Gives the model a working picture first, so that a refusal can be seen to leave it in place.
  // The call bypasses the dialog.
  ASSERT_TRUE(board.SetBackPictureName("mine.png"));

  const struct {
    const char* row;
    // Deleting the group's only file leaves an empty group, which is refused just like a missing
    // file.
    const char* deleted;  // between the selection and OK
  } refused[] = {{"gone.png", "gone.png"}, {"group", "group/only.png"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.row);
    auto d = Opened();
    Select(c.row);
    // The button keeps the state from the selection, made while the file still existed, so only
    // the board's answer can stop the choice.
    ASSERT_TRUE(d->OkButton().Enabled());
    ASSERT_TRUE(FolderItem::FromPath(Picts(c.deleted))->Delete());
    d->OkButton().Push();
    // The dialog closes even though the board refused the choice.
    EXPECT_FALSE(d->IsOpen());
    EXPECT_EQ(Saved(), "mine.png");
    EXPECT_EQ(app.ItsPrefs->GetData(), "1100000000mine.png");
    EXPECT_EQ(ModelPeek::Name(board.Model()), "mine.png");
  }

  auto d = Opened();
  Select("new.png");
  d->OkButton().Push();
  EXPECT_EQ(Saved(), "new.png");
  EXPECT_EQ(ModelPeek::Name(board.Model()), "new.png");
}

// Two things withhold the button from a converted picture: the creator Mupo, even with type JPEG,
// or one of the types PNGf and BMPf, whatever the creator. "BMP " with its trailing blank, being a
// different code from BMPf, is offered.
TEST_F(Chooser, TheCreatorButtonIsOfferedForForeignTypesOfConvertedPictures) {
  const struct {
    const char* file;
    const char* type;
    const char* creator;
    bool offered;
  } cases[] = {
      {"mupo.png", "JPEG", "Mupo", false}, {"pngf.png", "PNGf", "prvw", false},
      {"bmpf.png", "BMPf", "prvw", false}, {"jpeg.png", "JPEG", "prvw", true},
      {"pict.png", "PICT", "prvw", true},  {"bmp.png", "BMP ", "prvw", true},
  };
  for (const auto& c : cases) WriteConverted(c.file, c.type, c.creator);
  // An ordinary picture is never offered, whatever its codes.
  WriteSolidPng(folder, "picts/plain.png", 10, 10, RGB(1, 2, 3));
  // Gets the same codes as jpeg.png, whose button is offered, so the only difference left is that
  // this picture was not converted.
  auto plain = FolderItem::FromPath(Picts("plain.png"));
  ASSERT_TRUE(plain->SetMacType("JPEG"));
  ASSERT_TRUE(plain->SetMacCreator("prvw"));

  auto d = Opened();
  Select("plain.png");
  EXPECT_FALSE(d->CreatorButton().Enabled());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Select(c.file);
    EXPECT_EQ(d->CreatorButton().Enabled(), c.offered);
    if (!c.offered) continue;
    // Kept from before the push, to show that rewriting the creator does not disturb the row's
    // message.
    const std::string status = d->MessageText().Text();
    d->CreatorButton().Push();
    // Looked up afresh by its path, so the codes checked are the ones stored with the file. Only
    // the creator may change; the type stays as it was.
    auto file = FolderItem::FromPath(Picts(c.file));
    EXPECT_EQ(file->MacCreator(), "Mupo");
    EXPECT_EQ(file->MacType(), c.type);
    EXPECT_FALSE(d->CreatorButton().Enabled());
    EXPECT_EQ(d->MessageText().Text(), status);
    EXPECT_TRUE(d->OkButton().Enabled());
    EXPECT_FALSE(CommentIsGrey());
  }
  EXPECT_TRUE(alerts.Messages().empty());
}

TEST_F(Chooser, ACreatorThatCannotBeWrittenLeavesTheButtonOffered) {
  WriteConverted("jpeg.png", "JPEG", "prvw");
  auto d = Opened();
  Select("jpeg.png");
  ASSERT_TRUE(d->CreatorButton().Enabled());
  // In the file's place now something that takes no codes.
  ASSERT_EQ(unlink(Picts("jpeg.png").c_str()), 0);
  // mkfifo fails on an existing path, so the picture has to be unlinked first.
  ASSERT_EQ(mkfifo(Picts("jpeg.png").c_str(), 0644), 0);
  // Confirms the premise: if the codes could be written here, the push below would succeed and the
  // test would prove nothing.
  ASSERT_FALSE(FolderItem::FromPath(Picts("jpeg.png"))->SetMacCreator("Mupo"));
  d->CreatorButton().Push();
  // The failed write changes nothing and raises no alert, so the player can push the button again.
  EXPECT_TRUE(d->CreatorButton().Enabled());
  EXPECT_EQ(d->MessageText().Text(), "このファイルを使用します。");
  EXPECT_TRUE(alerts.Messages().empty());
}
