// The analysis of a game range as the programs ask for it: the verdicts on the
// chosen colours' moves are written as move comments and marks.
#pragma once

#include <cstdint>

#include "cc_engine/game/analysis_labels.h"

namespace cc {

// What the analysis dialog asks for. `output`, `includeVariation` and
// `recogniseBook` belong to the dialog and are not read here.
struct AnalysisRequest {
  std::int32_t firstPly;  // half-move indexes, both analysed
  std::int32_t lastPly;
  std::int32_t output;
  std::int32_t secondsPerMove;
  std::int32_t includeVariation;
  std::int32_t analyseRed;
  std::int32_t analyseBlack;
  std::int32_t learnGame;  // a quick pass first that teaches the learning table
  std::int32_t recogniseBook;
};

// Runs the analysis inside the caller's command; the caller turns pondering
// off and clears *stopFlag first, and sets it to stop the analysis between two
// positions (null: never). A New game asked for meanwhile ends the analysis
// and then starts the new game; any other stop request ends it with the game
// as it was. Either way the time control, learning settings and the game's
// position are restored; the comments written so far stay.
void analyzeGameReport(AnalysisRequest request, const std::uint32_t* stopFlag,
                       const AnalysisLabels& labels = kEnglishAnalysisLabels);

}  // namespace cc
