#include "app/Startup.h"

#include "components/Appl.h"
#include "platform/Application.h"

namespace {

// The application object of the game. Its events arrive with the main window.
class GameAppl final : public Appl {};

}  // namespace

int RunApplication(int argc, char** argv) {
  PlatformInit(argc, argv);
  GameAppl appl;
  Application::Register(&appl);
  // No window opens yet, so there is nothing to wait for: the run ends here.
  Application::Register(nullptr);
  return 0;
}
