#include "platform/Application.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

#include "platform/MouseCursor.h"
#include "platform/internal/MouseCursorImpl.h"
#include "platform/internal/WidgetImpl.h"

namespace {
// QApplication keeps references to argc/argv for its whole life, so the
// fallback arguments must outlive it.
int fallbackArgc = 1;
char fallbackName[] = "piyopuku";
char* fallbackArgv[] = {fallbackName, nullptr};
// The caller's argc may be a local copy that dies before the application.
int savedArgc = 0;

Application* currentApp = nullptr;
}  // namespace

void PlatformInit(int& argc, char** argv) {
  if (QCoreApplication::instance() != nullptr) return;
  if (argc <= 0 || argv == nullptr) {
    new QApplication(fallbackArgc, fallbackArgv);
  } else {
    savedArgc = argc;
    new QApplication(savedArgc, argv);
  }
  // Windows are closed by the game itself; AutoQuit decides when to stop.
  QApplication::setQuitOnLastWindowClosed(false);
}

Application::Application() = default;

Application::~Application() {
  if (cursor_ && qApp != nullptr) QGuiApplication::restoreOverrideCursor();
  if (currentApp == this) currentApp = nullptr;
}

void Application::SetMouseCursor(std::shared_ptr<class MouseCursor> cursor) {
  if (cursor == cursor_) return;
  if (qApp != nullptr) {
    // Exactly one override while a cursor is set: replace it rather than
    // pushing another one onto Qt's stack.
    if (cursor && cursor_) {
      QGuiApplication::changeOverrideCursor(ToQCursor(*cursor));
    } else if (cursor) {
      QGuiApplication::setOverrideCursor(ToQCursor(*cursor));
    } else {
      QGuiApplication::restoreOverrideCursor();
    }
  }
  cursor_ = std::move(cursor);
}

std::shared_ptr<ResourceFork> Application::ResourceFork() {
  if (!fork_) fork_ = std::make_shared<class ResourceFork>();
  return fork_;
}

void Application::Register(Application* app) { currentApp = app; }

Application* Application::Current() { return currentApp; }

int Application::Run() {
  if (qApp == nullptr) return 1;
  // Window counts the open windows itself and quits when the last one closes
  // under AutoQuit; Qt's own rule would also count its message boxes.
  QApplication::setQuitOnLastWindowClosed(false);
  const int code = QApplication::exec();
  // However the run ended, the application hears of it before the process
  // ends: this is where it keeps what it must.
  Event_Close();
  return code;
}

void Application::Quit() {
  // Every open window may still refuse; otherwise they all close first.
  if (!CloseAllWindows(true)) return;
  if (qApp != nullptr) QCoreApplication::quit();
}
