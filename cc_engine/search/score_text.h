// The score as the thinking window and the game analysis print it: mates and
// library results as distances, other scores in pawns with one "#" for each
// 5000 of bonus dropped, so that large king-attack bonuses stay readable.
#pragma once

#include <cstdint>
#include <span>

namespace cc {

// Writes the text of `score` into `out` (cut to fit, always terminated).
void scoreToText(std::int32_t score, std::span<char> out);

}  // namespace cc
