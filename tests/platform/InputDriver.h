#pragma once
// Real Qt input for tests outside platform/: mouse events on a control's
// widget, keys typed into a window, its menus opened and chosen from. The
// header names no Qt type, so those tests stay free of Qt.
#include <string>

class Control;
class Window;

namespace InputDriver {

// Left-button mouse events at a control-local point, sent to the control's
// widget and handled before the call returns. Drag moves with the button
// held; Hover moves without a button and puts the pointer there too (the
// controls read it).
void Press(Control& control, int x, int y);
void Drag(Control& control, int x, int y);
void Release(Control& control, int x, int y);
void Click(Control& control, int x, int y);
void Hover(Control& control, int x, int y);

// Whether a canvas is marked for repainting and has not been painted since.
bool RepaintPending(Control& canvas);

// Lets the event loop run until the shown window is on the screen (exposed),
// so that its paints happen; false when it did not get there.
bool WaitExposed(Window& window);
// The window's close button, as the window system reports it.
void CloseFromTitleBar(Window& window);
// Makes the window the active one, as a click on its title would, so that
// its keyboard shortcuts work; false when it did not become active.
bool Activate(Window& window);
// The Ctrl key with a letter (upper or lower case) typed into the window.
void TypeShortcut(Window& window, char letter);

// The player opens the menu of that title in the window's bar, so the menu
// update runs, and closes it again.
void PeekMenu(Window& window, const std::string& title);
// An item of the window's bar, found by its text, as the bar shows it.
struct ShownItem {
  bool found = false;
  bool enabled = false;
  bool checked = false;
};
ShownItem Shown(Window& window, const std::string& text);
// Opens the menu holding the item of that text and chooses the item, as the
// player would; false when it is not there or is not enabled once the menu
// is open.
bool Choose(Window& window, const std::string& text);

}  // namespace InputDriver
