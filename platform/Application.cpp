#include "platform/Application.h"

#include <QApplication>
#include <QCursor>
#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <optional>
#include <string>
#include <vector>

#include "platform/FolderItem.h"
#include "platform/MouseCursor.h"
#include "platform/internal/ApplicationImpl.h"
#include "platform/internal/FontWarmUp.h"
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

// The documents named on the command line.
std::vector<std::string> launchDocuments;
// Documents handed over while the application could not take them yet.
std::vector<std::shared_ptr<FolderItem>> waitingDocuments;

// The start-up function runs, or the application's Open: windows and
// documents wait.
bool startingUp = false;
bool openingApplication = false;
// Run's event loop is running; a quit was asked for in this run.
bool inLoop = false;
bool quitAsked = false;

// Qt's own texts: those of its standard dialogs and of the text fields' menus.
QTranslator* qtTranslator = nullptr;
// Where they are read from in place of Qt's translations folder (a test seam).
std::optional<std::string> qtTranslationsFolder;

// Qt's texts in Japanese, like the rest of the program; where the translation
// is missing they stay in English. Loading maps the file, no more.
void LoadQtTranslation() {
  if (qApp == nullptr) return;
  if (qtTranslator == nullptr) {
    qtTranslator = new QTranslator(qApp);
  } else {
    QCoreApplication::removeTranslator(qtTranslator);
  }
  const QString folder = qtTranslationsFolder ? QString::fromStdString(*qtTranslationsFolder)
                                              : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (qtTranslator->load(QStringLiteral("qtbase_ja"), folder)) {
    QCoreApplication::installTranslator(qtTranslator);
  }
}
}  // namespace

void PlatformInit(int& argc, char** argv) {
  if (QCoreApplication::instance() != nullptr) return;
  StartFontWarmUp();
  if (argc <= 0 || argv == nullptr) {
    new QApplication(fallbackArgc, fallbackArgv);
  } else {
    savedArgc = argc;
    new QApplication(savedArgc, argv);
  }
  // Window counts the open windows itself and ends the run when the last one
  // closes under AutoQuit; Qt's own rule would also count its message boxes.
  QApplication::setQuitOnLastWindowClosed(false);
  // What Qt writes for the player itself, its dialogs' texts and the dates
  // and sizes of their file lists, reads as Japanese too.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  LoadQtTranslation();
  // The menus, message boxes and file dialogs speak Japanese too: in the
  // platform's Japanese font, as the controls' "System", their text needs
  // no search for the glyphs a Latin font lacks.
  QFont font = QApplication::font();
  font.setFamily(FontFamily("System"));
  QApplication::setFont(font);
  // Qt has taken its own options out of argv by now. File names are bytes:
  // Qt's decoded arguments would turn those that are not UTF-8 into other
  // names, so the documents are what is left of argv, as given.
  for (int i = 1; argv != nullptr && i < savedArgc && argv[i] != nullptr; ++i) {
    launchDocuments.emplace_back(argv[i]);
  }
}

void SetQtTranslationsFolder(std::optional<std::string> folder) {
  qtTranslationsFolder = std::move(folder);
  LoadQtTranslation();
}

// Not Qt's application display name: Qt would add it to every window's title.
const char* ApplicationDisplayName() { return "ぴよぷく"; }

int PlatformMain(const std::function<int()>& startup) {
  startingUp = true;
  const int result = startup ? startup() : 0;
  startingUp = false;
  if (result != 0) return result;
  Application* app = Application::Current();
  return app != nullptr ? app->Run() : 0;
}

bool WindowOpensWait() { return startingUp || openingApplication; }

void EndRun() {
  quitAsked = true;
  // exit, not quit: it ends the loops without sending the windows close
  // events, which the windows have had already.
  if (inLoop) QCoreApplication::exit(0);
}

void DeliverDocument(const std::shared_ptr<FolderItem>& item) {
  if (item == nullptr) return;
  if (WindowOpensWait()) {
    waitingDocuments.push_back(item);
    return;
  }
  if (Application* app = Application::Current()) app->Event_OpenDocument(item);
}

void SetLaunchDocuments(std::vector<std::string> paths) { launchDocuments = std::move(paths); }
const std::vector<std::string>& LaunchDocuments() { return launchDocuments; }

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

void Application::SetMenuBar(std::shared_ptr<class MenuBar> bar) {
  menuBar_ = std::move(bar);
  RefreshMenuBars();
}

void Application::AddMenuHandler(const std::string& name, std::function<bool()> handler) {
  menuHandlers_.Add(name, [handler = std::move(handler)](int) { return handler && handler(); });
}

void Application::AddMenuHandler(const std::string& name, std::function<bool(int)> handler) {
  menuHandlers_.Add(name, std::move(handler));
}

void Application::Register(Application* app) {
  currentApp = app;
  RefreshMenuBars();
}

Application* Application::Current() { return currentApp; }

int Application::Run() {
  if (qApp == nullptr) return 1;
  quitAsked = false;

  openingApplication = true;
  Event_Open();
  openingApplication = false;
  OpenPendingWindows();
  // The application's Open has set up what a document needs.
  for (const std::string& path : launchDocuments) DeliverDocument(FolderItem::FromPath(path));
  std::vector<std::shared_ptr<FolderItem>> waiting;
  waiting.swap(waitingDocuments);
  for (const auto& item : waiting) DeliverDocument(item);

  int code = 0;
  if (!quitAsked) {
    inLoop = true;
    code = QApplication::exec();
    inLoop = false;
  }
  // However the run ended, the application hears of it before the process
  // ends: this is where it keeps what it must.
  Event_Close();
  return code;
}

void Application::Quit() {
  // Every open window may still refuse; otherwise they all close first.
  if (!CloseAllWindows(true)) return;
  EndRun();
}
