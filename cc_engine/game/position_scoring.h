// Fixed-depth scores of the game's position for a program that wants a verdict
// rather than a move (the book builder), the game record left as it was.
#pragma once

#include <cstdint>
#include <memory>

namespace cc {

// Lives for one position. It starts with cleared tables and no clock (only
// stopSearch ends its searches); each deepenTo goes on from the depth the
// last one reached, so the tables keep what the shallower searches found.
// When it goes, the records the searches wrote over are put back and the
// stop is cleared.
class PositionScoring {
 public:
  PositionScoring();
  ~PositionScoring();
  PositionScoring(const PositionScoring&) = delete;
  PositionScoring& operator=(const PositionScoring&) = delete;

  // Searches one ply deeper at a time up to `depth` plies, or until the
  // search is stopped, and returns the score of the last search, from the
  // side to move's view (0 before any).
  std::int32_t deepenTo(std::int32_t depth);
  // A stop ended the searches.
  bool stopped() const;

 private:
  // What the searches write over, kept aside until the scoring goes.
  struct Kept;
  std::unique_ptr<Kept> kept_;
  // False for a game ply the records cannot search behind: nothing runs.
  bool searchable_;
  std::int32_t depth_ = 0;
  std::int32_t score_ = 0;
};

}  // namespace cc
