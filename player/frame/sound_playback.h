// The program's five sounds, played from the resources built into it.
#pragma once

#include <cstdint>

namespace zm {

inline constexpr int kSoundIllegalMove = 148;
inline constexpr int kSoundMove = 149;
inline constexpr int kSoundGameOver = 150;
inline constexpr int kSoundNewGame = 151;
inline constexpr int kSoundCheck = 152;

// 1 when sounds are on ("Options"/"Sound").
extern std::uint32_t soundOn;

// Plays the sound resource to its end when sounds are on; false when they
// are off, the program has no such sound or no audio device answers.
bool playSoundResource(int soundId);

}  // namespace zm
