/*
 * Forwards to the player found at call time, so sounds requested earlier are dropped, not kept.
 */
#include "game/GameSounds.h"

#include "components/Appl.h"
#include "components/SoundPlayer.h"

void QueueSound(const std::shared_ptr<Sound>& sound, int32_t priority) {
  Appl* app = App();
  if (app != nullptr && app->ItsSoundPlayer) app->ItsSoundPlayer->PushQueue(sound, priority);
}
