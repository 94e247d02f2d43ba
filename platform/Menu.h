#pragma once
// Menus: a menu bar of items, and handlers bound to the items by name.
//
// Menu updates. Whenever the player can choose an item (before a menu opens,
// and before a keyboard shortcut is acted on) the items are brought up to
// date: every item whose AutoEnable is on is enabled and every other one
// disabled; then the application's Event_EnableMenuItems runs, then the
// frontmost window's, which enable and check the items they own. A disabled
// item cannot be chosen, by the menu or by its shortcut.
//
// Choices. A chosen item goes to the menu handler bound to its name on the
// frontmost window, then, unless that one returned true, to the
// application's; when neither took it, the item's Event_Action runs (it
// does nothing but for the quit item).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One item: a menu's title, an entry, a separator or a submenu (an item with
// items of its own).
class MenuItem {
 public:
  MenuItem() = default;
  virtual ~MenuItem() = default;
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  std::string Name;
  // The member's place in an indexed group of items sharing one name; -1
  // for an item of its own.
  int Index = -1;
  // See the menu updates above.
  bool AutoEnable = true;
  // "-" makes the item a separator.
  std::string Text;
  // "Cmd+" and a letter: Ctrl and that letter here. Empty: none.
  std::string KeyboardShortcut;
  bool Checked = false;
  bool Enabled = true;

  bool IsSeparator() const { return Text == "-"; }

  void Append(std::shared_ptr<MenuItem> item);
  int Count() const { return static_cast<int>(items_.size()); }
  // nullptr outside 0 to Count() - 1.
  std::shared_ptr<MenuItem> Item(int index) const;
  // The first item of that name (and index) among this one's items, theirs
  // and so on, in menu order; nullptr when there is none.
  std::shared_ptr<MenuItem> FindItem(const std::string& name) const;
  std::shared_ptr<MenuItem> FindItem(const std::string& name, int index) const;

  // What choosing the item does when no menu handler took it.
  virtual void Event_Action() {}

 private:
  std::vector<std::shared_ptr<MenuItem>> items_;
};

// The bar: its items are the menus' titles.
class MenuBar : public MenuItem {};

// The item of the application menu. There is none on this platform: the item
// stays in the menu the bar puts it in.
class AppleMenuItem : public MenuItem {};

// The application's quit command: choosing it quits the application
// (Application::Quit) unless a menu handler took the choice.
class QuitMenuItem : public MenuItem {
 public:
  void Event_Action() override;
};

// Menu handlers bound by item name; the application and each window keep
// theirs. A handler returns true when it handled the choice; for an indexed
// group it is given the index of the chosen item.
class MenuHandlers {
 public:
  void Add(const std::string& name, std::function<bool(int index)> handler);
  // false when no handler is bound to the item's name, or it declined.
  bool Handle(const MenuItem& item) const;

 private:
  std::map<std::string, std::function<bool(int)>> handlers_;
};
