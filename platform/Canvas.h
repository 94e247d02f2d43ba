#pragma once
#include <memory>

#include "platform/Control.h"
#include "platform/Event.h"

class Graphics;
class MouseCursor;
class Picture;
class Window;

// A control that paints itself, on a window. It takes no keyboard focus.
class Canvas : public Control {
 public:
  // With a window the control lives on it; without one it stands alone
  // (its events can still be driven directly).
  explicit Canvas(Window* window = nullptr);
  ~Canvas() override;

  // Painted before the Paint event; assigning it repaints.
  const std::shared_ptr<Picture>& Backdrop() const { return backdrop_; }
  void SetBackdrop(std::shared_ptr<Picture> picture);

  // Shown while the pointer is over the control and no application-wide
  // cursor is set; nullptr: the normal cursor.
  const std::shared_ptr<class MouseCursor>& MouseCursor() const { return cursor_; }
  void SetMouseCursor(std::shared_ptr<class MouseCursor> cursor);

  // The pointer position in the window's coordinates.
  int MouseX() const;
  int MouseY() const;

  // Marks the control for repainting; the paint comes later, or at once
  // through the window's UpdateNow.
  void Refresh(bool eraseBackground = true);

  virtual void Event_Paint(Graphics& g) { (void)g; }
  // Coordinates are control-local. Returning true keeps the drags and the
  // release of that press for this control; false passes the press on to
  // the window's Event_MouseDown, as one on its background.
  virtual bool Event_MouseDown(int x, int y) { (void)x; (void)y; return false; }
  virtual void Event_MouseDrag(int x, int y) { (void)x; (void)y; }
  virtual void Event_MouseUp(int x, int y) { (void)x; (void)y; }
  virtual void Event_MouseMove(int x, int y) { (void)x; (void)y; }
  // The pointer came over the control, or left it. The defaults raise
  // MouseEnter and MouseExit, for an owner that does not subclass.
  virtual void Event_MouseEnter() { MouseEnter.Raise(*this); }
  virtual void Event_MouseExit() { MouseExit.Raise(*this); }
  Event<Canvas&> MouseEnter;
  Event<Canvas&> MouseExit;

 private:
  std::shared_ptr<Picture> backdrop_;
  std::shared_ptr<class MouseCursor> cursor_;
};
