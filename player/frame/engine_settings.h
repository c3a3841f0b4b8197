// The settings the engine works with. The engine reads no settings file: the
// frame hands it these values when it is built and takes them back (the
// commands change them meanwhile) when it stores its settings.
#pragma once

#include <cstdint>

#include "player/frame/frame_settings.h"

namespace cc {
class THorloge;
}

namespace zm {

// Copies the plain values into the engine: handicap, pondering, the clock's
// periods, contempt, book modes, notation, learning switches, the evaluation
// level and piece values, the endgame library's depth and switch, sound.
void handEngineOptions(const FrameSettings& settings);

// Builds the engine's tables from the settings: the evaluator of the level,
// the position keys (once a process), the hash tables (automatic size for 0 or less), the
// learning table (the default one for 0) and the learning files.
void buildEngineTables(const FrameSettings& settings);

// Sudden death with an increment: each side gets the base time, no side runs.
void applyGameTimeControl(cc::THorloge& clock, std::uint32_t minutes, std::uint32_t seconds,
                          std::uint32_t increment);

// The stored time control: time per move (the clock counts up), a fixed
// depth, game time, or tournament periods.
void applyStoredTimeControl(const FrameSettings& settings);

// The engine's current values back into `settings`; the learning table's
// size in whole megabytes, at least 1.
void takeEngineOptions(FrameSettings& settings);

}  // namespace zm
