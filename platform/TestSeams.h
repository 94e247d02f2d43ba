#pragma once
// Scoped forms of the platform's test seams: each guard sets its seam for the
// life of a scope and puts the normal behaviour back when the scope ends,
// also when a failed assertion leaves the test early.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Application;
class Canvas;
class FolderItem;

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

// The file dialogs answer from a list instead of asking the player: each
// takes the next answer, a path or a cancel, and cancels when none is left.
// What each was asked is recorded.
class ScopedFileDialogAnswers {
 public:
  struct Request {
    bool save = false;  // the save-file dialog, else the open-file one
    std::string filter;
    std::string defaultName;
    bool operator==(const Request&) const = default;
  };

  ScopedFileDialogAnswers();
  ~ScopedFileDialogAnswers();
  ScopedFileDialogAnswers(const ScopedFileDialogAnswers&) = delete;
  ScopedFileDialogAnswers& operator=(const ScopedFileDialogAnswers&) = delete;

  // The next dialog chooses path.
  void Answer(const std::string& path);
  // The next dialog is cancelled.
  void Cancel();
  const std::vector<Request>& Requests() const { return requests_; }

 private:
  friend std::shared_ptr<FolderItem> GetOpenFolderItem(const std::string& filter);
  friend std::shared_ptr<FolderItem> GetSaveFolderItem(const std::string& filter,
                                                       const std::string& defaultName);
  std::shared_ptr<FolderItem> take(Request request);
  static ScopedFileDialogAnswers* active_;
  ScopedFileDialogAnswers* previous_;
  std::deque<std::string> answers_;  // an empty path: a cancel
  std::vector<Request> requests_;
};

// Qt's own texts (its standard dialogs, the text fields' menus) come from the
// translation in folder, or stay English where it holds none; from Qt's
// translations folder again when the scope ends.
class ScopedQtTranslationsFolder {
 public:
  explicit ScopedQtTranslationsFolder(const std::string& folder);
  ~ScopedQtTranslationsFolder();
  ScopedQtTranslationsFolder(const ScopedQtTranslationsFolder&) = delete;
  ScopedQtTranslationsFolder& operator=(const ScopedQtTranslationsFolder&) = delete;
};

// The side-file step of file exchanges fails inside the scope.
class ScopedSideFileSwapFaults {
 public:
  ScopedSideFileSwapFaults();
  ~ScopedSideFileSwapFaults();
  ScopedSideFileSwapFaults(const ScopedSideFileSwapFaults&) = delete;
  ScopedSideFileSwapFaults& operator=(const ScopedSideFileSwapFaults&) = delete;
};

// Picture::Open calls hook with the file's path at two moments: once it has
// taken the file's size, and once it has checked the file whole, just before
// it decodes it. Another program may change the file at either.
class ScopedPictureOpenHook {
 public:
  enum class Moment { SizeTaken, Checked };
  explicit ScopedPictureOpenHook(std::function<void(Moment, const std::string& path)> hook);
  ~ScopedPictureOpenHook();
  ScopedPictureOpenHook(const ScopedPictureOpenHook&) = delete;
  ScopedPictureOpenHook& operator=(const ScopedPictureOpenHook&) = delete;
};
