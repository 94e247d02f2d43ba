/*
 * Runs one conversion from source file to saved file. Event_Open has the board classify the opened
 * source and draws either the image or a refusal into ItsPicture, which the preview shows. It then
 * starts one of two single-shot timers, to show the window or to close it. The radio buttons hold
 * the format and depth, and TypeButton_Action keeps the depth to what the chosen format allows.
 * ConvertPicture reads the controls, composes from ItsPicture and hands the result to the saver
 * with the same index as the chosen type button.
 */
#include "dialogs/PictureDialog.h"

#include <algorithm>
#include <functional>

#include "dialogs/PictureComposition.h"
#include "dialogs/PicturePreview.h"
#include "dialogs/PictureSaver.h"
#include "game/BackPicture.h"
#include "game/GameField.h"
#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/FileDialogs.h"
#include "platform/FolderItem.h"
#include "platform/Graphics.h"
#include "platform/MessageBox.h"
#include "platform/Picture.h"
#include "platform/Timer.h"
#include "platform/Utilities.h"

namespace {

// The four picture file types, by the names the start-up gives them.
constexpr const char* SourceFilter = "image/pict;image/png;image/jpeg;image/x-bmp";
constexpr const char* GameCreator = "Mupo";
constexpr int TimerPeriod = 100;
constexpr int MessageLeft = 10;
constexpr int MessageTop = 10;

// These values index typeButton_ and ItsPictureSaver alike and follow the caption order given to
// MakeRadioArray, so all three must change together.
constexpr int TypePNG = 0;
constexpr int TypeBMP = 1;
constexpr int TypeJPEG = 2;

// Makes the three members of one radio array inside its group box.
void MakeRadioArray(Window* window, std::array<std::unique_ptr<RadioButton>, 3>& members,
                    const char* name, GroupBox& group, int top,
                    const std::array<const char*, 3>& captions) {
  // Rows are 20 pixels apart: a top of 155 puts the members at 155, 175 and 195. The index set
  // here is what TypeButton_Action switches on.
  for (int i = 0; i < 3; ++i) {
    auto& member = members[i];
    member = std::make_unique<RadioButton>(window);
    member->SetIndex(i);
    member->SetName(name);
    member->SetBounds(435, top + 20 * i, 50, 20);
    member->SetCaption(captions[i]);
    member->SetTextSize(12);
    member->SetParent(&group);
  }
}

}  // namespace

// A timer of the dialog's own, which hands its firing to the dialog's
// handler.
class PictureDialog::DialogTimer : public Timer {
 public:
  explicit DialogTimer(std::function<void(Timer&)> action) : action_(std::move(action)) {}
  void Event_Action() override { action_(*this); }

 private:
  std::function<void(Timer&)> action_;
};

PictureDialog::PictureDialog(GameField& board) : board_(board) {
  // Virtual calls in a constructor reach this class's own versions, so an override in a derived
  // class would not run here.
  Layout();
  CreateControls();
}

// Defined here because the header only forward-declares the control types and DialogTimer, and the
// unique_ptr members need the complete types to delete them.
PictureDialog::~PictureDialog() = default;

void PictureDialog::Layout() {
  SetSize(500, 465);
  SetFrame(FrameModalDialog);
  SetTitle("変換");
  // Stays hidden until OpenTimer_Action, so the file chooser of Event_Open comes up without an
  // empty dialog behind it.
  SetVisible(false);
  SetCloseButton(false);
  SetMinimizeButton(false);
  SetMaximizeButton(false);
  SetHasBackColor(false);
  SetPlacement(PlacementDefault);
}

void PictureDialog::CreateControls() { _CreateControls0(); }

