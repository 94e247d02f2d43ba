/*
 * Builds the application's one menu bar and finds items in it. The constructor runs Untitled1 to
 * Untitled4, and their order is the order of the menus: File, Edit, Game, help. Each appends a
 * title item and then hangs the entries under it, finding the title again by name. No actions are
 * bound here: windows and the application object refer to the items by the names in MenuItemName.
 * Menu() owns the bar, while the two lookups at the end search the bar of the current application.
 */
#include "app/Menu.h"

#include <string>

#include "platform/Application.h"

namespace {
// An item as the build gives it: name, AutoEnable, text and shortcut, in
// this order.
template <class Item = MenuItem>
std::shared_ptr<MenuItem> Make(const std::string& name, bool autoEnable, const std::string& text,
                               const std::string& shortcut = std::string()) {
  // Made as the class asked for but returned as a plain MenuItem pointer. The object keeps its
  // real class, which is what lets MainWindow::AppleAbout and FileQuit cast it back.
  auto item = std::make_shared<Item>();
  item->Name = name;
  item->AutoEnable = autoEnable;
  item->Text = text;
  item->KeyboardShortcut = shortcut;
  return item;
}

// A separator ("-"): always AutoEnable, never a shortcut.
std::shared_ptr<MenuItem> Separator(const std::string& name) { return Make(name, true, "-"); }

// A menu's title item, appended to the bar.
void AddTitle(MenuBar& bar, const std::string& name, const std::string& text) {
  bar.Append(Make(name, true, text));
}

// An item of a menu, appended to its title item found by name in the bar.
void AddTo(MenuBar& bar, const std::string& title, std::shared_ptr<MenuItem> item) {
  // An entry whose title is not found is dropped without a word, so AddTitle has to run before the
  // AddTo calls for that menu.
  if (auto menu = bar.FindItem(title)) menu->Append(std::move(item));
}
}  // namespace

Menu::Menu() { Constructor(); }

void Menu::Constructor() {
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled4();
}

void Menu::Untitled1() {
  AddTitle(*this, MenuItemName::UntitledMenu6, "ファイル");
  // AutoEnable is false, so the item stays disabled until a window turns it on during a menu
  // update, as HelpWindow does. Its title is UntitledMenu6: the numbers in these names do not
  // follow the order on screen.
  AddTo(*this, MenuItemName::UntitledMenu6, Make(MenuItemName::FileClose, false, "閉じる", "Cmd+W"));
  AddTo(*this, MenuItemName::UntitledMenu6, Separator(MenuItemName::UntitledMenu7));
  AddTo(*this, MenuItemName::UntitledMenu6,
        Make<QuitMenuItem>(MenuItemName::FileQuit, true, "終了", "Cmd+Q"));
}

void Menu::Untitled2() {
  AddTitle(*this, MenuItemName::UntitledMenu4, "編集");
  AddTo(*this, MenuItemName::UntitledMenu4, Make(MenuItemName::EditUndo, false, "取り消し", "Cmd+Z"));
  AddTo(*this, MenuItemName::UntitledMenu4, Separator(MenuItemName::UntitledMenu5));
  AddTo(*this, MenuItemName::UntitledMenu4, Make(MenuItemName::EditCut, false, "カット", "Cmd+X"));
  AddTo(*this, MenuItemName::UntitledMenu4, Make(MenuItemName::EditCopy, false, "コピー", "Cmd+C"));
  AddTo(*this, MenuItemName::UntitledMenu4, Make(MenuItemName::EditPaste, false, "ペースト", "Cmd+V"));
  AddTo(*this, MenuItemName::UntitledMenu4, Make(MenuItemName::EditClear, false, "消去"));
}

void Menu::Untitled3() {
  AddTitle(*this, MenuItemName::UntitledMenu1, "ゲーム");
  // This item and the three other commands made with false below are enabled by
  // MainWindow::Event_EnableMenuItems while the board is ready.
  AddTo(*this, MenuItemName::UntitledMenu1, Make(MenuItemName::GameMenuStart, false, "開始", "Cmd+T"));
  AddTo(*this, MenuItemName::UntitledMenu1, Separator(MenuItemName::UntitledMenu3));
  AddTo(*this, MenuItemName::UntitledMenu1, Make(MenuItemName::GameMenuTestLevel, false, "先読み判定"));
  AddTo(*this, MenuItemName::UntitledMenu1, Make(MenuItemName::GameMenuCustom, false, "背景..."));
  AddTo(*this, MenuItemName::UntitledMenu1, Separator(MenuItemName::UntitledSeparator));
  AddTo(*this, MenuItemName::UntitledMenu1, Make(MenuItemName::GameMenuPicture, false, "画像変換..."));
  AddTo(*this, MenuItemName::UntitledMenu1, Separator(MenuItemName::UntitledMenu2));
  // Has to be appended before the loop below, which looks it up as the parent of the volume steps.
  AddTo(*this, MenuItemName::UntitledMenu1, Make(MenuItemName::GameMenuSound, true, "効果音"));
  // The volume steps, loudest first: 9 - n squares (U+25A0) for step n,
  // then the mute item. They share one name and differ by their index.
  for (int index = 0; index <= 9; ++index) {
    std::string squares;
    // Step 0 gets nine squares and step 8 gets one. Step 9 would get none and leave the item
    // blank, so it takes the mute text.
    for (int square = 0; square < 9 - index; ++square) squares += "■";
    auto item = Make(MenuItemName::GameMenuSoundVol, false, index == 9 ? std::string("消音") : squares);
    // The index is the volume step itself: GameAppl compares it with the player's volume to place
    // the check mark and passes it to SetVolume when the item is chosen.
    item->Index = index;
    // Goes down two levels, from the Game title to its sound item, and leaves the step out if
    // either is missing.
    if (auto game = FindItem(MenuItemName::UntitledMenu1)) {
      if (auto sound = game->FindItem(MenuItemName::GameMenuSound)) sound->Append(item);
    }
  }
}

void Menu::Untitled4() {
  AddTitle(*this, MenuItemName::UntitledMenu0, "help");
  AddTo(*this, MenuItemName::UntitledMenu0,
        Make<AppleMenuItem>(MenuItemName::AppleAbout, true, "ぴよぷくについて..."));
  AddTo(*this, MenuItemName::UntitledMenu0, Make(MenuItemName::HelpApp, true, "ぴよぷくの説明..."));
}

// Builds the bar at the first call and returns that same one afterwards, so a change to an item's
// Checked or Enabled is seen by every holder.
std::shared_ptr<class Menu> Menu() {
  // Released when the program ends.
  static std::shared_ptr<class Menu> bar = std::make_shared<class Menu>();
  return bar;
}

// Asks the current application for its bar and does not call Menu(), so a lookup never builds one.
// The result is null before there is an application or a bar, and callers have to test for that.
std::shared_ptr<MenuItem> FileClose() {
  Application* app = Application::Current();
  if (app == nullptr || app->MenuBar() == nullptr) return nullptr;
  return app->MenuBar()->FindItem(MenuItemName::FileClose);
}

// Works as FileClose does, with the index to pick one of the ten items that share the name.
std::shared_ptr<MenuItem> GameMenuSoundVol(int index) {
  Application* app = Application::Current();
  if (app == nullptr || app->MenuBar() == nullptr) return nullptr;
  return app->MenuBar()->FindItem(MenuItemName::GameMenuSoundVol, index);
}
