#pragma once
#include <memory>
#include <string>
#include <vector>

class Canvas;

// A top-level window holding controls.
class Window {
 public:
  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int Width() const;
  int Height() const;
  void SetSize(int width, int height);
  std::string Title() const;
  void SetTitle(const std::string& title);

  // Opens the window once: raises the Open event of each control, in the
  // order they were added, then the window's own, then shows it.
  void Show();
  void Close();
  bool IsOpen() const { return opened_ && !closed_; }
  // Repaints at once everything marked for repainting.
  void UpdateNow();

  virtual void Event_Open() {}
  // true cancels the close.
  virtual bool Event_CancelClose(bool appQuitting) { (void)appQuitting; return false; }
  virtual void Event_Close() {}

  // Controls register themselves here when made with this window.
  void AddControl(Canvas* control);
  const std::vector<Canvas*>& Controls() const { return controls_; }

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  friend class Canvas;         // a control leaves the list when destroyed
  friend class WindowWidget;   // a close asked for by the window system
  friend bool CloseAllWindows(bool appQuitting);
  // The close sequence; false when Event_CancelClose refused it.
  bool close(bool appQuitting);

  std::unique_ptr<Impl> impl_;
  std::vector<Canvas*> controls_;
  bool opened_ = false;
  bool closed_ = false;
};
