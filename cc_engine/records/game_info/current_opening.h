// The opening recognised in the current game and the interface language its
// name is shown in; both are reset or set from outside the records module.
#pragma once

#include <cstdint>

#include "cc_engine/records/game_info/interface_languages.h"

namespace cc {

// Number 1..21 of the last opening the game passed through; 0 after a new game.
extern std::uint32_t currentOpening;

// The interface's language (a column of interface_languages.h), set by the
// user interface.
extern std::uint32_t languageIndex;

}  // namespace cc
