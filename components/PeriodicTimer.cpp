#include "components/PeriodicTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Utilities.h"

void PeriodicTimer::Setup(int32_t period, int32_t interval) {
  ItsPeriod = period;
  ItsInterval = interval;
}

void PeriodicTimer::TimerStart() {
  LastTime = Microseconds();
  ForceSyncFlag = false;
  ActionCounter = 0;
  if (ItsInterval < 1) ItsInterval = 1;
  if (ItsPeriod < 1) {
    ItsPeriod = 1;
  } else if (ItsInterval < ItsPeriod) {
    ItsPeriod = ItsInterval;
  }
  SetPeriod(LowLoadMode ? ItsInterval : ItsPeriod);
  SetMode(ModeMultiple);
  PeriodicStart.Raise();
}

void PeriodicTimer::TimerStop() {
  SetMode(ModeOff);
  ItsLoadRate = 0;
  ItsLoadStatus = false;
  PeriodicStop.Raise();
}

std::string PeriodicTimer::VersionInfo() { return "2012-03-11,1"; }

void PeriodicTimer::SetLowLoadMode(bool flag) { LowLoadMode = flag; }

void PeriodicTimer::TimerSync() { ForceSyncFlag = true; }

void PeriodicTimer::Event_Action() {
  ForceSyncFlag = false;
  ++ActionCounter;
  const double now = Microseconds();

  if (LastTime < now) {
    const double due = LastTime + ItsInterval * 1000.0;
    // Strict: a reading exactly at the due time is not late enough yet.
    if (!(due < now)) return;

    PeriodicAction.Raise(ItsLoadStatus ? -ItsLoadRate : ItsLoadRate);
    const double end = Microseconds();

    // Tested as "> 0" so that 0 / 0 (an instant action after the interval
    // was set to 0 while running) counts as no load too.
    const double share = ((end - now) / 10.0) / ItsInterval;
    const double rate = share > 0 ? std::floor(share) : 0.0;
    ItsLoadRate = static_cast<int32_t>(std::min(rate, double(std::numeric_limits<int32_t>::max())));
    // Ending more than five intervals late gives up the backlog.
    if (due + ItsInterval * 5000.0 < end) {
      ItsLoadStatus = true;
      ForceSyncFlag = true;
    } else {
      ItsLoadStatus = false;
    }
    // Advancing by one interval, not to now, keeps the actions on the grid.
    LastTime = ForceSyncFlag ? end : due;
    ActionCounter = 0;
    return;
  }

  // The clock stands or went back: count firings instead.
  if (ItsInterval < static_cast<int64_t>(Period()) * ActionCounter) {
    PeriodicAction.Raise(0);
    LastTime = ForceSyncFlag ? Microseconds() : now;
    ActionCounter = 0;
  }
}