void PictureDialog::_CreateControls0() {
  okButton_ = std::make_unique<PushButton>(this);
  okButton_->SetName("OkButton");
  okButton_->SetBounds(435, 40, 50, 20);
  okButton_->SetCaption("変換");
  // Enabled only by Event_Open, once a source has been opened and found not to be converted
  // already.
  okButton_->SetEnabled(false);
  okButton_->SetTextSize(12);
  okButton_->Action.Bind([this](PushButton& button) { OkButton_Action(button); });

  cancelButton_ = std::make_unique<PushButton>(this);
  cancelButton_->SetName("CancelButton");
  cancelButton_->SetBounds(435, 70, 50, 20);
  cancelButton_->SetCaption("中止");
  cancelButton_->SetCancel(true);
  cancelButton_->SetTextSize(12);
  cancelButton_->Action.Bind([this](PushButton& button) { CancelButton_Action(button); });

  commentField_ = std::make_unique<TextField>(this);
  commentField_->SetName("CommentField");
  commentField_->SetBounds(10, 30, 400, 22);
  commentField_->SetText("コメント");
  commentField_->SetTextSize(12);

  staticText1_ = std::make_unique<Label>(this);
  staticText1_->SetName("StaticText1");
  staticText1_->SetBounds(10, 5, 480, 20);
  staticText1_->SetText("背景画像の変換");
  staticText1_->SetTextAlign(Label::AlignCenter);
  staticText1_->SetTextColor(RGB(0, 0, 0));
  staticText1_->SetTextSize(12);

  thePicturePreview_ = std::make_unique<PicturePreview>(this);
  thePicturePreview_->SetName("ThePicturePreview");
  thePicturePreview_->SetBounds(10, 55, 400, 400);

  // Both timers start switched off, and Event_Open arms exactly one of them. The lambdas keep a
  // bare pointer to the dialog, which owns the timers.
  closeTimer_ = std::make_unique<DialogTimer>([this](Timer& timer) { CloseTimer_Action(timer); });
  closeTimer_->SetPeriod(TimerPeriod);
  closeTimer_->SetMode(Timer::ModeOff);
  openTimer_ = std::make_unique<DialogTimer>([this](Timer& timer) { OpenTimer_Action(timer); });
  openTimer_->SetPeriod(TimerPeriod);
  openTimer_->SetMode(Timer::ModeOff);

  modeCheckBox_ = std::make_unique<CheckBox>(this);
  modeCheckBox_->SetName("ModeCheckBox");
  modeCheckBox_->SetBounds(430, 110, 60, 20);
  modeCheckBox_->SetCaption("混ぜる");
  modeCheckBox_->SetValue(true);
  modeCheckBox_->SetTextSize(12);

  depthGroup_ = std::make_unique<GroupBox>(this);
  depthGroup_->SetName("DepthGroup");
  depthGroup_->SetBounds(430, 135, 65, 90);
  depthGroup_->SetCaption("深度");
  depthGroup_->SetTextSize(12);
  MakeRadioArray(this, depthButton_, "DepthButton", *depthGroup_, 155, {"32", "16", "8"});
  depthButton_[0]->SetValue(true);

  typeGroup_ = std::make_unique<GroupBox>(this);
  typeGroup_->SetName("TypeGroup");
  typeGroup_->SetBounds(430, 235, 65, 90);
  typeGroup_->SetCaption("形式");
  typeGroup_->SetTextSize(12);
  MakeRadioArray(this, typeButton_, "TypeButton", *typeGroup_, 255, {"PNG", "BMP", "JPEG"});
  // Selected before the handlers are bound, so this first choice cannot run TypeButton_Action. The
  // starting state already suits PNG, with all depths enabled.
  typeButton_[TypePNG]->SetValue(true);
  for (auto& button : typeButton_) {
    button->Action.Bind([this](RadioButton& clicked) { TypeButton_Action(clicked); });
  }

  line1_ = std::make_unique<Line>(this);
  line1_->SetName("Line1");
  line1_->SetPoints(419, 30, 419, 450);
  line1_->SetBorderWidth(2);
  line1_->SetLineColor(RGB(0x99, 0x99, 0x99));

  line2_ = std::make_unique<Line>(this);
  line2_->SetName("Line2");
  line2_->SetPoints(421, 99, 495, 99);
  line2_->SetBorderWidth(2);
  line2_->SetLineColor(RGB(0x99, 0x99, 0x99));

  panelModeCheckBox_ = std::make_unique<CheckBox>(this);
  panelModeCheckBox_->SetName("PanelModeCheckBox");
  panelModeCheckBox_->SetBounds(430, 430, 60, 20);
  panelModeCheckBox_->SetCaption("確認");
  panelModeCheckBox_->SetValue(false);
  panelModeCheckBox_->SetTextSize(12);
  panelModeCheckBox_->Action.Bind([this](CheckBox& box) { PanelModeCheckBox_Action(box); });

  // Hidden for good: the quality is always "高".
  qualityGroup_ = std::make_unique<GroupBox>(this);
  qualityGroup_->SetName("QualityGroup");
  qualityGroup_->SetBounds(430, 335, 60, 90);
  qualityGroup_->SetCaption("画質");
  qualityGroup_->SetTextSize(12);
  qualityGroup_->SetVisible(false);
  MakeRadioArray(this, qualityButton_, "QualityButton", *qualityGroup_, 355, {"最高", "高", "標準"});
  // The middle button is the one ConvertPicture turns into quality 80.
  qualityButton_[1]->SetValue(true);
  for (auto& button : qualityButton_) button->SetEnabled(false);
}

