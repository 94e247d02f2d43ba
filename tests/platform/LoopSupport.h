#pragma once
// Event-loop helpers for tests that run real Qt events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "platform/Application.h"

// Lets the event loop run for ms milliseconds.
inline void Spin(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Ends every running event loop when a run takes longer than it should, so
// a hanging test fails instead of stalling the suite.
class HangGuard {
 public:
  explicit HangGuard(int ms = 3000) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      fired_ = true;
      QCoreApplication::exit(1);
    });
    timer_.start(ms);
  }
  ~HangGuard() { EXPECT_FALSE(fired_) << "the run did not end by itself"; }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  QTimer timer_;
  bool fired_ = false;
};

// Runs the application with during called from its event loop.
inline int RunGuarded(Application& app, std::function<void()> during) {
  HangGuard guard;
  QTimer::singleShot(0, during);
  return app.Run();
}

// Makes the shown top-level widget the active window, as a click on it
// would: keyboard focus and shortcuts go to the active window only.
inline bool ActivateWindow(QWidget* widget) {
  QApplication::setActiveWindow(widget);
  return QTest::qWaitForWindowActive(widget);
}
