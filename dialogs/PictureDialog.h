#pragma once
// The picture conversion dialog: turns any picture file into a converted
// background picture (400 x 432: stamp row, comment line, the 400 x 400
// image plain or tile-mixed) saved as PNG, BMP or JPEG.
//
// Made by its accessor, it asks for the source file at once, while still
// unseen. Only a chosen file makes it visible, 100 ms into the caller's
// ShowModal; a cancelled choice closes it then without its ever being seen.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Window.h"

class CheckBox;
class GameField;
class GroupBox;
class Label;
class Line;
class Picture;
class PicturePreview;
class PictureSaver;
class PushButton;
class RadioButton;
class TextField;
class Timer;

class PictureDialog : public Window {
 public:
  // The board is the main window's, which outlives the modal dialog.
  explicit PictureDialog(GameField& board);
  ~PictureDialog() override;

  virtual void Layout();
  virtual void CreateControls();
  virtual void _CreateControls0();

  virtual PushButton& OkButton();
  virtual PushButton& CancelButton();
  virtual TextField& CommentField();
  virtual Label& StaticText1();
  virtual PicturePreview& ThePicturePreview();
  virtual Timer& CloseTimer();
  virtual Timer& OpenTimer();
  virtual CheckBox& ModeCheckBox();
  virtual GroupBox& DepthGroup();
  virtual RadioButton& DepthButton(int index);
  virtual GroupBox& TypeGroup();
  virtual RadioButton& TypeButton(int index);
  virtual Line& Line1();
  virtual Line& Line2();
  virtual CheckBox& PanelModeCheckBox();
  virtual GroupBox& QualityGroup();
  virtual RadioButton& QualityButton(int index);

  virtual void OkButton_Action(PushButton& button);
  virtual void CancelButton_Action(PushButton& button);
  virtual void CloseTimer_Action(Timer& timer);
  virtual void OpenTimer_Action(Timer& timer);
  virtual void TypeButton_Action(RadioButton& button);
  virtual void PanelModeCheckBox_Action(CheckBox& checkBox);
  // Asks for the source file and prepares the working picture.
  void Event_Open() override;

  // Composes the converted picture from the dialog's state, asks where to
  // save it and saves it; a failed save is reported in a message box.
  virtual void ConvertPicture();

  // The 400 x 400 32-bit working picture: the image to store, or a refusal.
  std::shared_ptr<Picture> ItsPicture;
  // The opened source; kept only while it may still be needed, never from
  // the start of the conversion on.
  std::shared_ptr<Picture> ItsSourcePicture;
  // One saver per format, index i for TypeButton(i): PNG, BMP, JPEG.
  std::array<std::shared_ptr<PictureSaver>, 3> ItsPictureSaver;

 private:
  class DialogTimer;

  GameField& board_;
  std::unique_ptr<PushButton> okButton_;
  std::unique_ptr<PushButton> cancelButton_;
  std::unique_ptr<TextField> commentField_;
  std::unique_ptr<Label> staticText1_;
  std::unique_ptr<PicturePreview> thePicturePreview_;
  std::unique_ptr<DialogTimer> closeTimer_;
  std::unique_ptr<DialogTimer> openTimer_;
  std::unique_ptr<CheckBox> modeCheckBox_;
  std::unique_ptr<GroupBox> depthGroup_;
  std::array<std::unique_ptr<RadioButton>, 3> depthButton_;
  std::unique_ptr<GroupBox> typeGroup_;
  std::array<std::unique_ptr<RadioButton>, 3> typeButton_;
  std::unique_ptr<Line> line1_;
  std::unique_ptr<Line> line2_;
  std::unique_ptr<CheckBox> panelModeCheckBox_;
  std::unique_ptr<GroupBox> qualityGroup_;
  std::array<std::unique_ptr<RadioButton>, 3> qualityButton_;
};

// The open conversion dialog, or a new one that has asked for its source.
std::shared_ptr<class PictureDialog> PictureDialog(GameField& board);
