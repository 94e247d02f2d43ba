#include "app/GameAppl.h"

#include <string>

#include "app/AboutWindow.h"
#include "app/HelpWindow.h"
#include "app/MainWindow.h"
#include "app/Menu.h"
#include "components/ApplPreferences.h"
#include "components/Resources.h"
#include "components/SoundPlayer.h"
#include "game/GameField.h"
#include "platform/FolderItem.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/Picture.h"

namespace {

// The settings file's name and the program's creator code.
constexpr const char* SettingsFileName = "ぴよぷくの設定";
constexpr const char* CreatorCode = "Mupo";
// Tenths of a second of silence after which the keep-alive sound plays.
constexpr int KeepAliveTenths = 10;

// The automatic wait cursor is off for the life of the scope, and back on
// however the scope is left.
class WaitCursorOff {
 public:
  explicit WaitCursorOff(Application& app) : app_(app) { app_.AutoWaitCursor = false; }
  ~WaitCursorOff() { app_.AutoWaitCursor = true; }
  WaitCursorOff(const WaitCursorOff&) = delete;
  WaitCursorOff& operator=(const WaitCursorOff&) = delete;

 private:
  Application& app_;
};

}  // namespace

void GameAppl::Event_Open() {
  WaitCursorOff busy(*this);
  ItsPrefs = std::make_shared<ApplPreferences>(SettingsFileName, CreatorCode);
  ItsPrefs->Restore();
  ItsSoundPlayer = std::make_shared<SoundPlayer>();
  ItsPrefs->DefaultData(SettingsDefaultsAtOpen);
  ItsSoundPlayer->RestoreData(ItsPrefs->GetPartData(SettingsPosition::Volume, 1));
  ItsSoundPlayer->SetSacrifice(SilenceSnd(), KeepAliveTenths);
  ItsRequestedFile = nullptr;
  AutoQuit = true;
}

void GameAppl::Event_Close() {
  // A close that comes before the Open finds no store, and nothing to keep.
  if (ItsPrefs) ItsPrefs->Save();
}

void GameAppl::Event_OpenDocument(const std::shared_ptr<FolderItem>& item) {
  std::shared_ptr<GameField> board = ::MainWindow()->TheGameField();
  // During a game, a pending start or a result the document is ignored.
  if (!board || !(board->IsGameReady() || board->IsGameInitial())) return;
  if (!item || !item->Exists() || item->Directory()) return;
  // Only to see that it is a picture; it is opened again at the next game start.
  if (!Picture::Open(item)) return;
  ItsRequestedFile = item;
  MsgBox("一時的に“" + item->Name() + "”を背景として使用します。");
}

void GameAppl::Event_EnableMenuItems() {
  // An update before the Open has no player to ask: the items stay as the
  // update left them, disabled.
  if (!ItsSoundPlayer) return;
  const int current = ItsSoundPlayer->RefVolume();
  for (int index = 0; index <= 9; ++index) {
    std::shared_ptr<MenuItem> item = GameMenuSoundVol(index);
    if (!item) continue;
    item->Checked = index == current;
    if (index != current) item->Enabled = true;
  }
}

bool GameAppl::_AppleAbout_Action() {
  AboutWindow()->ShowModal();
  return true;
}

bool GameAppl::_HelpApp_Action() {
  // Modeless; the accessor gives the open Help window, so there is one.
  HelpWindow()->Show();
  return true;
}

bool GameAppl::_GameMenuSoundVol_Action(int index) {
  if (!ItsSoundPlayer) return true;
  ItsSoundPlayer->SetVolume(index);
  ItsSoundPlayer->Play(SoundVolSnd());
  if (ItsPrefs) ItsPrefs->SetPartData(ItsSoundPlayer->SaveData(), SettingsPosition::Volume);
  return true;
}
