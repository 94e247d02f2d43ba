#pragma once
// A push button drawn entirely from pictures: one for enabled, one for
// pushed, one for disabled. A mask picture gives its clickable area (black
// inside), and while the pointer rests over that area of an enabled button
// the button shows a hover cursor of its own.
//
// A press that began over the mask raises Action when it is released while
// the last press or drag position was over the mask; the release point
// itself is not tested. In self-disable mode the button disables itself
// just before raising Action, until its owner enables it again.
#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/Event.h"

class Graphics;
class MouseCursor;
class Picture;
class Window;

class PictureButton : public Canvas {
 public:
  explicit PictureButton(Window* window = nullptr);
  ~PictureButton() override;

  // A click has been completed over the mask.
  Event<> Action;
  // Raised once at the end of opening: the owner gives the pictures, the
  // mask, the cursor and the mode here.
  Event<> SetUp;
  // The hover cursor has just been set, or removed.
  Event<> MouseIn;
  Event<> MouseOut;

  void Event_MouseExit() override;
  void Event_MouseMove(int x, int y) override;
  void Event_MouseDrag(int x, int y) override;
  void Event_MouseUp(int x, int y) override;
  // An enabled button takes every press on its rectangle; only one over the
  // mask pushes it.
  bool Event_MouseDown(int x, int y) override;
  void Event_Paint(Graphics& g) override;
  // Takes the design-time backdrop as all three pictures and draws them
  // itself from then on.
  void Event_Open() override;
  virtual void ButtonEnable();
  virtual void ButtonDisable();
  virtual void SetPictureOnEnabled(std::shared_ptr<Picture> picture);
  virtual void SetPictureOnDisabled(std::shared_ptr<Picture> picture);
  virtual void SetPictureOnPushed(std::shared_ptr<Picture> picture);
  // Keeps a 1-bit copy of picture as the mask; nil: the whole control.
  virtual void SetMask(const std::shared_ptr<Picture>& picture);
  virtual std::string VersionInfo();
  // Takes effect at the next cursor update.
  virtual void SetCursor(std::shared_ptr<class MouseCursor> cursor);

 protected:
  // Shows or removes the hover cursor as the pointer and the state ask.
  virtual void CursorUpdate();

 public:
  virtual void SetSelfDisable(bool mode);
  virtual bool RefButtonEnable();

 protected:
  std::shared_ptr<Picture> PictureOnEnabled;
  std::shared_ptr<Picture> PictureOnPushed;
  std::shared_ptr<Picture> PictureOnDisabled;
  bool ButtonEnabled = true;
  // A tracked press is over the mask.
  bool ButtonPushed = false;
  std::shared_ptr<Picture> MaskPicture;
  std::shared_ptr<class MouseCursor> ButtonCursor;
  // The hover cursor is set on the control.
  bool CursorOn = false;
  bool SelfDisableMode = false;
  // A press that began over the mask is being tracked.
  bool ButtonActive = false;

 private:
  // The mask's pixel; white (outside) beyond a mask smaller than the control.
  Color MaskPixel(int x, int y) const;
  bool PressIsOverMask(int x, int y) const;
};
