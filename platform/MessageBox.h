#pragma once
#include <string>

// A modal message box with the text and an OK button, over the frontmost
// window; returns when the player has dismissed it. Under the test seam
// (ScopedAlertRecording) the text is recorded instead.
void MsgBox(const std::string& text);
