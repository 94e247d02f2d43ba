#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Menu.h"

class FolderItem;
class MouseCursor;
class ResourceFork;

// Starts the platform (the GUI toolkit) once per process, before anything
// draws, opens a window or plays. Safe to call more than once. The
// arguments after the program's name are the documents that Run hands to
// the application.
void PlatformInit(int& argc, char** argv);

// The program's start-up and run: calls startup, which makes and registers
// the application object and its first windows (their opening waits, see
// Window.h), then runs the registered application (Run) and returns its exit
// code. A non-zero result of startup ends it there, with that code.
int PlatformMain(const std::function<int()>& startup);

// The base of the application object. One object is registered for the run.
class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  virtual void Event_Open() {}
  virtual void Event_Close() {}
  // A document handed to the application: named on the command line, or
  // dropped on a document window. Never before Event_Open has run.
  virtual void Event_OpenDocument(const std::shared_ptr<FolderItem>& item) { (void)item; }
  virtual void Event_EnableMenuItems() {}

  // Quit when the last window has closed.
  bool AutoQuit = false;
  // The wait cursor shown automatically while the program is busy.
  bool AutoWaitCursor = true;

  // The application-wide cursor, shown over every window while set;
  // nullptr restores the normal cursor.
  const std::shared_ptr<class MouseCursor>& MouseCursor() const { return cursor_; }
  void SetMouseCursor(std::shared_ptr<class MouseCursor> cursor);

  std::shared_ptr<class ResourceFork> ResourceFork();

  // The application's menu bar, which every document window shows unless
  // it has one of its own.
  const std::shared_ptr<class MenuBar>& MenuBar() const { return menuBar_; }
  void SetMenuBar(std::shared_ptr<class MenuBar> bar);
  // Menu handlers of the application (see Menu.h): they take what the
  // frontmost window's left. The second form is given the index of the
  // chosen item of an indexed group.
  void AddMenuHandler(const std::string& name, std::function<bool()> handler);
  void AddMenuHandler(const std::string& name, std::function<bool(int index)> handler);

  // Makes this the application object; nullptr unregisters.
  static void Register(Application* app);
  static Application* Current();

  // The run: Event_Open; then the Open events of the windows that waited
  // for it; then the documents named on the command line (Event_OpenDocument);
  // then the event loop until the application quits; then, however the loop
  // ended, Event_Close. Returns the exit code.
  int Run();
  // Asks every open window Event_CancelClose(true) (a refusal cancels the
  // quit), closes them all (their Event_Close), then ends the run.
  void Quit();

 private:
  friend void ChooseMenuItem(const std::shared_ptr<MenuItem>& item);
  std::shared_ptr<class MenuBar> menuBar_;
  MenuHandlers menuHandlers_;
  std::shared_ptr<class MouseCursor> cursor_;
  std::shared_ptr<class ResourceFork> fork_;
};
