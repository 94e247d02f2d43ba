/*
 * Prepares the platform first, then hands over to the start-up sequence.
 */
#include "app/Startup.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
  PlatformInit(argc, argv);
  return _Main();
}
