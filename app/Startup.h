#pragma once
// The start-up sequence: each function is called once, in this order, by
// _Main through the platform's start-up.

// Runs the platform's start-up with _Startup, then the event loop until the
// program quits; returns the exit code.
int _Main();
// The file types, the application object, its menu handlers and the main
// window; 0.
int _Startup();
// The five file types.
void _InitFileTypes();
// The application object with its menu bar, registered: App() returns it
// from here on.
void _NewAppInstance();
// The application's menu handlers, bound by item name.
void _ApplicationAddMenuHandlers();
// The main window with its controls and its own menu handlers.
void _MakeDefaultView();