PushButton& PictureDialog::OkButton() { return *okButton_; }
PushButton& PictureDialog::CancelButton() { return *cancelButton_; }
TextField& PictureDialog::CommentField() { return *commentField_; }
Label& PictureDialog::StaticText1() { return *staticText1_; }
PicturePreview& PictureDialog::ThePicturePreview() { return *thePicturePreview_; }
Timer& PictureDialog::CloseTimer() { return *closeTimer_; }
Timer& PictureDialog::OpenTimer() { return *openTimer_; }
CheckBox& PictureDialog::ModeCheckBox() { return *modeCheckBox_; }
GroupBox& PictureDialog::DepthGroup() { return *depthGroup_; }
// An index outside the array is pulled to the nearest end: -1 gives button 0 and 7 gives button 2.
// TypeButton and QualityButton do the same.
RadioButton& PictureDialog::DepthButton(int index) { return *depthButton_[std::clamp(index, 0, 2)]; }
GroupBox& PictureDialog::TypeGroup() { return *typeGroup_; }
RadioButton& PictureDialog::TypeButton(int index) { return *typeButton_[std::clamp(index, 0, 2)]; }
Line& PictureDialog::Line1() { return *line1_; }
Line& PictureDialog::Line2() { return *line2_; }
CheckBox& PictureDialog::PanelModeCheckBox() { return *panelModeCheckBox_; }
GroupBox& PictureDialog::QualityGroup() { return *qualityGroup_; }
RadioButton& PictureDialog::QualityButton(int index) { return *qualityButton_[std::clamp(index, 0, 2)]; }

void PictureDialog::Event_Open() {
  ItsPicture = Picture::Create(BackPicture::BackSize, BackPicture::BackSize, 32);
  auto g = ItsPicture->Graphics();
  g->ForeColor = RGB(0xFF, 0xFF, 0xFF);
  // White comes first, so a source with transparent parts lies on a defined background. It is also
  // the ground for the refusal messages.
  g->FillRect(0, 0, BackPicture::BackSize, BackPicture::BackSize);

  auto file = GetOpenFolderItem(SourceFilter);
  if (!file) {
    // Closed from inside the caller's modal show, never having been seen.
    CloseTimer().SetMode(Timer::ModeSingle);
  } else {
    ItsSourcePicture = Picture::Open(file);
    // An unreadable file leaves ItsSourcePicture null. The message is drawn into the working
    // picture itself, so it appears in the preview where the image would have been.
    if (!ItsSourcePicture) {
      Beep();
      g->ForeColor = RGB(0x66, 0x00, 0x00);
      g->DrawString("ファイルが読めません。", MessageLeft, MessageTop + g->TextAscent());
    } else {
      const int32_t kind = board_.TestBackPicture(ItsSourcePicture);
      // A negative kind means the picture carries no valid stamp: DrawSourceSquare then fits it
      // into the 400 x 400 square. Zero or more is the mode read from a stamp, so the picture has
      // been converted before.
      if (kind < 0) {
        BackPicture::DrawSourceSquare(*g, ItsSourcePicture, kind);
      } else {
        Beep();
        g->ForeColor = RGB(0, 0, 0);
        g->DrawString("変換済みのファイルです。", MessageLeft, MessageTop + g->TextAscent());
        // Dropping the source is what keeps the OK button disabled below.
        ItsSourcePicture = nullptr;
      }
    }
    if (ItsSourcePicture) OkButton().SetEnabled(true);

    ItsPictureSaver[TypePNG] = std::make_shared<PictureSaverPNG>(GameCreator);
    ItsPictureSaver[TypeBMP] = std::make_shared<PictureSaverBMP>(GameCreator);
    ItsPictureSaver[TypeJPEG] = std::make_shared<PictureSaverJPEG>(GameCreator);
    // A format the platform cannot write stays visible but cannot be picked. The savers must exist
    // before this loop asks them.
    for (int i = 0; i < 3; ++i) TypeButton(i).SetEnabled(ItsPictureSaver[i]->IsSaveAvail());
    // Armed for a refused source too, because the player has to see the message and leave with the
    // cancel button.
    OpenTimer().SetMode(Timer::ModeSingle);
  }
  // Done on both paths. The preview holds the same picture object, not a copy.
  ThePicturePreview().SetPicture(ItsPicture);
}

