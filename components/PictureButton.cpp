/*
 * Turns mouse events into a push button with a shaped clickable area. Two flags carry a press:
 * ButtonActive lasts from an accepted press to its release, while ButtonPushed follows the pointer
 * on and off the mask, picks the picture and decides whether the release raises Action. The hover
 * cursor is separate: CursorUpdate compares the wanted state with CursorOn and raises MouseIn or
 * MouseOut on a change. Opening resets pictures, mask, cursor and modes before SetUp, so anything
 * configured earlier is lost.
 */
#include "components/PictureButton.h"

#include "platform/Graphics.h"
#include "platform/MouseCursor.h"
#include "platform/Picture.h"
#include "platform/Utilities.h"

PictureButton::PictureButton(Window* window) : Canvas(window) {}

PictureButton::~PictureButton() = default;

Color PictureButton::MaskPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= MaskPicture->Width() || y >= MaskPicture->Height()) return RGB(255, 255, 255);
  return MaskPicture->RGBSurface()->Pixel(x, y);
}

bool PictureButton::PressIsOverMask(int x, int y) const {
  // Without a mask this is true even for points outside the control, so the drag handler checks
  // the rectangle first.
  return !MaskPicture || MaskPixel(x, y).Value() < 0.5;
}

void PictureButton::Event_MouseExit() {
  // Only a press in progress takes the cursor along when leaving; otherwise
  // the control's cursor shows only over the control anyway.
  if (!ButtonActive || !CursorOn) return;
  SetMouseCursor(nullptr);
  MouseOut.Raise();
  CursorOn = false;
}

void PictureButton::Event_MouseMove(int x, int y) {
  (void)x;
  (void)y;
  // While the mouse button is down the cursor stays as it is; the release brings it up to date.
  if (!System::MouseDown()) CursorUpdate();
}

void PictureButton::Event_MouseDrag(int x, int y) {
  if (!ButtonActive) return;
  const bool over = x >= 0 && x < Width() && y >= 0 && y < Height() && PressIsOverMask(x, y);
  // Repaints only when the pointer crosses the mask's edge, not on every drag event.
  if (over == ButtonPushed) return;
  ButtonPushed = over;
  Refresh(false);
}

void PictureButton::Event_MouseUp(int x, int y) {
  (void)x;
  (void)y;
  if (ButtonActive) {
    if (ButtonPushed) {
      ButtonPushed = false;
      // Disabling comes before Action, so a handler that calls ButtonEnable leaves the button
      // enabled; done afterwards, it would undo that call.
      if (SelfDisableMode) ButtonEnabled = false;
      Refresh(false);
      Action.Raise();
    }
    ButtonActive = false;
  }
  // Runs after Action, so a button disabled by the mode or by the handler loses its hover cursor
  // at once.
  CursorUpdate();
}

bool PictureButton::Event_MouseDown(int x, int y) {
  if (!ButtonEnabled) return false;
  // A press off the mask leaves ButtonActive false, so dragging it onto the mask later does not
  // push the button.
  if (PressIsOverMask(x, y)) {
    ButtonPushed = true;
    ButtonActive = true;
    Refresh(false);
  }
  return true;
}

void PictureButton::Event_Paint(Graphics& g) {
  if (!ButtonEnabled) {
    g.DrawPicture(PictureOnDisabled, 0, 0);
  } else {
    g.DrawPicture(ButtonPushed ? PictureOnPushed : PictureOnEnabled, 0, 0);
  }
}

void PictureButton::Event_Open() {
  PictureOnEnabled = Backdrop();
  PictureOnDisabled = Backdrop();
  PictureOnPushed = Backdrop();
  SetBackdrop(nullptr);
  MaskPicture = nullptr;
  ButtonCursor = nullptr;
  SelfDisableMode = false;
  ButtonEnabled = true;
  ButtonPushed = false;
  ButtonActive = false;
  CursorOn = false;
  SetUp.Raise();
}

void PictureButton::ButtonEnable() {
  ButtonEnabled = true;
  Refresh(false);
  CursorUpdate();
}

void PictureButton::ButtonDisable() {
  ButtonEnabled = false;
  Refresh(false);
  CursorUpdate();
}

void PictureButton::SetPictureOnEnabled(std::shared_ptr<Picture> picture) { PictureOnEnabled = std::move(picture); }

void PictureButton::SetPictureOnDisabled(std::shared_ptr<Picture> picture) {
  PictureOnDisabled = std::move(picture);
}

void PictureButton::SetPictureOnPushed(std::shared_ptr<Picture> picture) { PictureOnPushed = std::move(picture); }

void PictureButton::SetMask(const std::shared_ptr<Picture>& picture) {
  // A failed creation leaves no mask either, which makes the whole control clickable.
  MaskPicture = picture ? Picture::Create(picture->Width(), picture->Height(), 1) : nullptr;
  if (!MaskPicture) return;
  auto g = MaskPicture->Graphics();
  g->UseOldRenderer = true;
  g->DrawPicture(picture, 0, 0);
}

std::string PictureButton::VersionInfo() { return "2012-04-28,1"; }

void PictureButton::SetCursor(std::shared_ptr<class MouseCursor> cursor) { ButtonCursor = std::move(cursor); }

void PictureButton::CursorUpdate() {
  bool hover = false;
  // With no cursor or a disabled button hover stays false, so a cursor still showing is removed
  // below.
  if (ButtonCursor && ButtonEnabled) {
    if (!MaskPicture) {
      // Without a mask the pointer's position does not matter.
      hover = true;
    } else {
      const int x = MouseX() - Left();
      const int y = MouseY() - Top();
      hover = x >= 0 && x < Width() && y >= 0 && y < Height() && MaskPixel(x, y) == RGB(0, 0, 0);
    }
  }
  if (hover && !CursorOn) {
    SetMouseCursor(ButtonCursor);
    MouseIn.Raise();
    CursorOn = true;
  } else if (!hover && CursorOn) {
    SetMouseCursor(nullptr);
    MouseOut.Raise();
    CursorOn = false;
  }
}

void PictureButton::SetSelfDisable(bool mode) { SelfDisableMode = mode; }

bool PictureButton::RefButtonEnable() { return ButtonEnabled; }
