#pragma once
#include <string>

// Real input for the tests of the folders above platform/: Qt events sent to
// the widgets behind windows and controls as the window system would deliver
// them, so that those tests need no Qt of their own.
class Control;
class Window;

// Shows the window and makes it the active one, as a click on its title
// would: keys and shortcuts go to the active window. false when it never
// became active.
bool MakeActive(Window& window);

// The press and release of key (a printable ASCII character), with Ctrl held
// when control is set, where the window's keyboard focus lies: the focused
// control, else the window itself. Ctrl and a letter is matched against the
// menus' shortcuts first, as typed keys are.
void TypeKey(Window& window, char key, bool control = false);

// A left click at (x, y) of the window's content area, on whatever lies
// there: a control that takes presses, else the window's background.
void ClickAt(Window& window, int x, int y);

// The pointer coming over the control, and leaving it.
void PointerEnters(Control& control);
void PointerLeaves(Control& control);

// Whether the control can be seen now: it, its container and its window
// are all shown.
bool IsShown(const Control& control);

// The pointer moving, with no button held, to (x, y) of the window's content
// area, over whatever lies there; the pointer is put there too, for the
// controls that read its place.
void MovePointerTo(Window& window, int x, int y);

// Lets the event loop run until the shown window is on the screen, so that
// its paints happen; false when it never got there.
bool WaitExposed(Window& window);
// Whether a canvas is marked for repainting and has not been painted since.
bool RepaintPending(const Control& canvas);
// The window's close button, as the window system reports a click on it.
void CloseFromTitleBar(Window& window);

// The player opens the menu of that title in the window's menu bar, so the
// menu update runs, and closes it again.
void PeekMenu(Window& window, const std::string& title);
// An item of the window's menu bar, found by its text, as the bar shows it.
struct ShownMenuItem {
  bool found = false;
  bool enabled = false;
  bool checked = false;
};
ShownMenuItem MenuItemShown(Window& window, const std::string& text);
// Opens the menu that holds the item of that text and chooses the item, as
// the player would; false when it is not there or is not enabled once its
// menu is open.
bool ChooseFromMenu(Window& window, const std::string& text);
