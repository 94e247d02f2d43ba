#pragma once
// Randomness, the clock and the beep, with test seams (the message box is in
// MessageBox.h).
#include <functional>
#include <string>

// A double r with 0 <= r < 1.
double Rnd();
// A monotonic clock reading in microseconds.
double Microseconds();

// Test seams: substitute the sources of Rnd and Microseconds; nullptr
// restores the real ones.
void SetRndSource(std::function<double()> source);
void SetMicrosecondsSource(std::function<double()> source);

// The system beep (recorded under ScopedAlertRecording).
void Beep();
