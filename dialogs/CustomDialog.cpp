/*
 * Lets the player choose the background: the standard picture, one picture file from the "picts"
 * folder, or a subfolder used as a group. MakeList fills the list when it opens and selects the
 * saved choice, then ChangeItem examines the selected row and records the result in ItsItemStatus,
 * ItsName and ItsFile. The buttons act on that record: SetPicture hands the name to the board and
 * stores it in the preferences, and SetCreator marks the file. ChangeItem must therefore run after
 * each change of selection, and MakeList calls it itself once the list is complete.
 */
#include "dialogs/CustomDialog.h"

#include "components/Appl.h"
#include "components/ApplPreferences.h"
#include "game/BackPicture.h"
#include "game/GameField.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"

namespace {

// Size of the canvas, of its backdrop picture and of the band copied from a picture, so the band
// is drawn without scaling.
constexpr int CommentWidth = 400;
constexpr int CommentHeight = 20;
// The band of a converted picture's comment strip that the chooser shows.
constexpr int CommentSourceTop = 10;
constexpr const char* GameCreator = "Mupo";

// Null without an application object; callers then go on without a saved name or skip the saving.
ApplPreferences* Prefs() {
  Appl* app = App();
  return app != nullptr ? app->ItsPrefs.get() : nullptr;
}

// The folder line is shown in the dialog's text size while it fits left of
// the buttons; a count too long for that takes a smaller size, down to one
// that holds the longest count there is.
constexpr int FolderTextSize = 12;
// The shrinking in SetFolderLine stops here even if the text is still too wide.
constexpr int SmallestFolderTextSize = 9;

void SetFolderLine(Label& line, const std::string& text) {
  // A one-pixel picture is enough, since its Graphics only measures text. It takes the label's own
  // font, because widths from another font would not match what the label shows.
  auto scratch = Picture::Create(1, 1, 32);
  auto g = scratch->Graphics();
  g->TextFont = line.TextFont();
  g->TextSize = FolderTextSize;
  while (g->TextSize > SmallestFolderTextSize && g->StringWidth(text) > line.Width()) --g->TextSize;
  line.SetTextSize(g->TextSize);
  line.SetText(text);
}

// The file types whose converted pictures may still want our creator code:
// those another program's save could have given them.
bool TakesCreator(const std::string& type) { return type == "PICT" || type == "JPEG" || type == "BMP "; }

}  // namespace

CustomDialog::CustomDialog(GameField& board) : board_(board) {
  Layout();
  CreateControls();
}

CustomDialog::~CustomDialog() = default;

void CustomDialog::Layout() {
  SetSize(430, 250);
  SetTitle("カスタム");
  SetFrame(FrameModalDialog);
  SetCloseButton(false);
  SetMaximizeButton(false);
  SetMinimizeButton(false);
  SetPlacement(PlacementDefault);
  SetHasBackColor(false);
  SetVisible(true);
}

void CustomDialog::CreateControls() { _CreateControls0(); }

// Creates the controls and binds their events. The list's Open handler runs MakeList, which uses
// the labels, the canvas and the buttons created further down, so that event must not arrive
// before this method has finished.
void CustomDialog::_CreateControls0() {
  theFileList_ = std::make_unique<Listbox>(this);
  theFileList_->SetName("TheFileList");
  theFileList_->SetBounds(15, 35, 400, 120);
  theFileList_->SetColumnCount(2);
  theFileList_->SetColumnWidths("300,85");
  theFileList_->SetTextSize(12);
  theFileList_->SetTabIndex(0);
  theFileList_->Open.Bind([this](Control&) { TheFileList_Open(*theFileList_); });
  theFileList_->Change.Bind([this](Listbox& list) { TheFileList_Change(list); });

  messageText_ = std::make_unique<Label>(this);
  messageText_->SetName("MessageText");
  messageText_->SetBounds(15, 185, 400, 20);
  messageText_->SetTextAlign(Label::AlignLeft);
  messageText_->SetTextColor(RGB(0, 0, 0));
  messageText_->SetText("*");
  messageText_->SetTextSize(12);
  messageText_->SetTabIndex(1);

  okButton_ = std::make_unique<PushButton>(this);
  okButton_->SetName("OkButton");
  okButton_->SetBounds(360, 210, 50, 20);
  okButton_->SetCaption("選択");
  okButton_->SetDefault(true);
  // Disabled until ChangeItem has found a usable row.
  okButton_->SetEnabled(false);
  okButton_->SetTextSize(12);
  okButton_->SetTabIndex(2);
  okButton_->Action.Bind([this](PushButton& button) { OkButton_Action(button); });

  cancelButton_ = std::make_unique<PushButton>(this);
  cancelButton_->SetName("CancelButton");
  cancelButton_->SetBounds(290, 210, 50, 20);
  cancelButton_->SetCaption("中止");
  cancelButton_->SetCancel(true);
  cancelButton_->SetTextSize(12);
  cancelButton_->SetTabIndex(3);
  cancelButton_->Action.Bind([this](PushButton& button) { CancelButton_Action(button); });

  staticText1_ = std::make_unique<Label>(this);
  staticText1_->SetName("StaticText1");
  staticText1_->SetBounds(15, 5, 400, 20);
  staticText1_->SetTextAlign(Label::AlignCenter);
  staticText1_->SetTextColor(RGB(0, 0, 0));
  staticText1_->SetText("背景の設定");
  staticText1_->SetTextSize(12);
  staticText1_->SetTabIndex(4);

  // No paint handler: it shows the comment picture as its backdrop.
  commentCanvas_ = std::make_unique<Canvas>(this);
  commentCanvas_->SetName("CommentCanvas");
  commentCanvas_->SetBounds(15, 160, CommentWidth, CommentHeight);
  commentCanvas_->SetTabIndex(5);

  folderText_ = std::make_unique<Label>(this);
  folderText_->SetName("FolderText");
  // The whole width left of the buttons, for long counts.
  folderText_->SetBounds(15, 210, 205, 20);
  folderText_->SetTextAlign(Label::AlignLeft);
  folderText_->SetTextColor(RGB(0, 0, 0));
  folderText_->SetText("*");
  folderText_->SetTextSize(FolderTextSize);
  folderText_->SetTabIndex(6);

  creatorButton_ = std::make_unique<PushButton>(this);
  creatorButton_->SetName("CreatorButton");
  creatorButton_->SetBounds(220, 210, 50, 20);
  creatorButton_->SetCaption("ｸﾘｴｰﾀ");
  // ChangeItem enables it for single files that may take the code, and SetCreator disables it
  // again after writing.
  creatorButton_->SetEnabled(false);
  creatorButton_->SetTextSize(12);
  creatorButton_->SetTabIndex(7);
  creatorButton_->Action.Bind([this](PushButton& button) { CreatorButton_Action(button); });
}

