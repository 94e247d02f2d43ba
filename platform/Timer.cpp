#include "platform/Timer.h"

#include <QCoreApplication>
#include <QTimer>

struct Timer::Impl {
  // Made at the first start, so a timer can be declared before the
  // platform has started.
  std::unique_ptr<QTimer> timer;
};

Timer::Timer() : impl_(std::make_unique<Impl>()) {}

Timer::~Timer() = default;

void Timer::SetPeriod(int ms) {
  period_ = ms;
  if (mode_ != ModeOff) apply();
}

void Timer::SetMode(int mode) {
  mode_ = (mode == ModeSingle || mode == ModeMultiple) ? mode : ModeOff;
  apply();
}

void Timer::apply() {
  if (mode_ == ModeOff) {
    if (impl_->timer) impl_->timer->stop();
    return;
  }
  if (!impl_->timer) {
    if (QCoreApplication::instance() == nullptr) return;
    impl_->timer = std::make_unique<QTimer>();
    impl_->timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(impl_->timer.get(), &QTimer::timeout, [this] {
      // Off before the event, so the handler may start the timer again.
      if (mode_ == ModeSingle) mode_ = ModeOff;
      Event_Action();
    });
  }
  impl_->timer->setSingleShot(mode_ == ModeSingle);
  // A period of 0 would fire on every pass of the event loop and starve it.
  impl_->timer->start(period_ < 1 ? 1 : period_);
}
