#pragma once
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
