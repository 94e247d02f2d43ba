#pragma once
// Internal to platform/: the Qt form of a MouseCursor.
#include <QCursor>

class MouseCursor;

// The cursor's picture with its hot spot; the arrow when the picture is
// missing or empty.
QCursor ToQCursor(const MouseCursor& cursor);
