#pragma once
// The program's one menu bar, built in code: the menus File, Edit, Game and
// help, with their items' names, texts, shortcuts and AutoEnable flags. The
// bar has no behaviour of its own: the application object and the windows
// find the items by name, enable and check them in their EnableMenuItems
// events and bind handlers to their names.
#include <memory>

#include "platform/Menu.h"

// The items' names, spelled once: the bar is built with them, and the
// application object and the windows find the items and bind their
// handlers by them, so a misspelt name cannot fail silently.
namespace MenuItemName {
inline constexpr const char* UntitledMenu6 = "UntitledMenu6";  // the File menu
inline constexpr const char* FileClose = "FileClose";
inline constexpr const char* UntitledMenu7 = "UntitledMenu7";
inline constexpr const char* FileQuit = "FileQuit";

inline constexpr const char* UntitledMenu4 = "UntitledMenu4";  // the Edit menu
inline constexpr const char* EditUndo = "EditUndo";
inline constexpr const char* UntitledMenu5 = "UntitledMenu5";
inline constexpr const char* EditCut = "EditCut";
inline constexpr const char* EditCopy = "EditCopy";
inline constexpr const char* EditPaste = "EditPaste";
inline constexpr const char* EditClear = "EditClear";

inline constexpr const char* UntitledMenu1 = "UntitledMenu1";  // the Game menu
inline constexpr const char* GameMenuStart = "GameMenuStart";
inline constexpr const char* UntitledMenu3 = "UntitledMenu3";
inline constexpr const char* GameMenuTestLevel = "GameMenuTestLevel";
inline constexpr const char* GameMenuCustom = "GameMenuCustom";
inline constexpr const char* UntitledSeparator = "UntitledSeparator";
inline constexpr const char* GameMenuPicture = "GameMenuPicture";
inline constexpr const char* UntitledMenu2 = "UntitledMenu2";
inline constexpr const char* GameMenuSound = "GameMenuSound";
// All ten volume items, told apart by their index.
inline constexpr const char* GameMenuSoundVol = "GameMenuSoundVol";

inline constexpr const char* UntitledMenu0 = "UntitledMenu0";  // the help menu
inline constexpr const char* AppleAbout = "AppleAbout";
inline constexpr const char* HelpApp = "HelpApp";
}  // namespace MenuItemName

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

// The item File > Close in the application's menu bar;
// nullptr while no application object with a bar is registered.
std::shared_ptr<MenuItem> FileClose();
// The volume item of that index (0 to 9) in the application's menu bar;
// nullptr when there is none.
std::shared_ptr<MenuItem> GameMenuSoundVol(int index);
