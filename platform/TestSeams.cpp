#include "platform/TestSeams.h"

#include <QCursor>

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/FolderItem.h"
#include "platform/MacFiles.h"
#include "platform/Sound.h"
#include "platform/TextStream.h"
#include "platform/Utilities.h"
#include "platform/internal/WidgetImpl.h"

ScopedRndSource::ScopedRndSource(std::function<double()> source) { SetRndSource(std::move(source)); }
ScopedRndSource::~ScopedRndSource() { SetRndSource(nullptr); }

ScopedMicrosecondsSource::ScopedMicrosecondsSource(std::function<double()> source) {
  SetMicrosecondsSource(std::move(source));
}
ScopedMicrosecondsSource::~ScopedMicrosecondsSource() { SetMicrosecondsSource(nullptr); }

ScopedMouseDown::ScopedMouseDown(bool down) {
  SetMouseDownSource([down] { return down; });
}
ScopedMouseDown::~ScopedMouseDown() { SetMouseDownSource(nullptr); }

ScopedPointer::ScopedPointer(Canvas& canvas, int x, int y) : canvas_(canvas) {
  const QPoint saved = QCursor::pos();
  savedX_ = saved.x();
  savedY_ = saved.y();
  MoveTo(x, y);
}
ScopedPointer::~ScopedPointer() { QCursor::setPos(savedX_, savedY_); }

void ScopedPointer::MoveTo(int x, int y) {
  // The inverse of the control's own reading of the pointer.
  const QWidget* widget = canvas_.impl().widget;
  QCursor::setPos(widget != nullptr ? widget->mapToGlobal(QPoint(x, y))
                                    : QPoint(canvas_.Left() + x, canvas_.Top() + y));
}

namespace {
void SetSpecialFolder(ScopedSpecialFolder::Which which, const std::string& path) {
  switch (which) {
    case ScopedSpecialFolder::Which::Application: SpecialFolder::SetApplicationFolder(path); break;
    case ScopedSpecialFolder::Which::Resources: SpecialFolder::SetResourcesFolder(path); break;
    case ScopedSpecialFolder::Which::Preferences: SpecialFolder::SetPreferencesFolder(path); break;
  }
}
}  // namespace

ScopedSpecialFolder::ScopedSpecialFolder(Which which, const std::string& path) : which_(which) {
  SetSpecialFolder(which_, path);
}
ScopedSpecialFolder::~ScopedSpecialFolder() { SetSpecialFolder(which_, std::string()); }

ScopedApplication::ScopedApplication(Application* app) { Application::Register(app); }
ScopedApplication::~ScopedApplication() { Application::Register(nullptr); }

ScopedSoundRecording::ScopedSoundRecording() { SoundOutput::StartRecording(); }
ScopedSoundRecording::~ScopedSoundRecording() { SoundOutput::StopRecording(); }

ScopedStreamFaults::ScopedStreamFaults() { StreamFaults::Reset(); }
ScopedStreamFaults::~ScopedStreamFaults() { StreamFaults::Reset(); }

ScopedMacCodeSideFiles::ScopedMacCodeSideFiles(bool force) { ForceMacCodeSideFiles(force); }
ScopedMacCodeSideFiles::~ScopedMacCodeSideFiles() { ForceMacCodeSideFiles(false); }

ScopedSideFileSwapFaults::ScopedSideFileSwapFaults() { FailSideFileSwaps(true); }
ScopedSideFileSwapFaults::~ScopedSideFileSwapFaults() { FailSideFileSwaps(false); }
