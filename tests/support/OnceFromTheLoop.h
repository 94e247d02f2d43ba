#pragma once
// Runs an action once from the event loop, after the window system has had
// a moment to show what is open, and ends the loop: for tests that need an
// open window painted for real.
#include <functional>
#include <utility>

#include "platform/Application.h"
#include "platform/Timer.h"

class OnceFromTheLoop : public Timer {
 public:
  OnceFromTheLoop(Application& app, std::function<void()> action) : app_(app), action_(std::move(action)) {
    SetPeriod(100);
    SetMode(ModeSingle);
  }
  void Event_Action() override {
    action_();
    app_.Quit();
  }

 private:
  Application& app_;
  std::function<void()> action_;
};
