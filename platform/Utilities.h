#pragma once
// Randomness, the clock, the beep and the message box, with test seams.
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

// The system beep.
void Beep();
