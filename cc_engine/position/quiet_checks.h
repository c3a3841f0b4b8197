// The non-capturing moves of the side to move that check the enemy king, for
// the search to try in a stage of their own.
#pragma once

namespace cc {

// Replaces checks and checkCount of movePicker[searchPly], in the order the
// pickers serve them: horses (direct checks, then the moves of an own piece
// on the leg of a horse jump onto the king), pawns (from their check zone),
// chariots (moving the only piece between a chariot and the king, then direct
// checks), cannons (direct checks, then moving one of exactly two pieces
// between a cannon and the king). The two screen searches run only while
// searchPly <= iterationDepth. Neither legality nor the own king is tested,
// and a move two families produce is listed twice.
void generateQuietChecks();

}  // namespace cc
