#pragma once
#include <memory>

class FolderItem;
class MouseCursor;
class ResourceFork;

// Starts the platform (the GUI toolkit) once per process, before anything
// draws, opens a window or plays. Safe to call more than once.
void PlatformInit(int& argc, char** argv);

// The base of the application object. One object is registered for the run.
class Application {
 public:
  Application();
  virtual ~Application();

  virtual void Event_Open() {}
  virtual void Event_Close() {}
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

  // Makes this the application object; nullptr unregisters.
  static void Register(Application* app);
  static Application* Current();

  // Runs the event loop until the application quits, then raises
  // Event_Close; returns the exit code.
  int Run();
  // Closes every window (each may refuse through Event_CancelClose(true),
  // which cancels the quit), then ends the event loop.
  void Quit();

 private:
  std::shared_ptr<class MouseCursor> cursor_;
  std::shared_ptr<class ResourceFork> fork_;
};
