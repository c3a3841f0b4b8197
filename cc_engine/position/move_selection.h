// Picking the best remaining entry of a move list, one at a time, so that a
// cutoff on the first move costs one scan and no sort.
#pragma once

#include "cc_engine/position/move_picker.h"

namespace cc {

// Swaps the entry with the greatest score among list[start] .. list[end - 1]
// into list[start]; the earliest of equal scores wins.
void selectBest(MoveEntry* list, int start, int end);

// Swaps the capture with the greatest score among moves[cursor] ..
// moves[moveCount - 1] into moves[cursor]; among equal scores the one whose
// moving piece (the piece on its from-square) has the lower pieceOrderValue,
// and among those the earliest.
void pickBestCapture(MovePicker& picker);

}  // namespace cc