// These accessors dereference the owning pointers, so they need CreateControls to have run, and
// their references last no longer than the dialog.
Listbox& CustomDialog::TheFileList() { return *theFileList_; }
Label& CustomDialog::MessageText() { return *messageText_; }
PushButton& CustomDialog::OkButton() { return *okButton_; }
PushButton& CustomDialog::CancelButton() { return *cancelButton_; }
Label& CustomDialog::StaticText1() { return *staticText1_; }
Canvas& CustomDialog::CommentCanvas() { return *commentCanvas_; }
Label& CustomDialog::FolderText() { return *folderText_; }
PushButton& CustomDialog::CreatorButton() { return *creatorButton_; }

void CustomDialog::TheFileList_Open(Listbox&) { MakeList(); }
void CustomDialog::TheFileList_Change(Listbox&) {
  // Filling the list changes its selection too; without this test ChangeItem could examine rows,
  // and open picture files, while the list is half built.
  if (!listing_) ChangeItem();
}

void CustomDialog::OkButton_Action(PushButton&) {
  // SetPicture comes first because it works from the dialog's members. The window closes even when
  // the board refuses the name.
  SetPicture();
  Close();
}

void CustomDialog::CancelButton_Action(PushButton&) { Close(); }
void CustomDialog::CreatorButton_Action(PushButton&) { SetCreator(); }

void CustomDialog::MakeList() {
  ApplPreferences* prefs = Prefs();
  const std::string saved = prefs != nullptr ? prefs->GetTailData(SettingsPosition::BackPictureName) : "";

  ItsCommentPicture = Picture::Create(CommentWidth, CommentHeight, 32);
  auto comment = ItsCommentPicture->Graphics();
  comment->ForeColor = RGB(0xFF, 0xFF, 0xFF);
  comment->FillRect(0, 0, CommentWidth, CommentHeight);
  // ChangeItem draws into this same picture and then refreshes the canvas, so the backdrop is set
  // only here.
  CommentCanvas().SetBackdrop(ItsCommentPicture);

  Listbox& list = TheFileList();
  listing_ = true;
  list.DeleteAllRows();
  list.AddRow("＊標準の絵＊");
  // The default, kept when the saved name is not among the listed items, for example after its
  // file was renamed.
  list.SetListIndex(0);

  auto application = GetFolderItem("");
  auto picts = application ? application->Child("picts") : nullptr;
  if (!picts || !picts->Exists()) {
    // With no folder the list holds only the standard row, and ChangeItem finds no file for any
    // other.
    ItsFolder = nullptr;
    SetFolderLine(FolderText(), "pictsフォルダが有りません。");
  } else if (!picts->Directory()) {
    ItsFolder = nullptr;
    SetFolderLine(FolderText(), "pictsフォルダが不正です。");
  } else {
    ItsFolder = picts;
    int n = 0;
    const int count = picts->Count();
    // Items are numbered from 1.
    for (int i = 1; i <= count; ++i) {
      auto item = picts->Item(i);
      // Skipped before n is raised, so n stays equal to the last row: with a visible, a hidden and
      // a visible item, the third item is row 2.
      if (!item || !item->Visible()) continue;
      list.AddRow(item->Name());
      // Only a mark for the reader; ChangeItem asks the item itself whether it is a folder.
      if (item->Directory()) list.SetCell(list.LastIndex(), 1, "グループ");
      ++n;
      // Row 0 is the standard picture, so the n-th listed item is row n.
      if (item->Name() == saved) list.SetListIndex(n);
    }
    SetFolderLine(FolderText(), "pictsフォルダ内に " + std::to_string(n) + " 件有ります。");
  }
  listing_ = false;
  // The one examination for the whole filling, run after listing_ is cleared and with the final
  // selection in place.
  ChangeItem();
}

