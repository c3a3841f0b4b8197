// Commands a program gives the engine besides its options: a running search
// is asked to stop, and the search plies start again at the game's ply. The
// programs change the engine's state through these, never by assignment.
#pragma once

#include <cstdint>

namespace cc {

// Every search node returns at once until clearStop; nothing the stopped
// search found is stored.
void stopSearch();
void clearStop();

// The search's ply count back to 0: what a set-up or the next search writes
// into the records starts at the game's ply.
void resetSearchPly();

// The time a search may take for a move, in milliseconds.
void setMoveTimeLimit(std::uint32_t milliseconds);

// One full-width iteration of `depth` plies on the working position, the
// search prepared beforehand: the score for the side to move.
std::int32_t searchIteration(std::int32_t depth);

// After searches outside think: the game is `length` plies long again and
// the search's records start at the game's ply.
void restoreGameAfterSearch(std::int32_t length);

}  // namespace cc
