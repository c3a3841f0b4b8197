// Plays a sound held in memory (a RIFF WAVE file's bytes) on the default
// audio device and returns when it has ended.
#pragma once

#include <span>

namespace zm::platform {

// False when the bytes are no wave the player can read or no audio device
// can be opened; the caller carries on in silence.
bool playWaveFromMemory(std::span<const unsigned char> wave);

// Length in milliseconds of a wave's samples; 0 for bytes that are no wave.
int waveDurationMs(std::span<const unsigned char> wave);

}  // namespace zm::platform
