#include "app/Menu.h"

#include <string>

#include "platform/Application.h"

namespace {
// An item as the build gives it: name, AutoEnable, text and shortcut, in
// this order.
template <class Item = MenuItem>
std::shared_ptr<MenuItem> Make(const std::string& name, bool autoEnable, const std::string& text,
                               const std::string& shortcut = std::string()) {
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
  AddTitle(*this, "UntitledMenu6", "ファイル");
  AddTo(*this, "UntitledMenu6", Make("FileClose", false, "閉じる", "Cmd+W"));
  AddTo(*this, "UntitledMenu6", Separator("UntitledMenu7"));
  AddTo(*this, "UntitledMenu6", Make<QuitMenuItem>("FileQuit", true, "終了", "Cmd+Q"));
}

void Menu::Untitled2() {
  AddTitle(*this, "UntitledMenu4", "編集");
  AddTo(*this, "UntitledMenu4", Make("EditUndo", false, "取り消し", "Cmd+Z"));
  AddTo(*this, "UntitledMenu4", Separator("UntitledMenu5"));
  AddTo(*this, "UntitledMenu4", Make("EditCut", false, "カット", "Cmd+X"));
  AddTo(*this, "UntitledMenu4", Make("EditCopy", false, "コピー", "Cmd+C"));
  AddTo(*this, "UntitledMenu4", Make("EditPaste", false, "ペースト", "Cmd+V"));
  AddTo(*this, "UntitledMenu4", Make("EditClear", false, "消去"));
}

void Menu::Untitled3() {
  AddTitle(*this, "UntitledMenu1", "ゲーム");
  AddTo(*this, "UntitledMenu1", Make("GameMenuStart", false, "開始", "Cmd+T"));
  AddTo(*this, "UntitledMenu1", Separator("UntitledMenu3"));
  AddTo(*this, "UntitledMenu1", Make("GameMenuTestLevel", false, "先読み判定"));
  AddTo(*this, "UntitledMenu1", Make("GameMenuCustom", false, "背景..."));
  AddTo(*this, "UntitledMenu1", Separator("UntitledSeparator"));
  AddTo(*this, "UntitledMenu1", Make("GameMenuPicture", false, "画像変換..."));
  AddTo(*this, "UntitledMenu1", Separator("UntitledMenu2"));
  AddTo(*this, "UntitledMenu1", Make("GameMenuSound", true, "効果音"));
  // The volume steps, loudest first: 9 - n squares (U+25A0) for step n,
  // then the mute item. They share one name and differ by their index.
  for (int index = 0; index <= 9; ++index) {
    std::string squares;
    for (int square = 0; square < 9 - index; ++square) squares += "■";
    auto item = Make("GameMenuSoundVol", false, index == 9 ? std::string("消音") : squares);
    item->Index = index;
    if (auto game = FindItem("UntitledMenu1")) {
      if (auto sound = game->FindItem("GameMenuSound")) sound->Append(item);
    }
  }
}

void Menu::Untitled4() {
  AddTitle(*this, "UntitledMenu0", "help");
  AddTo(*this, "UntitledMenu0", Make<AppleMenuItem>("AppleAbout", true, "ぴよぷくについて..."));
  AddTo(*this, "UntitledMenu0", Make("HelpApp", true, "ぴよぷくの説明..."));
}

std::shared_ptr<class Menu> Menu() {
  // Released when the program ends.
  static std::shared_ptr<class Menu> bar = std::make_shared<class Menu>();
  return bar;
}

std::shared_ptr<MenuItem> FileClose() {
  Application* app = Application::Current();
  if (app == nullptr || app->MenuBar() == nullptr) return nullptr;
  return app->MenuBar()->FindItem("FileClose");
}

std::shared_ptr<MenuItem> GameMenuSoundVol(int index) {
  Application* app = Application::Current();
  if (app == nullptr || app->MenuBar() == nullptr) return nullptr;
  return app->MenuBar()->FindItem("GameMenuSoundVol", index);
}
