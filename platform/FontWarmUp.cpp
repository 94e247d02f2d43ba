#include "platform/internal/FontWarmUp.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>

namespace {

struct WarmUp {
  pthread_t thread{};
  bool running = false;
  bool begun = false;
  // The process may end before any window has waited.
  ~WarmUp() { Finish(); }
  void Finish() {
    if (!running) return;
    pthread_join(thread, nullptr);
    running = false;
  }
};

WarmUp& TheWarmUp() {
  static WarmUp warmUp;
  return warmUp;
}

void* ReadFontConfiguration(void*) {
  // The configuration with the installed fonts, which fontconfig keeps for
  // the process.
  FcInit();
  return nullptr;
}

}  // namespace

void StartFontWarmUp() {
  WarmUp& warmUp = TheWarmUp();
  if (warmUp.begun) return;
  warmUp.begun = true;
  // Without a thread the toolkit reads the configuration itself, as usual.
  warmUp.running = pthread_create(&warmUp.thread, nullptr, ReadFontConfiguration, nullptr) == 0;
}

void FinishFontWarmUp() { TheWarmUp().Finish(); }
