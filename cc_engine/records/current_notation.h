// The notation the user chose, in which the engine writes moves; the programs
// read it through game_view.h and change it through engine_options.h.
#pragma once

#include <cstdint>

namespace cc {

extern std::uint32_t notationType;  // a NotationType of move_notation.h

}  // namespace cc
