#include "components/PeriodicTimer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/Utilities.h"
#include "platform/TestSeams.h"

namespace {

struct TestTimer : PeriodicTimer {
  using PeriodicTimer::ActionCounter;
  using PeriodicTimer::ForceSyncFlag;
  using PeriodicTimer::ItsInterval;
  using PeriodicTimer::ItsLoadRate;
  using PeriodicTimer::ItsLoadStatus;
  using PeriodicTimer::ItsPeriod;
  using PeriodicTimer::LastTime;
  using PeriodicTimer::LowLoadMode;
};

constexpr double T0 = 5'000'000;

// The timer driven by hand: a clock set per firing, and a handler that
// records the rates it is given and can take time or call back.
class PeriodicTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    timer.PeriodicAction.Bind([this](int32_t rate) {
      rates.push_back(rate);
      clock += handlerTime;
      if (inHandler) inHandler();
    });
    timer.Setup(20, 100);
    clock = T0;
    timer.TimerStart();
  }
  void TearDown() override { timer.TimerStop(); }

  // One firing at t0 + offset; returns the rates raised by it.
  std::vector<int32_t> FireAt(double offset) {
    clock = T0 + offset;
    rates.clear();
    timer.Event_Action();
    return rates;
  }
  // The offset from t0 of the schedule.
  double Last() const { return timer.LastTime - T0; }

  using Rates = std::vector<int32_t>;
  double clock = 0;
  ScopedMicrosecondsSource clockSource_{[this] { return clock; }};
  double handlerTime = 0;
  std::function<void()> inHandler;
  Rates rates;
  int stops = 0;
  TestTimer timer;
};