// Resets the message, the comment strip and the creator button first, so each branch below sets
// only what its row needs and nothing of the previous row remains.
void CustomDialog::ChangeItem() {
  MessageText().SetText("");
  auto comment = ItsCommentPicture ? ItsCommentPicture->Graphics() : nullptr;
  if (comment) {
    comment->ForeColor = RGB(0xCC, 0xCC, 0xCC);
    comment->FillRect(0, 0, CommentWidth, CommentHeight);
  }
  CreatorButton().SetEnabled(false);

  const int row = TheFileList().ListIndex();
  if (row < 0) {
    ItsItemStatus = ItemStatusNone;
    MessageText().SetText("選択されていません。");
  } else if (row == 0) {
    // ItsName and ItsFile keep the values of an earlier row here; SetPicture reads ItsName only
    // under ItemStatusChosen.
    ItsItemStatus = ItemStatusStandard;
    MessageText().SetText("標準の絵を使用します。");
  } else {
    // Cleared first and set again only when the item proves usable, so an empty ItsName at the end
    // means that some check failed.
    ItsName = "";
    ItsFile = nullptr;
    if (ItsFolder) {
      const std::string name = TheFileList().Cell(row, 0);
      // Looked up again by name, since the file may have been removed or replaced after the list
      // was filled.
      auto item = ItsFolder->Child(name);
      if (!item || !item->Exists()) {
        MessageText().SetText("ファイルが存在しません。");
      } else if (item->Directory()) {
        // A group counts by its usable files, so a folder with nothing usable in it is refused
        // like an empty one.
        const int32_t usable = BackPicture::GetGroupFileCount(*item);
        if (usable == 0) {
          MessageText().SetText("グループは空です。");
        } else {
          ItsName = name;
          ItsFile = item;
          MessageText().SetText("このグループを使用します。（" + std::to_string(usable) + "件）");
        }
      } else if (auto picture = Picture::Open(item); !picture) {
        MessageText().SetText("ファイルを読めません。");
      } else {
        ItsName = name;
        ItsFile = item;
        // A negative result still allows the file, but the message then gives its size, such as
        // 640×480, and there is no comment strip and no creator button.
        if (board_.TestBackPicture(picture) < 0) {
          MessageText().SetText("このファイルを使用します。（" + std::to_string(picture->Width()) + "×" +
                                std::to_string(picture->Height()) + "）");
        } else {
          MessageText().SetText("このファイルを使用します。");
          if (comment) {
            // Copies rows 10 to 29 of the picture, 400 pixels wide, onto the whole strip.
            comment->DrawPicture(picture, 0, 0, CommentWidth, CommentHeight, 0, CommentSourceTop,
                                 CommentWidth, CommentHeight);
          }
          // A file that already has the code needs no button, and one of another type is not
          // offered it.
          if (item->MacCreator() != GameCreator && TakesCreator(item->MacType())) {
            CreatorButton().SetEnabled(true);
          }
        }
      }
    }
    ItsItemStatus = ItsName.empty() ? ItemStatusNone : ItemStatusChosen;
  }

  CommentCanvas().Refresh(true);
  // Relies on ItemStatusNone being lower than the standard and chosen values.
  OkButton().SetEnabled(ItsItemStatus > ItemStatusNone);
}

// Applies the recorded choice. For the standard picture the name stays empty, and that empty name
// is passed to the board and stored in the same way as a file's name.
void CustomDialog::SetPicture() {
  std::string name;
  if (ItsItemStatus == ItemStatusChosen) {
    name = ItsName;
  } else if (ItsItemStatus != ItemStatusStandard) {
    return;
  }
  // A choice the board refused (its file gone since it was selected) would
  // only overwrite the stored background with a name that never worked.
  if (!board_.SetBackPictureName(name)) return;
  // The same position that MakeList reads, so the next dialog opens on this choice.
  if (ApplPreferences* prefs = Prefs()) prefs->SetTailData(name, SettingsPosition::BackPictureName);
}

void CustomDialog::SetCreator() {
  // Checked again because the file can disappear, or a folder take its name, between the selection
  // and the click.
  if (!ItsFile || !ItsFile->Exists() || ItsFile->Directory()) return;
  // Disabled only once the code is on the file: a refused write leaves the
  // button to say the file still lacks it.
  if (ItsFile->SetMacCreator(GameCreator)) CreatorButton().SetEnabled(false);
}

// Keeps to one dialog at a time: if one is open it is returned as it is, and board is not used.
// The function shares its name with the class, so the type has to be written as "class
// CustomDialog" here.
std::shared_ptr<class CustomDialog> CustomDialog(GameField& board) {
  if (auto open = FindWindow<class CustomDialog>()) return open;
  return NewWindow<class CustomDialog>(board);
}
