#pragma once
#include <memory>

// A timer raising Event_Action on the event loop. Precise: it does not
// drift like a coarse timer.
class Timer {
 public:
  static constexpr int ModeOff = 0;
  static constexpr int ModeSingle = 1;
  static constexpr int ModeMultiple = 2;

  Timer();
  virtual ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Milliseconds between firings; a running timer picks up a new period.
  int Period() const { return period_; }
  void SetPeriod(int ms);
  // 0 off, 1 single (fires once, then off), 2 multiple.
  int Mode() const { return mode_; }
  void SetMode(int mode);

  virtual void Event_Action() {}

  struct Impl;

 private:
  void apply();
  int period_ = 1000;
  int mode_ = ModeOff;
  std::unique_ptr<Impl> impl_;
};
