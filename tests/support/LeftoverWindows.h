#pragma once
// Closes every window still open when it goes: a test's windows would
// otherwise stay open for the next test in the process, whose
// single-instance accessors would hand them out again.
#include "platform/Window.h"

class ClosesLeftoverWindows {
 public:
  ClosesLeftoverWindows() = default;
  ~ClosesLeftoverWindows() {
    // Bounded, should a window refuse to close.
    for (int tries = 0; WindowCount() > 0 && tries < 64; ++tries) WindowAt(0)->Close();
  }
  ClosesLeftoverWindows(const ClosesLeftoverWindows&) = delete;
  ClosesLeftoverWindows& operator=(const ClosesLeftoverWindows&) = delete;
};
