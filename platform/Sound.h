#pragma once
#include <memory>
#include <string>
#include <vector>

class FolderItem;

// A sound loaded from a WAV file.
class Sound {
 public:
  // nullptr when the file is missing or is not a readable WAV file.
  static std::shared_ptr<Sound> Open(const std::shared_ptr<FolderItem>& file);

  // 0 to 100, applied when the sound is started.
  int Volume = 100;
  // Starts the sound and returns at once; sounds started together sound
  // together. Every play is heard whole, also one started while an earlier
  // play still sounds. Without an audio device nothing is heard and
  // nothing blocks.
  void Play();
  // Ends every play of it at once.
  void Stop();
  // The file's name, for the record of started sounds.
  const std::string& Name() const { return name_; }

  ~Sound();
  struct Impl;
  explicit Sound(std::string path, std::string name);

 private:
  std::string path_;
  std::string name_;
  std::unique_ptr<Impl> impl_;
};

// Test seam: record the sounds started, in order, instead of playing them.
namespace SoundOutput {
struct Started {
  std::string name;
  int volume;
};
void StartRecording();  // clears the record; Play records and stays silent
void StopRecording();
const std::vector<Started>& Recorded();
}  // namespace SoundOutput
