#pragma once
// Timers that run a test's actions from the event loop.
#include <functional>
#include <utility>

#include "platform/Application.h"
#include "platform/Timer.h"

// Calls the action when it fires, once; or, repeating, every time until the
// action says it is done.
class OnceTimer : public Timer {
 public:
  OnceTimer(int ms, std::function<bool()> action, bool repeat = false) : action_(std::move(action)) {
    SetPeriod(ms);
    SetMode(repeat ? ModeMultiple : ModeSingle);
  }
  void Event_Action() override {
    if (action_ && action_()) SetMode(ModeOff);
  }

 private:
  std::function<bool()> action_;
};

// Runs an action once from the event loop, after the window system has had
// a moment to show what is open, and ends the loop: for tests that need an
// open window painted for real.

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
