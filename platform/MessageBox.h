#pragma once
#include <string>

// A modal message box with the text and an OK button, centred over the
// window in front that the player sees; returns when the player has
// dismissed it. Under the test seam (ScopedAlertRecording) the text is
// recorded instead.
void MsgBox(const std::string& text);
