#pragma once
// A fixed-rate action timer over the platform's repeating timer: one
// PeriodicAction per interval on a fixed grid of due times measured with the
// microsecond clock, one catch-up action per firing when behind, and the
// share of the interval that each action used.
#include <cstdint>
#include <string>

#include "platform/Event.h"
#include "platform/Timer.h"

class PeriodicTimer : public Timer {
 public:
  PeriodicTimer() = default;

  // Raised by TimerStart.
  Event<> PeriodicStart;
  // Raised once per interval with the load rate of the action before: the
  // per cent of the interval it used, negated when it ended overloaded.
  Event<int32_t> PeriodicAction;
  // Raised by TimerStop.
  Event<> PeriodicStop;

  void Event_Action() override;
  // Starts or restarts the schedule from now; the load rate is kept.
  virtual void TimerStart();
  virtual void TimerStop();
  virtual std::string VersionInfo();
  // Milliseconds: the platform timer's period, used from the next
  // TimerStart, and the interval between actions, used from the next firing.
  virtual void Setup(int32_t period, int32_t interval);
  // true: the platform timer fires only once per interval (from the next
  // TimerStart).
  virtual void SetLowLoadMode(bool flag);
  // From within a PeriodicAction handler: restart the schedule from the end
  // of this action, dropping any backlog.
  virtual void TimerSync();

 protected:
  int32_t ItsInterval = 0;
  double LastTime = 0;
  int32_t ActionCounter = 0;
  int32_t ItsPeriod = 0;
  bool LowLoadMode = false;
  int32_t ItsLoadRate = 0;
  bool ItsLoadStatus = false;
  bool ForceSyncFlag = false;
};
