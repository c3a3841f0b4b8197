// The 21 openings the program names, each known by the exact position it
// reaches after its first plies, and their names in the six languages.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "cc_engine/position/types.h"
#include "cc_engine/records/game_info/interface_languages.h"

namespace cc {

constexpr int kOpeningCount = 22;  // entry 0 is no opening

// FEN text (FEN letters, with the side to move) of each opening's position.
extern const char* const openingFens[kOpeningCount];
// [opening][languageIndex]: French in CP1252, simplified Chinese in GBK.
using OpeningNameTable = std::array<std::array<const char*, kLanguageCount>, kOpeningCount>;
extern const OpeningNameTable openingNames;

// 1..21 for the first opening whose position equals the board or its
// left-right mirror (side to move from sideToMove), else 0.
std::uint16_t identifyOpening(const std::int8_t (&squares)[kSquareTableSize]);

// Copies the opening's name in the current language into `out` (cut to fit);
// 0 and numbers beyond the table give the empty text.
void openingName(std::uint32_t n, std::span<char> out);

}  // namespace cc
