// Commands a program gives the engine besides its options: a running search
// is asked to stop, and the search plies start again at the game's ply. The
// programs change the engine's state through these, never by assignment.
#pragma once

namespace cc {

// Every search node returns at once until clearStop; nothing the stopped
// search found is stored.
void stopSearch();
void clearStop();

// The search's ply count back to 0: what a set-up or the next search writes
// into the records starts at the game's ply.
void resetSearchPly();

}  // namespace cc
