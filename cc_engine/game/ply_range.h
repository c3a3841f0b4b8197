// The half-moves a game analysis walks, cut to the game; the analysis's own,
// kept from the programs, which ask for any range through game_analysis.h.
#pragma once

namespace cc {

// Half-moves first..last of a game; empty when first > last.
struct PlyRange {
  int first;
  int last;
  bool empty() const { return first > last; }
};

// The part of first..last that lies in a game of `length` half-moves.
PlyRange clampToGame(int first, int last, int length);

}  // namespace cc
