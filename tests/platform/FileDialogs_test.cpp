/*
 * Checks the filter that narrows a file dialog to given type names, Qt's dialogs for opening and
 * saving, and the seam that answers in their place. A filter joins type names with semicolons and
 * is resolved through the FileType objects alive at that moment, so the picture tests run on a
 * fixture that defines them first. The real dialogs block their caller: AnswerDialog queues a
 * timer before the call, and its callback inspects the dialog and closes it from inside the modal
 * loop. Other tests hand a QFileDialog of their own to ConfigureFileDialog and run the event loop
 * until the background listing arrives.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <memory>
#include <utime.h>

#include "platform/FileDialogs.h"
#include "platform/FileType.h"
#include "platform/FolderItem.h"
#include "platform/TestSeams.h"
#include "platform/internal/FileDialogsImpl.h"
#include "tests/platform/LoopSupport.h"
#include "tests/platform/SeenFront.h"
#include "tests/support/TestFolder.h"

namespace {

// The first test expects the extensions type by type in this order, from .pict to .dib.
const char* const kPictures = "image/pict;image/png;image/jpeg;image/x-bmp";

// The picture types and the settings type, as the program defines them.
class PictureTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    Define(prefs, "PrefsData", "", "PREF");
    Define(pict, "image/pict", ".pict;.pic;.pct", "PICT");
    Define(png, "image/png", ".png", "PNGf");
    Define(jpeg, "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG");
    Define(bmp, "image/x-bmp", ".bmp;.dib", "BMPf");
  }
  // Fills in the fields after construction, so a filter has to find a type by the Name it holds
  // when the filter is read.
  static void Define(FileType& type, const char* name, const char* extensions, const char* macType) {
    type.Name = name;
    type.Extensions = extensions;
    type.MacType = macType;
    type.MacCreator = "Mupo";
  }
  // Members, not locals of SetUp, because a type drops out of the filters when its object is
  // destroyed. The framework builds a new fixture for each test, so they last exactly one test.
  FileType prefs, pict, png, jpeg, bmp;
};

TEST_F(PictureTypes, AFilterNamesTypesByTheirNames) {
  EXPECT_EQ(FilterExtensions(kPictures),
            (std::vector<std::string>{".pict", ".pic", ".pct", ".png", ".jfif", ".jpe", ".jpeg", ".jpg",
                                      ".bmp", ".dib"}));
  // image/unknown matches no type and PrefsData has no extensions; both add nothing and leave .png
  // alone.
  EXPECT_EQ(FilterExtensions("image/png;image/unknown;PrefsData"), (std::vector<std::string>{".png"}));
  {
    // Alive in this block only. The extension is stored as .GIF and comes back in lower case.
    FileType gif;
    gif.Name = "image/gif";
    gif.Extensions = ".GIF";
    EXPECT_EQ(FilterExtensions("image/gif"), (std::vector<std::string>{".gif"}));
  }
  EXPECT_TRUE(FilterExtensions("image/gif").empty());  // gone with its object
}

TEST_F(PictureTypes, AFilterAcceptsItsExtensionsInAnyCase) {
  // The last two misses mark the limits: "png" has no dot and so no extension, and in "a.png.txt"
  // the final extension decides.
  const struct {
    const char* name;
    bool offered;
  } cases[] = {
      {"photo.JPG", true},  {"photo.jpeg", true}, {"a.Jfif", true},  {"scan.pct", true},
      {"scan.PIC", true},   {"old.dib", true},    {"b.bmp", true},   {"c.png", true},
      {"notes.txt", false}, {"ぴよぷくの設定", false}, {"png", false},    {"a.png.txt", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FilterAccepts(kPictures, c.name), c.offered) << c.name;
  // An empty filter lets every name through.
  EXPECT_TRUE(FilterAccepts("", "anything.txt"));
}

TEST_F(PictureTypes, TheRealDialogListsWhatTheFilterAccepts) {
  TestFolder folder;
  for (const char* name : {"a.JPG", "b.png", "c.Pct", "d.dib", "e.txt", "ぴよぷくの設定"}) {
    folder.WriteFile(name, "x");
  }
  QFileDialog dialog;
  ConfigureFileDialog(dialog, kPictures);
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  const QString path = QString::fromStdString(folder.Path());
  dialog.setDirectory(path);
  // The model lists the folder in the background: wait until it shows it.
  const std::vector<std::string> expected{"a.JPG", "b.png", "c.Pct", "d.dib"};
  std::vector<std::string> offered;
  // Ends as soon as the list matches. After 100 rounds it gives up, so a wrong filter fails at the
  // comparison below instead of waiting for ever.
  for (int tries = 0; tries < 100 && offered != expected; ++tries) {
    Spin(20);
    // Looked up anew each round, since a plain model index must not be kept while the model
    // changes.
    const QModelIndex parent = model->index(path);
    offered.clear();
    for (int row = 0; row < model->rowCount(parent); ++row) {
      offered.push_back(model->index(row, 0, parent).data().toString().toStdString());
    }
    // The order of the rows is not under test, so both lists are compared sorted.
    std::sort(offered.begin(), offered.end());
  }
  EXPECT_EQ(offered, expected);
}

// Answers the file dialog that comes up modally.
void AnswerDialog(std::function<void(QFileDialog&)> answer) {
  // Queued while no dialog exists yet; the event loop of the modal call that follows fires it. The
  // answer is copied in because this function has returned by then, while the locals it captured
  // by reference live on in the blocked caller.
  QTimer::singleShot(50, [answer] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // A failure here leaves the callback only, not the test, and the answer is not run.
    ASSERT_NE(dialog, nullptr);
    answer(*dialog);
  });
}

TEST_F(PictureTypes, TheRealDialogsReturnTheChoiceOrNothing) {
  TestFolder folder;
  const std::string picture = folder.WriteFile("a.png", "x");
  HangGuard guard;
  AnswerDialog([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile);
    // Typed in, as the player may.
    auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(picture));
    // QFileDialog makes accept protected, QDialog has it public. The call is virtual, so the file
    // dialog's own version still runs and checks the typed name.
    static_cast<QDialog&>(dialog).accept();  // as the Open button does
  });
  auto chosen = GetOpenFolderItem(kPictures);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->NativePath(), picture);

  // Declared outside the callback because the name can be read only while the dialog is up but is
  // compared after it has closed.
  QString offeredName;
  AnswerDialog([&](QFileDialog& dialog) {
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) offeredName = name->text();
    dialog.reject();
  });
  EXPECT_EQ(GetSaveFolderItem("", "背景画像.png"), nullptr);
  EXPECT_EQ(offeredName, QString::fromUtf8("背景画像.png"));
}

// What the player reads in a file dialog: its title, labels, buttons, file
// type and the menu of its name field.
QStringList TextsOf(QFileDialog& dialog) {
  // The title has to stay first: the language tests compare front() with it.
  QStringList texts{dialog.windowTitle()};
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    // isVisibleTo asks whether the label would show once the dialog does, which leaves out labels
    // hidden on their own account.
    if (label->isVisibleTo(&dialog) && !label->text().isEmpty()) texts << label->text();
  }
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->isVisibleTo(&dialog)) texts << button->text();
  }
  if (auto* types = dialog.findChild<QComboBox*>("fileTypeCombo")) texts << types->currentText();
  if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit")) {
    // Qt hands this menu over to the caller, so the pointer has to delete it.
    std::unique_ptr<QMenu> menu(name->createStandardContextMenu());
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) texts << action->text();
    }
  }
  return texts;
}

bool HasJapanese(const QString& text) {
  // One character from U+3000 upwards is enough. A Japanese label with a Latin shortcut letter
  // passes, "Open" does not.
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; });
}

// Both real dialogs, cancelled: the texts each showed.
std::pair<QStringList, QStringList> AskBoth() {
  HangGuard guard;
  QStringList open, save;
  AnswerDialog([&](QFileDialog& dialog) {
    open = TextsOf(dialog);
    dialog.reject();
  });
  EXPECT_EQ(GetOpenFolderItem(""), nullptr);
  AnswerDialog([&](QFileDialog& dialog) {
    save = TextsOf(dialog);
    dialog.reject();
  });
  EXPECT_EQ(GetSaveFolderItem("", "背景画像.png"), nullptr);
  return {open, save};
}

TEST(FileDialogs, TheRealDialogsSpeakJapanese) {
  if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm")) {
    GTEST_SKIP() << "Qt's Japanese translation qtbase_ja.qm (qt6-translations-l10n) is not installed";
  }
  const auto [open, save] = AskBoth();
  ASSERT_FALSE(open.isEmpty());
  ASSERT_FALSE(save.isEmpty());
  EXPECT_EQ(open.front(), QString::fromUtf8("開く"));
  EXPECT_EQ(save.front(), QString::fromUtf8("名前を付けて保存"));
  for (const QStringList& texts : {open, save}) {
    // Keeps the loop below from passing on a list that is nearly empty.
    EXPECT_GE(texts.size(), 10);
    for (const QString& text : texts) EXPECT_TRUE(HasJapanese(text)) << text.toStdString();
  }
}

TEST(FileDialogs, WithoutQtsTranslationTheRealDialogsWorkInEnglish) {
  {
    TestFolder empty;
    // Declared after the folder it points to, so it is undone before that folder goes.
    ScopedQtTranslationsFolder none(empty.Path());
    const auto [open, save] = AskBoth();
    ASSERT_FALSE(open.isEmpty());
    ASSERT_FALSE(save.isEmpty());
    EXPECT_EQ(open.front(), "Open");
    EXPECT_EQ(save.front(), "Save As");
  }
  // Once the override has ended, Japanese must be back, which can be seen only where the
  // translation is installed.
  if (QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_ja.qm")) {
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), QString::fromUtf8("開く"));
  }
}

TEST(FileDialogs, TheFileListShowsJapaneseSizesAndDatesInColumnsThatFitThem) {
  TestFolder folder;
  const std::string file = folder.WriteFile("a.png", std::string(633, 'x'));
  folder.MakeFolder("sub");
  // 2001-02-03 04:05 local time.
  struct tm when = {};
  // Years count from 1900 and months from 0, so 101 and 1 mean February 2001.
  when.tm_year = 101;
  when.tm_mon = 1;
  when.tm_mday = 3;
  when.tm_hour = 4;
  when.tm_min = 5;
  // A negative value lets mktime find out whether summer time applies; a wrong fixed value could
  // shift the hour shown.
  when.tm_isdst = -1;
  const utimbuf times{mktime(&when), mktime(&when)};
  ASSERT_EQ(utime(file.c_str(), &times), 0);

  QFileDialog dialog;
  ConfigureFileDialog(dialog, "");
  auto* model = dialog.findChild<QFileSystemModel*>();
  auto* view = dialog.findChild<QTreeView*>("treeView");
  ASSERT_NE(model, nullptr);
  ASSERT_NE(view, nullptr);
  const QString path = QString::fromStdString(folder.Path());
  bool listed = false;
  // Connected before setDirectory so that the signal cannot be missed. It may also come for other
  // folders, hence the comparison, and the "or" keeps a hit once made.
  QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog,
                   [&](const QString& loaded) { listed = listed || loaded == path; });
  dialog.setDirectory(path);
  dialog.show();
  for (int tries = 0; tries < 100 && !listed; ++tries) Spin(20);
  ASSERT_TRUE(listed);
  Spin(50);  // the model's delayed sort

  // Nothing cut short.
  for (int column = 1; column <= 3; ++column) {
    // QTreeView makes this method protected, its base class has it public; the virtual call still
    // measures with the tree's version. Column 0, the name, is left out of the loop.
    const int fits = static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column);
    EXPECT_GE(view->header()->sectionSize(column), fits) << "column " << column;
  }

  const QModelIndex date = model->index(QString::fromStdString(file), 3);
  // The cast yields null unless ConfigureFileDialog has installed the program's own delegate.
  auto* delegate = dynamic_cast<FileListDelegate*>(view->itemDelegateForIndex(date));
  ASSERT_NE(delegate, nullptr);
  EXPECT_EQ(delegate->Text(date, view->locale()), QString::fromUtf8("2001/02/03 4:05"));
  EXPECT_EQ(delegate->Text(date.siblingAtColumn(1), view->locale()), QString::fromUtf8("633 バイト"));
  // A folder shows no size at all, not a zero.
  EXPECT_EQ(delegate->Text(model->index(path + "/sub", 1), view->locale()), QString());
  // The type is Qt's own, named in the program's language.
  EXPECT_TRUE(HasJapanese(date.siblingAtColumn(2).data().toString()))
      << date.siblingAtColumn(2).data().toString().toStdString();
}

TEST_F(PictureTypes, TheRealDialogsOpenCentredOverTheWindowInFrontThatIsSeen) {
  MainBehindUnseen windows;
  QRect openAt, saveAt;
  HangGuard guard;
  AnswerDialog([&](QFileDialog& dialog) {
    // Read inside the callback, while the dialog is still on screen.
    openAt = dialog.frameGeometry();
    dialog.reject();
  });
  EXPECT_EQ(GetOpenFolderItem(kPictures), nullptr);
  EXPECT_TRUE(CentredOver(openAt, windows.MainFrame()));
  // Over the dialog the player sees now.
  windows.unseen->SetVisible(true);
  AnswerDialog([&](QFileDialog& dialog) {
    saveAt = dialog.frameGeometry();
    dialog.reject();
  });
  EXPECT_EQ(GetSaveFolderItem("", "背景画像.png"), nullptr);
  EXPECT_TRUE(CentredOver(saveAt, windows.unseen->impl().widget->frameGeometry()));
}

TEST(FileDialogs, TheSeamAnswersInTurnAndRecordsWhatWasAsked) {
  ScopedFileDialogAnswers answers;
  answers.Answer("/tmp/a.png");
  answers.Cancel();
  answers.Answer("/tmp/out.jpeg");
  auto first = GetOpenFolderItem(kPictures);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->NativePath(), "/tmp/a.png");
  EXPECT_EQ(GetOpenFolderItem(kPictures), nullptr);
  auto saved = GetSaveFolderItem("", "背景画像.jpeg");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->Name(), "out.jpeg");
  EXPECT_EQ(GetSaveFolderItem("", "背景画像.png"), nullptr);  // none left: cancelled
  using Request = ScopedFileDialogAnswers::Request;
  // The first field is true for a save. Cancelled requests are recorded too, even the last one,
  // for which no answer was queued.
  EXPECT_EQ(answers.Requests(),
            (std::vector<Request>{{false, kPictures, ""}, {false, kPictures, ""},
                                  {true, "", "背景画像.jpeg"}, {true, "", "背景画像.png"}}));
}

}  // namespace
