/*
 * Each call makes one scan and at most one swap, so a caller that advances the start by one each
 * time gets the entries in descending score.
 */
#include "cc_engine/position/move_selection.h"

#include <utility>

namespace cc {

void selectBest(MoveEntry* list, int start, int end) {
  if (start + 1 >= end) return;
  int best = start;
  for (int i = start + 1; i < end; ++i)
    if (list[i].score > list[best].score) best = i;
  if (best != start) std::swap(list[start], list[best]);
}

void pickBestCapture(MovePicker& picker) {
  const int start = picker.cursor, end = picker.moveCount;
  if (start + 1 >= end) return;
  MoveEntry* list = picker.moves;
  // Reads the live board, so the position must still be the one the moves start from.
  auto moverValue = [list](int i) { return pieceOrderValue[board[moveFrom(list[i].move)]]; };
  int best = start;
  for (int i = start + 1; i < end; ++i)
    if (list[i].score > list[best].score ||
        (list[i].score == list[best].score && moverValue(i) < moverValue(best)))
      best = i;
  if (best != start) std::swap(list[start], list[best]);
}

}  // namespace cc
