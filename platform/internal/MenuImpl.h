#pragma once
// Internal to platform/: the Qt side of the menus.
#include <memory>

class MenuBar;
class MenuItem;
class QMenuBar;
class QWidget;
class Window;

// The Qt menu bar that a document window shows for a menu model, as a child
// of the window's widget. Its actions take their state from the model at
// each menu update.
QMenuBar* MakeMenuBar(const std::shared_ptr<MenuBar>& model, Window* window, QWidget* parent);
// The menu update (see Menu.h), then every Qt menu bar shows the result.
void UpdateMenus();
// A choice of the player's (see Menu.h).
void ChooseMenuItem(const std::shared_ptr<MenuItem>& item);
// "Cmd+W" as Qt's portable text, "Ctrl+W".
QString ShortcutText(const std::string& shortcut);
