#pragma once
// Internal to platform/: what windows and menus need of the application's
// run.
#include <memory>

class FolderItem;

// Whether a window opened now waits for Application::Run (see Window.h).
bool WindowOpensWait();
// Ends the event loop of Application::Run, also when asked before the loop
// has started.
void EndRun();
// A document handed to the running application (dropped on a window): it
// reaches Event_OpenDocument, after the application's Open.
void DeliverDocument(const std::shared_ptr<FolderItem>& item);
#include <optional>
#include <string>
#include <vector>

// Qt's own texts are read from the translation in folder (a test seam);
// nullopt: from Qt's translations folder, as normally.
void SetQtTranslationsFolder(std::optional<std::string> folder);

// The program's name as the player reads it, for the windows that have no
// title of their own (the message box).
const char* ApplicationDisplayName();

// The documents Run hands over as named on the command line (a test seam
// replaces them).
void SetLaunchDocuments(std::vector<std::string> paths);
const std::vector<std::string>& LaunchDocuments();
