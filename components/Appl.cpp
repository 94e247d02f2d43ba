/*
 * Constructs the application object's base and finds the registered object again.
 */
#include "components/Appl.h"

#include "components/ApplPreferences.h"
#include "components/SoundPlayer.h"
#include "platform/FolderItem.h"

// Virtual dispatch stops at Appl here: a derived class's override does not run.
Appl::Appl() { Constructor(); }

Appl::~Appl() = default;

Appl* App() { return dynamic_cast<Appl*>(Application::Current()); }
