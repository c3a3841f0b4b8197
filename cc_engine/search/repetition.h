// Adjudication of a position that repeats one of the game or of the current
// line: the side that keeps checking, or keeps chasing an unprotected piece
// that has to flee, loses; mutual checks or attacks are a draw.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// `i` is the index in gameRecord of the last move (gamePly + searchPly - 1);
// `n` is 3 for the first test of a four-ply repetition and 2k + 1 for one at
// 2k plies; `checker` is the piece checking the side to move now, 0 for none.
// 1 with the score (from the side to move's view) in `score` when decided, 0
// when the rules cannot tell. A decided win or loss never reaches the mate
// band: it is clamped to kMateBound, because a repetition is no mate and must
// not be treated as one by the hash, the stop rules or the texts. The
// position, the game record and the search's records are left as they were.
int judgeRepetition(int n, int i, PieceIndex checker, std::int32_t& score);

// The same verdict before the clamp, as the rules state it: W = 3199999 - ply
// for a win, ply - 3199999 for a loss, and a few steps off those for the
// check rules (their distances keep repeated checks apart).
int repetitionRuleScore(int n, int i, PieceIndex checker, std::int32_t& score);

}  // namespace cc
