#include "cc_engine/search/score_text.h"

#include <cstdio>
#include <cstdlib>

#include "cc_engine/search/engine_state.h"

namespace cc {

namespace {

// The library's draw, as the root reads it from a win score: a distance of
// 255 plies halved.
constexpr std::int32_t kLibraryDrawDistance = 127;

// A score this close to MATE_SCORE is printed without a distance.
constexpr std::int32_t kMateAtOnce = MATE_SCORE - 1;

// Scores are folded by this much into "#" marks.
constexpr std::int32_t kBonusFold = 5000;

bool isLibraryResult(std::int32_t s) {
  return (s > -LIBRARY_WIN_SCORE && s < -kLibraryBound) ||
         (s > kLibraryBound && s < LIBRARY_WIN_SCORE);
}

}  // namespace

void scoreToText(std::int32_t s, std::span<char> out) {
  if (out.empty()) return;
  if (s <= -kMateAtOnce) {
    std::snprintf(out.data(), out.size(), "MATE in -0");
  } else if (s >= kMateAtOnce) {
    std::snprintf(out.data(), out.size(), "MATE in +0");
  } else if (isMateScore(s)) {
    // Plies to the mate, halved: negative when the side to move is mated.
    std::snprintf(out.data(), out.size(), " MATE in %d ",
                  ((s < 0 ? -MATE_SCORE : MATE_SCORE) - s) / 2);
  } else if (isLibraryResult(s)) {
    const std::int32_t d = (s < 0 ? -LIBRARY_WIN_SCORE : LIBRARY_WIN_SCORE) - s;
    if (d == kLibraryDrawDistance)
      std::snprintf(out.data(), out.size(), "EGTB DRAW");
    else
      std::snprintf(out.data(), out.size(), " EGTB %d ", d);
  } else {
    // Both taken toward zero, so a negative score keeps its sign on the
    // pawns and its marks count the folds dropped.
    const std::int32_t folds = std::abs(s / kBonusFold);
    const char* mark = folds == 0 ? "" : folds == 1 ? "#" : folds == 2 ? "##" : "###";
    std::snprintf(out.data(), out.size(), "%6.2f %s", (s % kBonusFold) * 0.01, mark);
  }
}

}  // namespace cc
