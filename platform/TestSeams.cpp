/*
 * Each guard here swaps a process-wide override in its constructor and takes it out in its
 * destructor, so the seams themselves live in the platform code and the guards hold little state.
 * They end in one of two ways. The pointer, the launch documents, the alert recording and the
 * dialog answers go back to what was in force before, so such guards can be nested. The others go
 * to a fixed normal state, so the end of an inner guard also cancels an outer one of the same
 * kind.
 */
#include "platform/TestSeams.h"

#include <QCursor>

#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/FolderItem.h"
#include "platform/MacFiles.h"
#include "platform/Sound.h"
#include "platform/TextStream.h"
#include "platform/Utilities.h"
#include "platform/internal/ApplicationImpl.h"
#include "platform/internal/PictureImpl.h"
#include "platform/internal/WidgetImpl.h"

ScopedRndSource::ScopedRndSource(std::function<double()> source) { SetRndSource(std::move(source)); }
ScopedRndSource::~ScopedRndSource() { SetRndSource(nullptr); }

ScopedMicrosecondsSource::ScopedMicrosecondsSource(std::function<double()> source) {
  SetMicrosecondsSource(std::move(source));
}
ScopedMicrosecondsSource::~ScopedMicrosecondsSource() { SetMicrosecondsSource(nullptr); }

ScopedMouseDown::ScopedMouseDown(bool down) {
  // The answer is captured by value, since the lambda outlives this constructor's parameter.
  SetMouseDownSource([down] { return down; });
}
ScopedMouseDown::~ScopedMouseDown() { SetMouseDownSource(nullptr); }

ScopedPointer::ScopedPointer(Canvas& canvas, int x, int y) : canvas_(canvas) {
  // Saved once, before the first move, so any number of later MoveTo calls still ends at the
  // original position.
  const QPoint saved = QCursor::pos();
  savedX_ = saved.x();
  savedY_ = saved.y();
  MoveTo(x, y);
}
ScopedPointer::~ScopedPointer() { QCursor::setPos(savedX_, savedY_); }

void ScopedPointer::MoveTo(int x, int y) {
  // The inverse of the control's own reading of the pointer.
  const QWidget* widget = canvas_.impl().widget;
  // Without a widget the point is offset by the canvas's own position: Left 20 and x 5 give 25.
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

// Cleared at the start as well, so a fault left over from earlier code cannot reach this scope.
ScopedStreamFaults::ScopedStreamFaults() { StreamFaults::Reset(); }
ScopedStreamFaults::~ScopedStreamFaults() { StreamFaults::Reset(); }

ScopedMacCodeSideFiles::ScopedMacCodeSideFiles(bool force) { ForceMacCodeSideFiles(force); }
ScopedMacCodeSideFiles::~ScopedMacCodeSideFiles() { ForceMacCodeSideFiles(false); }

ScopedSideFileSwapFaults::ScopedSideFileSwapFaults() { FailSideFileSwaps(true); }
ScopedSideFileSwapFaults::~ScopedSideFileSwapFaults() { FailSideFileSwaps(false); }

// The current list is saved in the initializer, before the body replaces it.
ScopedLaunchDocuments::ScopedLaunchDocuments(std::vector<std::string> paths)
    : saved_(LaunchDocuments()) {
  SetLaunchDocuments(std::move(paths));
}
ScopedLaunchDocuments::~ScopedLaunchDocuments() { SetLaunchDocuments(std::move(saved_)); }

ScopedQtTranslationsFolder::ScopedQtTranslationsFolder(const std::string& folder) {
  SetQtTranslationsFolder(folder);
}
ScopedQtTranslationsFolder::~ScopedQtTranslationsFolder() { SetQtTranslationsFolder(std::nullopt); }

ScopedAlertRecording* ScopedAlertRecording::active_ = nullptr;
// The guards form a stack through previous_: only the innermost is active, and they must end in
// reverse order or active_ would point to a destroyed guard.
ScopedAlertRecording::ScopedAlertRecording() : previous_(active_) { active_ = this; }
ScopedAlertRecording::~ScopedAlertRecording() { active_ = previous_; }

ScopedFileDialogAnswers* ScopedFileDialogAnswers::active_ = nullptr;
ScopedFileDialogAnswers::ScopedFileDialogAnswers() : previous_(active_) { active_ = this; }
ScopedFileDialogAnswers::~ScopedFileDialogAnswers() { active_ = previous_; }
void ScopedFileDialogAnswers::Answer(const std::string& path) {
  // An empty path is dropped, because an empty entry in the queue is how Cancel is stored.
  if (!path.empty()) answers_.push_back(path);
}
void ScopedFileDialogAnswers::Cancel() { answers_.push_back(std::string()); }

// The request is recorded even when no answer is left. After one Answer and one Cancel, three
// calls give an item, nullptr and nullptr, and leave three requests.
std::shared_ptr<FolderItem> ScopedFileDialogAnswers::take(Request request) {
  requests_.push_back(std::move(request));
  if (answers_.empty()) return nullptr;
  // Copied, since pop_front destroys the string at the front.
  const std::string path = answers_.front();
  answers_.pop_front();
  return path.empty() ? nullptr : FolderItem::FromPath(path);
}

ScopedPictureOpenHook::ScopedPictureOpenHook(std::function<void(Moment, const std::string&)> hook) {
  // Translates the internal moment into the guard's own enum; whatever is not SizeTaken arrives as
  // Checked. The hook must be callable, as it is called without a test.
  SetPictureOpenHook([hook = std::move(hook)](PictureOpenMoment moment, const std::string& path) {
    hook(moment == PictureOpenMoment::SizeTaken ? Moment::SizeTaken : Moment::Checked, path);
  });
}
ScopedPictureOpenHook::~ScopedPictureOpenHook() { SetPictureOpenHook(nullptr); }
