// The searches below the root: the full-width alpha-beta search and the
// quiescence search that resolves captures and near checks at its horizon.
// Depths count sixteenths of a ply (kOnePly); scores follow engine_state.h.
#pragma once

#include <array>
#include <cstdint>

#include "cc_engine/position/game_record.h"
#include "cc_engine/position/types.h"

namespace cc {

// Nodes this deep return their static value unsearched: the per-ply tables
// have kSearchPlies rows.
constexpr int kMaxSearchPly = kSearchPlies - 1;

// Marks a ply record's evaluation as not yet computed.
constexpr std::int32_t kNoEvaluation = static_cast<std::int32_t>(0xEFFFFFFFu);

// Ply of the node where the current quiescence search began; the two plies
// after it still try quiet checks.
extern std::int32_t quiescenceStartPly;
// Set while a null-move or internal-deepening subsearch runs: no null move
// and no static pruning inside it.
extern std::uint32_t inNullSearch;
// By history index: the null move failed badly at that node.
extern std::uint8_t nullFailed[kPlyRecordCapacity];

// Late moves past this count are pruned, by remaining plies.
inline constexpr std::array<std::int32_t, 7> lateMoveLimit = {3, 5, 9, 13, 18, 24, 37};

// Depth stored with a library answer: deeper than any search reaches.
constexpr std::int32_t kLibraryDepth = 250;

// Static pruning margin for the remaining depth d (sixteenths).
constexpr std::int32_t depthMargin(std::int32_t d) { return d < 32 ? 200 : (d / 16) * 300 + 100; }

// Fail-hard principal-variation search of the working position at searchPly.
// nullAllowed is 0 for the searches that must not pass (root, null move,
// verification, internal deepening, single reply).
std::int32_t alphaBeta(std::int32_t alpha, std::int32_t beta, std::int32_t depth16, int nullAllowed);

// Captures, and near the horizon quiet checks, until the position is quiet.
std::int32_t quiesce(std::int32_t alpha, std::int32_t beta);

// 1 when the move just made (its piece on the target square, the opponent to
// move) threatens enough that it must not be pruned or reduced.
int isThreatMove(Move move);

}  // namespace cc
