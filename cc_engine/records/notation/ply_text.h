// A recorded ply as the user reads it: the record keeps its four piece-style
// texts, and the coordinate styles are written from its move.
#pragma once

#include <span>

#include "cc_engine/position/game_record.h"

namespace cc {

// The text of `record` in the style of notationType, cut to fit `out`.
void plyText(const PlyRecord& record, std::span<char> out);

}  // namespace cc
