#pragma once
// Scoped forms of the platform's test seams: each guard sets its seam for the
// life of a scope and puts the normal behaviour back when the scope ends,
// also when a failed assertion leaves the test early.
#include <functional>
#include <string>

class Application;
class Canvas;

// Rnd() draws from source.
class ScopedRndSource {
 public:
  explicit ScopedRndSource(std::function<double()> source);
  ~ScopedRndSource();
  ScopedRndSource(const ScopedRndSource&) = delete;
  ScopedRndSource& operator=(const ScopedRndSource&) = delete;
};

// Microseconds() reads source.
class ScopedMicrosecondsSource {
 public:
  explicit ScopedMicrosecondsSource(std::function<double()> source);
  ~ScopedMicrosecondsSource();
  ScopedMicrosecondsSource(const ScopedMicrosecondsSource&) = delete;
  ScopedMicrosecondsSource& operator=(const ScopedMicrosecondsSource&) = delete;
};

// System::MouseDown() answers down.
class ScopedMouseDown {
 public:
  explicit ScopedMouseDown(bool down);
  ~ScopedMouseDown();
  ScopedMouseDown(const ScopedMouseDown&) = delete;
  ScopedMouseDown& operator=(const ScopedMouseDown&) = delete;
};

// The pointer placed over a control, at a point in the control's own
// coordinates (it may lie outside the control), and put back where it was
// when the scope ends.
class ScopedPointer {
 public:
  ScopedPointer(Canvas& canvas, int x, int y);
  ~ScopedPointer();
  void MoveTo(int x, int y);
  ScopedPointer(const ScopedPointer&) = delete;
  ScopedPointer& operator=(const ScopedPointer&) = delete;

 private:
  Canvas& canvas_;
  int savedX_ = 0;
  int savedY_ = 0;
};

// One special folder taken from path (an empty path: the normal folder).
class ScopedSpecialFolder {
 public:
  enum class Which { Application, Resources, Preferences };
  ScopedSpecialFolder(Which which, const std::string& path);
  ~ScopedSpecialFolder();
  ScopedSpecialFolder(const ScopedSpecialFolder&) = delete;
  ScopedSpecialFolder& operator=(const ScopedSpecialFolder&) = delete;

 private:
  Which which_;
};

// app is the registered application object; none afterwards.
class ScopedApplication {
 public:
  explicit ScopedApplication(Application* app);
  ~ScopedApplication();
  ScopedApplication(const ScopedApplication&) = delete;
  ScopedApplication& operator=(const ScopedApplication&) = delete;
};

// Sounds are recorded instead of played (the record starts empty).
class ScopedSoundRecording {
 public:
  ScopedSoundRecording();
  ~ScopedSoundRecording();
  ScopedSoundRecording(const ScopedSoundRecording&) = delete;
  ScopedSoundRecording& operator=(const ScopedSoundRecording&) = delete;
};

// Stream faults injected inside the scope are cleared when it ends.
class ScopedStreamFaults {
 public:
  ScopedStreamFaults();
  ~ScopedStreamFaults();
  ScopedStreamFaults(const ScopedStreamFaults&) = delete;
  ScopedStreamFaults& operator=(const ScopedStreamFaults&) = delete;
};

// With force, Mac codes are kept in side files, as where extended attributes
// are refused.
class ScopedMacCodeSideFiles {
 public:
  explicit ScopedMacCodeSideFiles(bool force = true);
  ~ScopedMacCodeSideFiles();
  ScopedMacCodeSideFiles(const ScopedMacCodeSideFiles&) = delete;
  ScopedMacCodeSideFiles& operator=(const ScopedMacCodeSideFiles&) = delete;
};

// The side-file step of file exchanges fails inside the scope.
class ScopedSideFileSwapFaults {
 public:
  ScopedSideFileSwapFaults();
  ~ScopedSideFileSwapFaults();
  ScopedSideFileSwapFaults(const ScopedSideFileSwapFaults&) = delete;
  ScopedSideFileSwapFaults& operator=(const ScopedSideFileSwapFaults&) = delete;
};
