#pragma once
// Randomness, the clock, the mouse button, the beep and the message box,
// with test seams.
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

// The system beep.
void Beep();
