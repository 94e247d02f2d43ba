/*
 * Keeps the mute flag, the volume and the step number in agreement and feeds sounds to the output
 * from a sorted array. SetEnable and SetVolume write all three together; SaveData and RestoreData
 * turn the step into a code and back. PushQueue inserts into two parallel arrays whose last used
 * slot is SoundQueueBound, -1 when empty, and PlayQueue takes from their front. Queued sounds
 * start through Play, which checks the mute flag and notes the time that the keep-alive test
 * reads.
 */
#include "components/SoundPlayer.h"

#include <utility>

#include "platform/Sound.h"
#include "platform/Utilities.h"

namespace {
constexpr int32_t MuteStep = 9;
// Outside 0 to 8 like MuteStep, so both are saved as "0", and a disabled player comes back from
// RestoreData with MuteStep.
constexpr int32_t DisabledStep = 99;
// Indexed by step in parallel with StepCodes; both need AudibleSteps entries, or a valid step
// would read past the end.
constexpr int32_t StepVolumes[] = {100, 70, 50, 35, 25, 17, 12, 8, 6};
constexpr const char* StepCodes[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
constexpr int32_t AudibleSteps = 9;
constexpr const char* MuteCode = "0";

bool IsAudibleStep(int32_t step) { return step >= 0 && step < AudibleSteps; }
}  // namespace

SoundPlayer::SoundPlayer() { Constructor(); }

void SoundPlayer::Constructor() {
  SoundEnable = true;
  SoundVolume = 100;
  SoundVolumeIndex = 0;
  PriorityMode = false;
  // The bound alone empties the queue: PushQueue overwrites a slot before PlayQueue reads it.
  SoundQueueBound = -1;
}

std::string SoundPlayer::VersionInfo() { return "2012-05-19,1"; }

void SoundPlayer::Play(const std::shared_ptr<Sound>& sound) {
  if (!sound || !SoundEnable) return;
  sound->Volume = SoundVolume;
  sound->Play();
  LastPlayTime = Microseconds();
}

// Enabling goes to full volume, not back to the step used before.
void SoundPlayer::SetEnable(bool flag) {
  SoundEnable = flag;
  if (flag) {
    SoundVolume = 100;
    SoundVolumeIndex = 0;
  } else {
    SoundVolume = 0;
    SoundVolumeIndex = DisabledStep;
  }
}

bool SoundPlayer::RefEnable() { return SoundEnable; }

void SoundPlayer::Beep() {
  // Without the :: this method would call itself.
  if (SoundEnable) ::Beep();
}

void SoundPlayer::SetVolume(int32_t step) {
  // An audible step also lifts a mute set by SetEnable(false).
  if (IsAudibleStep(step)) {
    SoundEnable = true;
    SoundVolume = StepVolumes[step];
    SoundVolumeIndex = step;
  } else {
    SoundEnable = false;
    SoundVolume = 0;
    SoundVolumeIndex = MuteStep;
  }
}

int32_t SoundPlayer::RefVolume() { return SoundVolumeIndex; }

std::string SoundPlayer::SaveData() {
  return IsAudibleStep(SoundVolumeIndex) ? StepCodes[SoundVolumeIndex] : MuteCode;
}

void SoundPlayer::RestoreData(const std::string& code) {
  // Only the exact codes count; anything else stored there means full volume.
  int32_t step = 0;
  if (code == MuteCode) {
    step = MuteStep;
  } else {
    for (int32_t i = 0; i < AudibleSteps; ++i) {
      if (code == StepCodes[i]) {
        step = i;
        break;
      }
    }
  }
  SetVolume(step);
}

void SoundPlayer::PushQueue(const std::shared_ptr<Sound>& sound, int32_t priority) {
  if (!sound || priority <= 0) return;
  // The shift below writes up to SoundQueueBound + 1, so the last slot must still be free.
  if (SoundQueueBound >= QueueSize - 1) return;
  if (SoundQueueBound < 0) {
    SoundQueue[0] = sound;
    PriorityQueue[0] = priority;
    SoundQueueBound = 0;
    return;
  }
  // Shift the lower priorities up; equal ones stay ahead, so pushes of one
  // priority keep their order.
  int32_t slot = SoundQueueBound;
  // With 7, 5, 5, 2 queued, a new 5 moves only the 2 and lands in slot 3.
  while (slot >= 0 && PriorityQueue[slot] < priority) {
    SoundQueue[slot + 1] = std::move(SoundQueue[slot]);
    PriorityQueue[slot + 1] = PriorityQueue[slot];
    --slot;
  }
  SoundQueue[slot + 1] = sound;
  PriorityQueue[slot + 1] = priority;
  ++SoundQueueBound;
}

void SoundPlayer::PlayQueue() {
  if (SoundQueueBound < 0) {
    // An interval of 50 means 5,000,000 microseconds. A muted Play leaves LastPlayTime alone, so
    // the test stays true until a sound really starts.
    if (SacrificeSound && Microseconds() - LastPlayTime > SacrificeInterval * 100000.0) {
      Play(SacrificeSound);
    }
    return;
  }

  // The head always plays, whatever its priority.
  Play(SoundQueue[0]);
  SoundQueue[0] = nullptr;
  PriorityQueue[0] = 0;
  if (SoundQueueBound == 0) {
    SoundQueueBound = -1;
    return;
  }

  if (!PriorityMode) {
    for (int32_t slot = 1; slot <= SoundQueueBound; ++slot) {
      Play(SoundQueue[slot]);
      SoundQueue[slot] = nullptr;
      PriorityQueue[slot] = 0;
    }
    SoundQueueBound = -1;
    return;
  }

  // Urgent sounds play now, minor ones are dropped, the middle ones move to
  // the front and wait for the following calls, one as the head of each.
  int32_t kept = 0;
  // From 9, 7, 5, 4, 2 this call plays 9 and 7, drops 2 and leaves 5, 4 with a bound of 1; the
  // next call plays 5, the one after it 4.
  for (int32_t slot = 1; slot <= SoundQueueBound; ++slot) {
    const int32_t priority = PriorityQueue[slot];
    if (priority > 6) {
      Play(SoundQueue[slot]);
    } else if (priority >= 4) {
      // kept < slot always, so clearing the source below never hits it.
      SoundQueue[kept] = std::move(SoundQueue[slot]);
      PriorityQueue[kept] = priority;
      ++kept;
    }
    SoundQueue[slot] = nullptr;
    PriorityQueue[slot] = 0;
  }
  SoundQueueBound = kept - 1;
}

void SoundPlayer::SetSacrifice(const std::shared_ptr<Sound>& sound, int32_t n) {
  SacrificeSound = sound;
  SacrificeInterval = n;
}

void SoundPlayer::SetPriorityMode(bool flag) { PriorityMode = flag; }
