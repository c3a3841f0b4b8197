// The opening recognised in the current game and the interface language its
// name is shown in; both are reset or set from outside the records module.
#pragma once

#include <cstdint>

namespace cc {

// Number 1..21 of the last opening the game passed through; 0 after a new game.
extern std::uint32_t currentOpening;

// Column of the translated texts: 0 French, 1 English, 2 Spanish, 3 German,
// 4 simplified Chinese (GBK), 5 traditional Chinese. Set by the user interface.
extern std::uint32_t languageIndex;
constexpr std::uint32_t kLanguageCount = 6;

}  // namespace cc
