#pragma once
// The one sound output: ten volume steps with a one-letter settings code, a
// small priority queue of the sounds asked for during a tick, played at its
// end, and a keep-alive sound for when nothing has played for a while.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Sound;

class SoundPlayer {
 public:
  static constexpr int QueueSize = 16;

  // Runs Constructor().
  SoundPlayer();
  virtual ~SoundPlayer() = default;
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  virtual std::string VersionInfo();
  // Starts the sound at the current volume; nothing while muted.
  virtual void Play(const std::shared_ptr<Sound>& sound);
  virtual void SetEnable(bool flag);
  virtual bool RefEnable();
  // The system beep, unless muted.
  virtual void Beep();
  // Step 0 to 8 audible, anything else mutes.
  virtual void SetVolume(int32_t step);
  // The step (9 when muted by SetVolume, 99 after SetEnable(false)).
  virtual int32_t RefVolume();
  // The step's settings code: "A" to "I", "0" when muted.
  virtual std::string SaveData();
  virtual void RestoreData(const std::string& code);
  virtual void Constructor();
  // Queues a sound for the end of the tick, highest priority first; full
  // queues, missing sounds and priorities below 1 are ignored.
  virtual void PushQueue(const std::shared_ptr<Sound>& sound, int32_t priority);
  // Plays what is queued, or the keep-alive sound after enough silence.
  virtual void PlayQueue();
  // The keep-alive sound (nullptr: none) and the silence, in tenths of a
  // second, after which it plays.
  virtual void SetSacrifice(const std::shared_ptr<Sound>& sound, int32_t n);
  // true: PlayQueue plays the head, the urgent sounds (priority above 6) and
  // keeps 4 to 6 for later calls, dropping the rest.
  virtual void SetPriorityMode(bool flag);

 protected:
  bool SoundEnable = true;
  int32_t SoundVolume = 100;
  int32_t SoundVolumeIndex = 0;
  std::array<std::shared_ptr<Sound>, QueueSize> SoundQueue;
  int32_t SoundQueueBound = -1;
  std::shared_ptr<Sound> SacrificeSound;
  double LastPlayTime = 0;

 public:
  int32_t SacrificeInterval = 0;

 protected:
  std::array<int32_t, QueueSize> PriorityQueue{};
  bool PriorityMode = false;
};
