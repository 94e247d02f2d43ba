#pragma once
#include <memory>

class Graphics;
class MouseCursor;
class Picture;
class Window;

// A control that paints itself, on a window.
class Canvas {
 public:
  // With a window the control lives on it; without one it stands alone
  // (its events can still be driven directly).
  explicit Canvas(Window* window = nullptr);
  virtual ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetBounds(int left, int top, int width, int height);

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
  Window* ParentWindow() const { return window_; }

  virtual void Event_Open() {}
  virtual void Event_Paint(Graphics& g) { (void)g; }
  // Coordinates are control-local. Returning true keeps the drags and the
  // release of that press for this control.
  virtual bool Event_MouseDown(int x, int y) { (void)x; (void)y; return false; }
  virtual void Event_MouseDrag(int x, int y) { (void)x; (void)y; }
  virtual void Event_MouseUp(int x, int y) { (void)x; (void)y; }
  virtual void Event_MouseMove(int x, int y) { (void)x; (void)y; }
  virtual void Event_MouseEnter() {}
  virtual void Event_MouseExit() {}

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  friend class Window;  // forgets its controls' link to it when destroyed

  Window* window_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::shared_ptr<Picture> backdrop_;
  std::shared_ptr<class MouseCursor> cursor_;
  std::unique_ptr<Impl> impl_;
};
