/*
 * Finds a sound among the embedded resources and hands its bytes to the wave player, provided
 * soundOn is exactly 1.
 */
#include "player/frame/sound_playback.h"

#include "platform/sound/wave_player.h"
#include "resources/embedded_resources.h"

namespace zm {

std::uint32_t soundOn = 0;

bool playSoundResource(int soundId) {
  if (soundOn != 1) return false;
  const auto wave = findResource(ResourceKind::Sound, soundId);
  if (wave.empty()) return false;
  return platform::playWaveFromMemory(wave);
}

}  // namespace zm