void PictureDialog::OpenTimer_Action(Timer&) { SetVisible(true); }

void PictureDialog::CloseTimer_Action(Timer&) { Close(); }

void PictureDialog::OkButton_Action(PushButton&) {
  // The dialog closes after this single attempt, also when the player cancels the save panel or
  // the write fails.
  ConvertPicture();
  Close();
}

void PictureDialog::CancelButton_Action(PushButton&) { Close(); }

void PictureDialog::TypeButton_Action(RadioButton& button) {
  // Acts only for a button that is now on, so a call for one that has just lost the selection
  // changes nothing.
  if (!button.Value()) return;
  switch (button.Index()) {
    case TypeJPEG:
      // JPEG is stored at 32 bits only. Button 0 is selected before the other two are disabled, so
      // the selection never rests on a disabled button.
      DepthButton(0).SetValue(true);
      DepthButton(1).SetEnabled(false);
      DepthButton(2).SetEnabled(false);
      for (int i = 0; i < 3; ++i) QualityButton(i).SetEnabled(true);
      break;
    case TypeBMP:
      // BMP offers 32 and 8 bits. A selected 16 moves to 32, while a selected 8 is kept; button 2
      // is enabled again because JPEG may have disabled it.
      if (DepthButton(1).Value()) DepthButton(0).SetValue(true);
      DepthButton(1).SetEnabled(false);
      DepthButton(2).SetEnabled(true);
      for (int i = 0; i < 3; ++i) QualityButton(i).SetEnabled(false);
      break;
    case TypePNG:
      // PNG takes every depth, so this undoes the limits of the other two formats and leaves the
      // selected depth alone.
      DepthButton(1).SetEnabled(true);
      DepthButton(2).SetEnabled(true);
      for (int i = 0; i < 3; ++i) QualityButton(i).SetEnabled(false);
      break;
  }
}

void PictureDialog::PanelModeCheckBox_Action(CheckBox& checkBox) {
  ThePicturePreview().SetPanelMode(checkBox.Value());
}

void PictureDialog::ConvertPicture() {
  int t = 0;
  // Finds the selected format; if no button were on, t would stay 0, which is PNG.
  for (int i = 0; i < 3; ++i) {
    if (TypeButton(i).Value()) t = i;
  }
  // The source is large and no longer needed: the image comes from the
  // working picture.
  ItsSourcePicture = nullptr;

  // The last value is the fallback: anything that is neither button 0 nor button 1 counts as 8
  // bits. The quality below falls back to 50 in the same way.
  const int32_t depth = DepthButton(0).Value() ? 32 : DepthButton(1).Value() ? 16 : 8;
  const int32_t quality = QualityButton(0).Value() ? 100 : QualityButton(1).Value() ? 80 : 50;
  const auto& saver = ItsPictureSaver[t];
  // The savers are made only after a source file was chosen in Event_Open; until then the array
  // holds null pointers.
  if (!saver) return;
  // The saver supplies the extension with its dot, so PNG proposes 背景画像.png.
  const std::string defaultName = "背景画像" + saver->GetExtention();
  // The result may be null when no picture of that depth can be made. It is not tested here,
  // because SavePicture answers false for a null picture and so leads to the same message box.
  auto output = ComposeConvertedPicture(board_, ItsPicture, depth, ModeCheckBox().Value(),
                                        CommentField().Text());

  auto file = GetSaveFolderItem("", defaultName);
  // Cancelling the save panel is no error and ends without a message.
  if (!file) return;
  // The player must not believe a picture was written that was not.
  if (!saver->SavePicture(file, output, quality)) MsgBox("画像を保存できませんでした。");
}

std::shared_ptr<class PictureDialog> PictureDialog(GameField& board) {
  // An open dialog is reused as it is, and board then goes unused. The word class is needed
  // because this function's name hides the type of the same name.
  if (auto open = FindWindow<class PictureDialog>()) return open;
  return NewWindow<class PictureDialog>(board);
}
