/*
 * Answers each call from a substitute source when one is set, and otherwise from the random
 * engine, the steady clock or Qt. The sources are plain globals that stay in force until they are
 * replaced or cleared.
 */
#include "platform/Utilities.h"

#include <QApplication>
#include <QGuiApplication>
#include <chrono>
#include <random>

#include "platform/TestSeams.h"

namespace {
std::function<double()> rndSource;
std::function<double()> microsecondsSource;
std::function<bool()> mouseDownSource;

double RealRnd() {
  // Seeded once, at the first call, and then shared by all later ones.
  static std::mt19937_64 engine{std::random_device{}()};
  // 53 random bits scaled by 2^-53: every value is exactly representable
  // and strictly below 1, which generate_canonical does not promise.
  return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

// The clock's starting point is arbitrary, so only differences between readings mean anything.
double RealMicroseconds() {
  using namespace std::chrono;
  return static_cast<double>(
      duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

double Rnd() { return rndSource ? rndSource() : RealRnd(); }

double Microseconds() { return microsecondsSource ? microsecondsSource() : RealMicroseconds(); }

bool System::MouseDown() {
  if (mouseDownSource) return mouseDownSource();
  // Without an application object the button counts as up.
  return qApp != nullptr && QGuiApplication::mouseButtons() != Qt::NoButton;
}

void SetRndSource(std::function<double()> source) { rndSource = std::move(source); }

void SetMicrosecondsSource(std::function<double()> source) {
  microsecondsSource = std::move(source);
}

void SetMouseDownSource(std::function<bool()> source) { mouseDownSource = std::move(source); }

void Beep() {
  // Only the innermost recording counts the beep, and it needs no application object.
  if (ScopedAlertRecording* recording = ScopedAlertRecording::active_) {
    ++recording->beeps_;
    return;
  }
  if (qApp != nullptr) QApplication::beep();
}