TEST_F(PeriodicTimerTest, ActionsFollowAFixedGridOfDueTimes) {
  for (double offset : {20'100.0, 40'200.0, 60'200.0, 80'300.0}) {
    EXPECT_EQ(FireAt(offset), Rates{}) << offset;
    EXPECT_EQ(Last(), 0);
  }
  EXPECT_EQ(timer.ActionCounter, 4);

  EXPECT_EQ(FireAt(100'300), Rates{0});  // a new timer reports 0
  EXPECT_EQ(Last(), 100'000);            // the due time, not the reading
  EXPECT_EQ(timer.ActionCounter, 0);

  for (double offset : {120'400.0, 140'400.0, 160'500.0, 180'500.0}) EXPECT_EQ(FireAt(offset), Rates{});
  handlerTime = 4'700;
  EXPECT_EQ(FireAt(200'400), Rates{0});
  EXPECT_EQ(Last(), 200'000);
  EXPECT_EQ(timer.ItsLoadRate, 4);  // Floor(4,700 / 10 / 100)
  EXPECT_FALSE(timer.ItsLoadStatus);

  handlerTime = 0;
  EXPECT_EQ(FireAt(300'200), Rates{4});  // the rate of the action before
  EXPECT_EQ(timer.ItsLoadRate, 0);
}

TEST_F(PeriodicTimerTest, AReadingExactlyAtTheDueTimeIsNotLateEnough) {
  EXPECT_EQ(FireAt(100'000), Rates{});
  EXPECT_EQ(timer.ActionCounter, 1);
  EXPECT_EQ(FireAt(100'001), Rates{0});
  EXPECT_EQ(Last(), 100'000);
}

TEST_F(PeriodicTimerTest, MissedActionsFollowOnePerFiring) {
  FireAt(100'300);
  FireAt(200'400);
  ASSERT_EQ(Last(), 200'000);

  // The event loop was held until 560,000.
  for (double offset : {560'000.0, 580'000.0, 600'000.0, 620'000.0}) {
    EXPECT_EQ(FireAt(offset).size(), 1u) << offset;
  }
  EXPECT_EQ(Last(), 600'000);
  EXPECT_EQ(FireAt(640'000), Rates{});
  EXPECT_EQ(FireAt(700'100).size(), 1u);
  EXPECT_EQ(Last(), 700'000);
}

TEST_F(PeriodicTimerTest, ALongActionInsideFiveIntervalsIsCaughtUpWithItsPositiveRate) {
  handlerTime = 250'000;
  EXPECT_EQ(FireAt(100'300), Rates{0});
  EXPECT_EQ(timer.ItsLoadRate, 250);
  EXPECT_FALSE(timer.ItsLoadStatus);
  EXPECT_EQ(Last(), 100'000);

  handlerTime = 0;
  EXPECT_EQ(FireAt(370'000), Rates{250});
  EXPECT_EQ(FireAt(390'000), Rates{0});
  EXPECT_EQ(Last(), 300'000);
}

TEST_F(PeriodicTimerTest, AnActionEndingMoreThanFiveIntervalsLateDropsTheBacklog) {
  FireAt(100'300);
  FireAt(200'400);
  ASSERT_EQ(Last(), 200'000);

  // Due at 300,000, started at 310,000, returned at 850,000.
  handlerTime = 540'000;
  EXPECT_EQ(FireAt(310'000).size(), 1u);
  EXPECT_EQ(timer.ItsLoadRate, 540);
  EXPECT_TRUE(timer.ItsLoadStatus);
  EXPECT_EQ(Last(), 850'000);  // restarted from the end of the action

  handlerTime = 1'000;
  EXPECT_EQ(FireAt(950'000), Rates{});
  EXPECT_EQ(FireAt(960'000), Rates{-540});
  EXPECT_FALSE(timer.ItsLoadStatus);
  EXPECT_EQ(Last(), 950'000);
  EXPECT_EQ(FireAt(1'060'000), Rates{1});
}

TEST_F(PeriodicTimerTest, OverloadNeedsAnEndStrictlyLaterThanFiveIntervalsAfterDue) {
  struct Case {
    double end;
    bool overloaded;
    double last;
  };
  // Due at 100,000; five intervals later is 600,000.
  for (const Case& c : {Case{600'000, false, 100'000}, Case{600'001, true, 600'001}}) {
    SCOPED_TRACE(c.end);
    clock = T0;
    timer.TimerStart();
    handlerTime = c.end - 100'300;
    FireAt(100'300);
    EXPECT_EQ(timer.ItsLoadStatus, c.overloaded);
    EXPECT_EQ(Last(), c.last);
  }
}

TEST_F(PeriodicTimerTest, AZeroIntervalSetWhileRunningNeverGivesANegativeRate) {
  struct Case {
    double handlerTime;
    int32_t rate;
  };
  // Taken up at the next firing without clamping: the share of a zero
  // interval is 0 / 0 for an instant action and unbounded for any other.
  for (const Case& c : {Case{0, 0}, Case{5, std::numeric_limits<int32_t>::max()}}) {
    SCOPED_TRACE(c.handlerTime);
    clock = T0;
    timer.Setup(20, 100);
    timer.TimerStart();
    timer.Setup(20, 0);
    handlerTime = c.handlerTime;
    EXPECT_EQ(FireAt(10'000), Rates{0});
    EXPECT_EQ(timer.ItsLoadRate, c.rate);
    EXPECT_TRUE(timer.ItsLoadStatus);
    handlerTime = 0;
    EXPECT_EQ(FireAt(20'000), Rates{-c.rate});
  }
}

TEST_F(PeriodicTimerTest, AStandingClockFiresByCountingPeriods) {
  struct Case {
    bool lowLoad;
    int every;
  };
  // Period 20: 20 x 6 > 100 but 20 x 5 is not. Low load: the period is 100.
  for (const Case& c : {Case{false, 6}, Case{true, 2}}) {
    SCOPED_TRACE(c.lowLoad);
    timer.SetLowLoadMode(c.lowLoad);
    clock = T0;
    timer.TimerStart();
    handlerTime = 4'700;
    FireAt(100'300);  // leaves a load rate of 4
    ASSERT_EQ(timer.ItsLoadRate, 4);
    handlerTime = 0;

    // The clock now stands at the schedule's time (and goes back once).
    const double standing = Last();
    for (int firing = 1; firing <= 3 * c.every; ++firing) {
      const double at = firing == 1 ? standing - 50'000 : standing;
      EXPECT_EQ(FireAt(at), firing % c.every == 0 ? Rates{0} : Rates{}) << "firing " << firing;
    }
    EXPECT_EQ(Last(), standing);
    EXPECT_EQ(timer.ItsLoadRate, 4);  // untouched on this path
  }
}

TEST_F(PeriodicTimerTest, TimerStartClampsAndChoosesThePlatformPeriod) {
  struct Case {
    int32_t period, interval;
    bool lowLoad;
    int32_t itsPeriod, itsInterval, platformPeriod;
  };
  const Case cases[] = {
      {0, 0, false, 1, 1, 1},      {200, 100, false, 100, 100, 100}, {20, 100, true, 20, 100, 100},
      {20, 100, false, 20, 100, 20}, {-5, 50, false, 1, 50, 1},       {30, -7, false, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.period << ", " << c.interval << ", " << c.lowLoad);
    TestTimer fresh;
    int starts = 0;
    fresh.PeriodicStart.Bind([&] { ++starts; });
    fresh.Setup(c.period, c.interval);
    EXPECT_EQ(fresh.ItsPeriod, c.period);  // Setup only stores
    fresh.SetLowLoadMode(c.lowLoad);
    fresh.TimerStart();
    EXPECT_EQ(fresh.ItsPeriod, c.itsPeriod);
    EXPECT_EQ(fresh.ItsInterval, c.itsInterval);
    EXPECT_EQ(fresh.Period(), c.platformPeriod);
    EXPECT_EQ(fresh.Mode(), Timer::ModeMultiple);
    EXPECT_EQ(starts, 1);
    fresh.TimerStop();
  }
}

TEST_F(PeriodicTimerTest, TimerStopSwitchesOffAndForgetsTheLoad) {
  // Counted in the fixture: TearDown stops the timer again.
  timer.PeriodicStop.Bind([this] { ++stops; });
  handlerTime = 600'000;
  FireAt(100'300);
  ASSERT_TRUE(timer.ItsLoadStatus);

  timer.TimerStop();
  EXPECT_EQ(timer.Mode(), Timer::ModeOff);
  EXPECT_EQ(timer.ItsLoadRate, 0);
  EXPECT_FALSE(timer.ItsLoadStatus);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(timer.VersionInfo(), "2012-03-11,1");

  // Started again, the first action reports no load.
  handlerTime = 0;
  clock = T0;
  timer.TimerStart();
  EXPECT_EQ(FireAt(100'300), Rates{0});
}

TEST_F(PeriodicTimerTest, TimerSyncWorksOnlyFromTheHandler) {
  // Outside: cleared by the next firing.
  timer.TimerSync();
  FireAt(100'300);
  EXPECT_EQ(Last(), 100'000);

  // Inside: the next action is due one interval after this one ends.
  inHandler = [this] { timer.TimerSync(); };
  handlerTime = 3'000;
  FireAt(200'400);
  EXPECT_EQ(Last(), 203'400);
  EXPECT_FALSE(timer.ItsLoadStatus);
  inHandler = nullptr;
  handlerTime = 0;
  EXPECT_EQ(FireAt(303'400), Rates{});
  EXPECT_EQ(FireAt(303'401), Rates{3});

  // Inside on the counting path: the schedule restarts from a fresh reading.
  inHandler = [this] { timer.TimerSync(); };
  handlerTime = 2'000;
  for (int firing = 1; firing < 6; ++firing) EXPECT_EQ(FireAt(303'400), Rates{});
  EXPECT_EQ(FireAt(303'400), Rates{0});
  EXPECT_EQ(Last(), 305'400);
}

TEST_F(PeriodicTimerTest, RestartKeepsTheLoadOfTheLastAction) {
  struct Case {
    double handlerTime;
    int32_t reported;
  };
  for (const Case& c : {Case{4'700, 4}, Case{540'000, -540}}) {
    SCOPED_TRACE(c.reported);
    clock = T0;
    timer.TimerStart();
    handlerTime = c.handlerTime;
    FireAt(100'300);
    handlerTime = 0;

    clock = T0;
    timer.TimerStart();  // no TimerStop in between
    EXPECT_EQ(Last(), 0);
    EXPECT_EQ(FireAt(100'300), Rates{c.reported});
  }
}

}  // namespace
