#pragma once
// Randomness, the clock, the mouse button and the beep, with test seams (the
// message box is in MessageBox.h).
#include <functional>
#include <string>

// A double r with 0 <= r < 1.
double Rnd();
// A monotonic clock reading in microseconds.
double Microseconds();

namespace System {
// Whether a mouse button is held down at this moment.
bool MouseDown();
}  // namespace System

// Test seams: substitute the sources of Rnd, Microseconds and
// System::MouseDown; nullptr restores the real ones.
void SetRndSource(std::function<double()> source);
void SetMicrosecondsSource(std::function<double()> source);
void SetMouseDownSource(std::function<bool()> source);

// The system beep (recorded under ScopedAlertRecording).
void Beep();
