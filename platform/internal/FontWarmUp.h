#pragma once
// Internal to platform/: the system's font configuration read ahead. Reading
// it is a large part of a window's first layout; begun when the platform
// starts, it runs beside the toolkit's own start and the making of the first
// windows. Both calls are safe at any time: fontconfig may be used from any
// thread, so waiting only spares the toolkit reading the configuration twice.

// Begins the reading, once per process.
void StartFontWarmUp();
// Waits until the reading is done; at once when it is, or never began.
void FinishFontWarmUp();
