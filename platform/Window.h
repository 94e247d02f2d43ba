#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Menu.h"

class Control;

// A top-level window holding controls.
//
// Opening. A window is made by its constructor (laying itself out and making
// its controls) and then opened by Open, which raises the Open events of its
// controls, in the order they were made, then its own, and then shows it
// when it is Visible. The accessor named like a window class does both
// (WindowInstance below), so a window made after start-up has run all its
// Open events before the accessor returns. A window opened during start-up
// (inside PlatformMain's start-up function, or during the application's own
// Open event) waits: its Open events run when Application::Run starts, after
// the application's Open, in the order the windows were opened.
//
// Closing. A closed window is never opened or shown again, and counts as
// gone at once: it leaves the list of open windows, IsOpen turns false and
// the accessor makes a new one. A window made by NewWindow is held by the
// platform while it is open and released once control is back in the event
// loop that ran its close, so a handler of the window may close it and go on,
// also into a message box or a dialog of its own.
class Window : public std::enable_shared_from_this<Window> {
 public:
  // Frames: a document window, or a modal dialog (no menu bar, no resizing).
  static constexpr int FrameDocument = 0;
  static constexpr int FrameModalDialog = 2;
  // Where the window first appears: for the platform's choice and for the
  // place over the parent, centred over the window in front that the player
  // sees (on the main screen when none is seen); or centred on the main
  // screen. Wholly on the screen wherever it fits.
  static constexpr int PlacementDefault = 0;
  static constexpr int PlacementParent = 1;
  static constexpr int PlacementMainScreen = 2;

  Window();
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The content area, exactly Width x Height: the window has a fixed size
  // (its minimum and maximum are its size); a menu bar sits above the area.
  int Width() const;
  int Height() const;
  void SetSize(int width, int height);
  std::string Title() const;
  void SetTitle(const std::string& title);
  int Frame() const;
  void SetFrame(int frame);
  int Placement() const;
  void SetPlacement(int placement);
  // Without a back colour of its own the window has the platform's.
  bool HasBackColor() const;
  void SetHasBackColor(bool has);
  Color BackColor() const;
  void SetBackColor(Color color);
  // The title bar's buttons, as far as the window system honours them.
  bool CloseButton() const;
  void SetCloseButton(bool on);
  bool MinimizeButton() const;
  void SetMinimizeButton(bool on);
  bool MaximizeButton() const;
  void SetMaximizeButton(bool on);
  // Whether the window is to be seen while it is open (true for a new one).
  bool Visible() const;
  void SetVisible(bool visible);

  // The bar a document window shows: its own, or else the application's. A
  // modal dialog shows none.
  std::shared_ptr<class MenuBar> MenuBar() const;
  void SetMenuBar(std::shared_ptr<class MenuBar> bar);
  // Menu handlers of this window (see Menu.h); they take a choice while the
  // window is the frontmost one. The second form is given the index of the
  // chosen item of an indexed group.
  void AddMenuHandler(const std::string& name, std::function<bool()> handler);
  void AddMenuHandler(const std::string& name, std::function<bool(int index)> handler);

  // The opening step (see above); once only, and never after a close.
  void Open();
  // Opens the window if it is new, makes it visible and brings it to the
  // front; the call returns at once.
  void Show();
  // Opens the window if it is new and shows it modally: the call returns
  // when the window has closed. While it runs, no other window takes the
  // player's input, also while this one is not Visible and so stays unseen
  // until it is made visible. A closed window returns at once, unseen, and
  // so do one whose opening waits for Application::Run and one already in
  // its modal show. (A modal dialog frame is modal also when shown with
  // Show, which returns at once.)
  void ShowModal();
  // Asks Event_CancelClose(false), then closes: Event_Close, and the
  // application quits when this was the last window and AutoQuit is set.
  void Close();
  bool IsOpen() const;
  // Whether the window is on the screen now: open, Visible and shown.
  bool IsShown() const;
  // Repaints at once everything marked for repainting.
  void UpdateNow();

  virtual void Event_Open() {}
  // true cancels the close; appQuitting: the close is part of quitting.
  virtual bool Event_CancelClose(bool appQuitting) { (void)appQuitting; return false; }
  virtual void Event_Close() {}
  // The menu update while this is the frontmost window (see Menu.h).
  virtual void Event_EnableMenuItems() {}
  // A key press that reached the window (no control took it): the typed
  // text, or for a key without one "\r", "\t", chr(8), chr(27), chr(127) or
  // the arrows chr(28) to chr(31); empty for other keys. true: handled.
  virtual bool Event_KeyDown(const std::string& key) { (void)key; return false; }
  // A press on the window's background, not on a control; content-area
  // coordinates. true: handled.
  virtual bool Event_MouseDown(int x, int y) { (void)x; (void)y; return false; }

  // The window's controls in the order they were made.
  const std::vector<Control*>& Controls() const { return controls_; }

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  friend class Control;       // joins and leaves the list of controls
  friend class WindowWidget;  // a close asked for by the window system; placing
  friend bool CloseAllWindows(bool appQuitting);
  friend void OpenPendingWindows();
  friend void RefreshMenuBars();
  friend void ChooseMenuItem(const std::shared_ptr<MenuItem>& item);
  // Builds the Qt menu bar the window shows, again when it changed.
  void installMenuBar();
  // The close sequence; false when Event_CancelClose refused it.
  bool close(bool appQuitting);
  // The controls' Open events and the window's, then the showing.
  void runOpen();
  void applyFlags();
  void place();
  void applyTabOrder();
  void showWidget();
  void finishClose();

  std::unique_ptr<Impl> impl_;
  std::vector<Control*> controls_;
  std::shared_ptr<class MenuBar> menuBar_;
  MenuHandlers menuHandlers_;
};

// The open windows, front to back: WindowAt(0) is the frontmost. nullptr
// outside 0 to WindowCount() - 1.
int WindowCount();
Window* WindowAt(int index);
Window* FrontWindow();

// Makes a window of class W and opens it; the platform holds it while it is
// open.
template <class W, class... Args>
std::shared_ptr<W> NewWindow(Args&&... args) {
  auto window = std::make_shared<W>(std::forward<Args>(args)...);
  window->Open();
  return window;
}

// The frontmost open window of class W that NewWindow made, or nullptr.
template <class W>
std::shared_ptr<W> FindWindow() {
  for (int i = 0; i < WindowCount(); ++i) {
    if (auto* window = dynamic_cast<W*>(WindowAt(i))) {
      if (auto held = window->weak_from_this().lock()) return std::static_pointer_cast<W>(held);
    }
  }
  return nullptr;
}

// A single-instance window's accessor: the open window of class W, or a new
// one, made and opened.
template <class W>
std::shared_ptr<W> WindowInstance() {
  if (auto open = FindWindow<W>()) return open;
  return NewWindow<W>();
}
