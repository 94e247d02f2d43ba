#pragma once
// The game's sounds go to the application's sound player, to be played at
// the end of the tick, highest priority first: a move over the start and the
// result, and those over the gauge's landing.
#include <cstdint>
#include <memory>

class Sound;

namespace SoundPriority {
constexpr int32_t Move = 8;    // PanelSnd, MoveSnd
constexpr int32_t Result = 5;  // StartSnd, CompleteSnd, FailSnd
constexpr int32_t Knock = 2;   // KnockSnd
}  // namespace SoundPriority

// Nothing is queued while there is no application object or no player yet.
void QueueSound(const std::shared_ptr<Sound>& sound, int32_t priority);
