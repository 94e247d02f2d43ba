/*
 * Runs timers with periods of a few milliseconds in a real event loop and counts their firings.
 * Spin gives the loop a stretch of time, and nothing fires between such calls. Since timing
 * varies, repeated firing is checked with lower bounds, and exact counts are kept for timers that
 * must stop.
 */
#include <gtest/gtest.h>

#include "platform/Timer.h"
#include "tests/platform/LoopSupport.h"

namespace {

class CountingTimer : public Timer {
 public:
  void Event_Action() override {
    // Counted before the action runs, so the restart test sees 1 in the first action and restarts,
    // then 2 and stops.
    ++fired;
    if (onAction) onAction();
  }
  int fired = 0;
  std::function<void()> onAction;
};

TEST(Timer, StartsOffAndDoesNotFireUntilAModeIsSet) {
  CountingTimer t;
  t.SetPeriod(5);
  EXPECT_EQ(t.Mode(), Timer::ModeOff);
  Spin(50);
  EXPECT_EQ(t.fired, 0);
}

TEST(Timer, MultipleKeepsFiringUntilSwitchedOff) {
  CountingTimer t;
  t.SetPeriod(5);
  t.SetMode(Timer::ModeMultiple);
  Spin(150);
  EXPECT_GE(t.fired, 2);
  EXPECT_EQ(t.Mode(), Timer::ModeMultiple);

  t.SetMode(Timer::ModeOff);
  const int before = t.fired;
  Spin(50);
  EXPECT_EQ(t.fired, before);
}

TEST(Timer, SingleFiresOnceThenIsOff) {
  CountingTimer t;
  int modeInHandler = -1;
  t.onAction = [&] { modeInHandler = t.Mode(); };
  t.SetPeriod(5);
  t.SetMode(Timer::ModeSingle);
  Spin(100);
  EXPECT_EQ(t.fired, 1);
  EXPECT_EQ(modeInHandler, Timer::ModeOff);
  EXPECT_EQ(t.Mode(), Timer::ModeOff);
}

TEST(Timer, ASingleTimerCanRestartItselfFromItsAction) {
  CountingTimer t;
  t.onAction = [&] {
    if (t.fired < 2) t.SetMode(Timer::ModeSingle);
  };
  t.SetPeriod(5);
  t.SetMode(Timer::ModeSingle);
  Spin(150);
  EXPECT_EQ(t.fired, 2);
}

TEST(Timer, ARunningTimerPicksUpANewPeriod) {
  CountingTimer t;
  // A minute is far beyond the 100 ms spent below, so a firing shows that the new period took
  // over.
  t.SetPeriod(60000);
  t.SetMode(Timer::ModeMultiple);
  t.SetPeriod(5);
  Spin(100);
  EXPECT_GE(t.fired, 1);
}

TEST(Timer, UnknownModesAreOff) {
  CountingTimer t;
  t.SetPeriod(5);
  t.SetMode(7);
  EXPECT_EQ(t.Mode(), Timer::ModeOff);
  Spin(30);
  EXPECT_EQ(t.fired, 0);
}

TEST(Timer, DestroyingARunningTimerStopsIt) {
  // Kept outside the block because the timer's own count goes with the timer.
  int fired = 0;
  {
    CountingTimer t;
    t.onAction = [&] { ++fired; };
    t.SetPeriod(5);
    t.SetMode(Timer::ModeMultiple);
  }
  Spin(30);
  EXPECT_EQ(fired, 0);
}

}  // namespace
