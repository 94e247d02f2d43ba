#pragma once
// The start-up sequence: starts the platform, makes and registers the
// application object and runs the event loop.
int RunApplication(int argc, char** argv);
