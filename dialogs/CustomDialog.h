#pragma once
// The background chooser: the standard picture, one picture file of the
// "picts" folder, or one group (a sub-folder whose visible files are taken
// at random). It reports on the selected candidate, shows the comment line
// of a converted background picture, can put the game's creator code on
// such a file, and on OK hands the choice to the board and the settings.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Window.h"

class Canvas;
class FolderItem;
class GameField;
class Label;
class Listbox;
class Picture;
class PushButton;

class CustomDialog : public Window {
 public:
  // ItsItemStatus: what OK will apply.
  static constexpr int32_t ItemStatusNone = 0;
  static constexpr int32_t ItemStatusStandard = 1;
  static constexpr int32_t ItemStatusChosen = 2;

  // The board is the main window's, which outlives the modal dialog.
  explicit CustomDialog(GameField& board);
  ~CustomDialog() override;

  virtual void Layout();
  virtual void CreateControls();
  virtual void _CreateControls0();

  virtual Listbox& TheFileList();
  virtual Label& MessageText();
  virtual PushButton& OkButton();
  virtual PushButton& CancelButton();
  virtual Label& StaticText1();
  virtual Canvas& CommentCanvas();
  virtual Label& FolderText();
  virtual PushButton& CreatorButton();

  virtual void TheFileList_Open(Listbox& list);
  virtual void TheFileList_Change(Listbox& list);
  virtual void OkButton_Action(PushButton& button);
  virtual void CancelButton_Action(PushButton& button);
  virtual void CreatorButton_Action(PushButton& button);

  // Lists "picts" and preselects the saved name; ends by evaluating.
  virtual void MakeList();
  // Evaluates the selected row: status line, comment, buttons.
  virtual void ChangeItem();
  // Applies the choice to the board, and to the settings once the board
  // has taken it.
  virtual void SetPicture();
  // Puts the game's creator code on the chosen converted picture.
  virtual void SetCreator();

  std::shared_ptr<FolderItem> ItsFolder;
  std::string ItsName;
  int32_t ItsItemStatus = ItemStatusNone;
  std::shared_ptr<Picture> ItsCommentPicture;
  std::shared_ptr<FolderItem> ItsFile;

 private:
  GameField& board_;
  // MakeList is filling the list: the selections it makes on the way are
  // left to its closing evaluation, so a saved picture is opened only once.
  bool listing_ = false;
  std::unique_ptr<Listbox> theFileList_;
  std::unique_ptr<Label> messageText_;
  std::unique_ptr<PushButton> okButton_;
  std::unique_ptr<PushButton> cancelButton_;
  std::unique_ptr<Label> staticText1_;
  std::unique_ptr<Canvas> commentCanvas_;
  std::unique_ptr<Label> folderText_;
  std::unique_ptr<PushButton> creatorButton_;
};

// The open chooser, or a new one that has listed the folder.
std::shared_ptr<class CustomDialog> CustomDialog(GameField& board);
