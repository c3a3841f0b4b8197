// What the game analysis writes on a move it judged: the played move beside
// the engine's choice, each with its score and expected line, and a "?" or
// "??" when the played move lost enough.
#pragma once

#include <cstdint>
#include <string>

#include "cc_engine/game/analysis_labels.h"

namespace cc {

// Losses beyond these earn the played move a mark.
constexpr std::int32_t kMistakeLoss = 150;
constexpr std::int32_t kBlunderLoss = 400;

struct AnalysedMove {
  int ply;  // half-move index in the game
  std::int32_t playedScore;  // both scores from the mover's view
  std::int32_t engineScore;
  std::string playedText, engineText;  // in the user's notation
  std::string playedLine, engineLine;  // expected continuations, may be empty
};

// Comment entry ply + 1 gets the two-line comment and its mark when the
// played move scores below the engine's, else loses comment and mark. A mark
// the move already had stays unless the loss earns one.
void commentAnalysedMove(const AnalysedMove& move, const AnalysisLabels& labels);

}  // namespace cc
