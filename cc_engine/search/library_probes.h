// The rules by which the search consults the outside endgame library: when a
// node may ask, what it sends, and how an answer becomes a score. The steps
// that ask belong to the root search, alpha-beta and the quiescence search;
// these functions are what they call.
//
// An answer is -1 for a position the library does not hold, 255 for a draw,
// else odd when the side to move wins and even when it loses, in
// (answer mod 1000) plies. A win in n plies at ply p scores
// LIBRARY_WIN_SCORE - n/2 - p; a loss the negation.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"
#include "cc_engine/search/endgame_library.h"

namespace cc {

// Answered probes below the root in the current search; think clears it.
extern std::uint32_t libraryProbeCount;

// The library's draw.
constexpr std::int32_t kLibraryDraw = 255;

// Whether the root (at `ply`) may ask: the setting is on, ply is within the
// depth, the library is loaded and its files cover the material.
bool mayProbeLibraryAtRoot(std::int32_t ply);
// The same below the root, where moreover each side has at most two major
// pieces and ply stays below the depth.
bool mayProbeLibrary(std::int32_t ply);

// Below the root: fills the position and sends LibraryProbe. Returns the
// answer, counting it in libraryProbeCount, or kLibraryUnknown. Any negative
// answer counts as unknown.
std::int32_t probeLibrary();

// At the root: LibraryRootProbe with the game's last move; the answer or
// kLibraryUnknown.
std::int32_t probeLibraryAtRoot();
// At the root, after an answer of probeLibraryAtRoot: LibraryBestMove, as a
// move the side to move may play here, or 0 when the library names none (or
// names one that is not legal), and then the normal search runs.
Move libraryRootMove();

// The score of a known answer by its parity and distance, at `ply`.
std::int32_t libraryVerdictScore(std::int32_t answer, std::int32_t ply);

// Below the root: a draw scores 0; after a capture only the verdict counts,
// not the distance (`afterCapture`, alpha-beta only: the quiescence
// search keeps the distance).
std::int32_t libraryScoreBelowRoot(std::int32_t answer, std::int32_t ply,
                                   bool afterCapture);

// At the root: a draw is a draw (0, not a library score, so the deepening's
// stop on library results does not fire on it); a win or loss as below.
std::int32_t libraryScoreAtRoot(std::int32_t answer, std::int32_t ply);

// Whether the move that led to the current node captured.
bool reachedByCapture();

}  // namespace cc
