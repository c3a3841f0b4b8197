/*
 * Sorts move entries in place by score, with one gapped insertion sort shared by both directions
 * through the comparison passed in; lists of fewer than two entries are left untouched.
 */
#include "cc_engine/search/move_sorting.h"

namespace cc {

namespace {

template <typename Before>
void shellSort(MoveEntry* entries, int n, Before before) {
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < n; ++i) {
      // The entry is copied out because the shifts below overwrite its slot.
      const MoveEntry e = entries[i];
      int j = i;
      for (; j >= gap && before(e.score, entries[j - gap].score); j -= gap) entries[j] = entries[j - gap];
      entries[j] = e;
    }
  }
}

}  // namespace

void sortMovesDescending(MoveEntry* entries, int n) {
  shellSort(entries, n, [](std::int32_t a, std::int32_t b) { return a > b; });
}

void sortMovesAscending(MoveEntry* entries, int n) {
  shellSort(entries, n, [](std::int32_t a, std::int32_t b) { return a < b; });
}

}  // namespace cc
