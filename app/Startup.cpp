#include "app/Startup.h"

#include <memory>

#include "app/FileTypes.h"
#include "app/GameAppl.h"
#include "app/MainWindow.h"
#include "app/Menu.h"
#include "platform/Application.h"

namespace {
// The one application object of the run.
std::unique_ptr<GameAppl>& TheAppl() {
  static std::unique_ptr<GameAppl> appl;
  return appl;
}
}  // namespace

int _Main() { return PlatformMain(_Startup); }

int _Startup() {
  _InitFileTypes();
  _NewAppInstance();
  _ApplicationAddMenuHandlers();
  _MakeDefaultView();
  return 0;
}

void _InitFileTypes() { FileTypes::_Initialize(); }

void _NewAppInstance() {
  // Appl's constructor runs its Constructor.
  auto appl = std::make_unique<GameAppl>();
  appl->SetMenuBar(Menu());
  Application::Register(appl.get());
  // An object of an earlier run in this process goes only now that the new
  // one is registered.
  TheAppl() = std::move(appl);
}

void _ApplicationAddMenuHandlers() {
  Appl* app = App();
  if (app == nullptr) return;
  app->AddMenuHandler(MenuItemName::AppleAbout, [app] { return app->_AppleAbout_Action(); });
  app->AddMenuHandler(MenuItemName::HelpApp, [app] { return app->_HelpApp_Action(); });
  app->AddMenuHandler(MenuItemName::GameMenuSoundVol,
                      [app](int index) { return app->_GameMenuSoundVol_Action(index); });
}

void _MakeDefaultView() { MainWindow(); }
