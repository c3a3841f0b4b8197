// The notation the user chose, in which the engine writes moves; the programs
// read it through game_view.h and change it through engine_options.h.
#pragma once

#include "cc_engine/records/notation/move_notation.h"

namespace cc {

extern NotationType notationType;

}  // namespace cc
