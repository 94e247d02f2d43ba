#pragma once
// The program's one menu bar, built in code: the menus File, Edit, Game and
// help, with their items' names, texts, shortcuts and AutoEnable flags. The
// bar has no behaviour of its own: the application object and the windows
// find the items by name, enable and check them in their EnableMenuItems
// events and bind handlers to their names.
#include <memory>

#include "platform/Menu.h"

class Menu : public MenuBar {
 public:
  // Builds the bar (Constructor).
  Menu();

  // Builds the four menus, in order, and nothing else.
  virtual void Constructor();
  // The File menu.
  virtual void Untitled1();
  // The Edit menu.
  virtual void Untitled2();
  // The Game menu, with the submenu of the ten volume items.
  virtual void Untitled3();
  // The help menu.
  virtual void Untitled4();
};

// The one menu bar: built on the first call, kept for the rest of the run.
// (The function hides the class's name where both are seen: the class is
// `class Menu` there.)
std::shared_ptr<class Menu> Menu();

// The item File > Close ("FileClose") in the application's menu bar;
// nullptr while no application object with a bar is registered.
std::shared_ptr<MenuItem> FileClose();
// The volume item of that index (0 to 9) in the application's menu bar;
// nullptr when there is none.
std::shared_ptr<MenuItem> GameMenuSoundVol(int index);
