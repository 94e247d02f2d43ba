#pragma once
// Scoped forms of the platform's test seams: each guard sets its seam for the
// life of a scope and puts the normal behaviour back when the scope ends,
// also when a failed assertion leaves the test early.
#include <functional>
#include <string>
#include <vector>

class Application;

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

// Application::Run hands over these paths as the documents named on the
// command line, in place of the real ones.
class ScopedLaunchDocuments {
 public:
  explicit ScopedLaunchDocuments(std::vector<std::string> paths);
  ~ScopedLaunchDocuments();
  ScopedLaunchDocuments(const ScopedLaunchDocuments&) = delete;
  ScopedLaunchDocuments& operator=(const ScopedLaunchDocuments&) = delete;

 private:
  std::vector<std::string> saved_;
};

// Message boxes and beeps are recorded instead of shown and sounded (the
// record starts empty).
class ScopedAlertRecording {
 public:
  ScopedAlertRecording();
  ~ScopedAlertRecording();
  ScopedAlertRecording(const ScopedAlertRecording&) = delete;
  ScopedAlertRecording& operator=(const ScopedAlertRecording&) = delete;

  // The texts of the message boxes, in order.
  const std::vector<std::string>& Messages() const { return messages_; }
  int Beeps() const { return beeps_; }

 private:
  friend void MsgBox(const std::string& text);
  friend void Beep();
  static ScopedAlertRecording* active_;
  ScopedAlertRecording* previous_;
  std::vector<std::string> messages_;
  int beeps_ = 0;
};
