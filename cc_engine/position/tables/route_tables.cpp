/*
 * Fills the square-pair tables for blocked horse and elephant steps and for two-step horse routes.
 * Each group is zeroed before its builder runs, because a pair no builder writes must read 0,
 * which readers such as the quiet check generator take as no route or no leg. Pieces play no part
 * here, so a reader has to test the stored squares against the board itself.
 */
#include "cc_engine/position/tables/route_tables.h"

#include <cstring>

#include "cc_engine/position/advisor_elephant_squares.h"
#include "cc_engine/position/fixed_tables.h"

namespace cc {

std::uint8_t horseLeg[kPairTableSize];
std::uint8_t elephantEye[kPairTableSize];
Move horseRoute1[kPairTableSize];
Move horseRoute2[kPairTableSize];
std::uint8_t horseRoute1Leg1[kPairTableSize];
std::uint8_t horseRoute1Leg2[kPairTableSize];
std::uint8_t horseRoute2Leg1[kPairTableSize];
std::uint8_t horseRoute2Leg2[kPairTableSize];

namespace {

bool routeTablesBuilt = false;

// Squares reached by adding a step may fall outside the 208-entry tables.
bool playing(int sq) { return isPlayingSquare(sq); }

// Works backwards from the target t through the middle square m to the start s. For t = e1 (106),
// i = 2 gives m = c2 (137) with leg d2 (121), and j = 4 gives s = b0 (155) with leg b1 (154). Two
// different steps can be made in either order, so a pair has at most two routes and two slots
// suffice.
void buildRoutes() {
  for (Square t = kFirstPlayingSquare; t <= kLastPlayingSquare; ++t) {
    for (int i = 0; i < 8; ++i) {
      const Square m = t + horseSteps[i];
      if (!playing(t) || !playing(m)) continue;
      const Square legMT = t + horseRouteLegSteps[i];
      for (int j = 0; j < 8; ++j) {
        const Square s = m + horseSteps[j];
        if (s == t || !playing(s)) continue;
        const Square legSM = m + horseRouteLegSteps[j];
        const int at = pairIndex(s, t);
        // The route found first (lower i, then lower j) is route 1.
        const bool first = horseRoute1[at] == 0;
        (first ? horseRoute1 : horseRoute2)[at] = makeMoveValue(s, m);
        (first ? horseRoute1Leg1 : horseRoute2Leg1)[at] = static_cast<std::uint8_t>(legSM);
        (first ? horseRoute1Leg2 : horseRoute2Leg2)[at] = static_cast<std::uint8_t>(legMT);
      }
    }
  }
}

// The leg lies beside the start square, so the two directions of a pair differ: b0 to c2 is
// blocked at b1, c2 to b0 at c1.
void buildHorseLegs() {
  for (Square f = kFirstPlayingSquare; f <= kLastPlayingSquare; ++f) {
    if (!playing(f)) continue;
    for (int k = 0; k < 8; ++k) {
      const Square t = f + horseSteps[k];
      const Square leg = f + horseLegSteps[k / 2];
      if (playing(t) && playing(leg)) horseLeg[pairIndex(f, t)] = static_cast<std::uint8_t>(leg);
    }
  }
}

// The river is not tested: a bank square gets entries for the steps across it,
// and readers keep elephants at home by testing the target square.
void buildElephantEyes() {
  for (Square f = kFirstPlayingSquare; f <= kLastPlayingSquare; ++f) {
    if (!redElephantSquares[f] && !blackElephantSquares[f]) continue;
    for (int k = 0; k < 4; ++k) {
      const Square t = f + elephantSteps[k];
      // The eye is the midpoint, half the step: from c0, step 30 reaches a2 and 15 gives b1.
      const Square eye = f + elephantSteps[k + 4];
      if (playing(t) && playing(eye)) elephantEye[pairIndex(f, t)] = static_cast<std::uint8_t>(eye);
    }
  }
}

}  // namespace

void initHorseRouteTables() {
  if (routeTablesBuilt) return;
  routeTablesBuilt = true;
  // This must precede buildRoutes, which reads horseRoute1 to see whether a pair already has its
  // first route.
  std::memset(horseRoute1, 0, sizeof horseRoute1);
  std::memset(horseRoute2, 0, sizeof horseRoute2);
  std::memset(horseRoute1Leg1, 0, sizeof horseRoute1Leg1);
  std::memset(horseRoute1Leg2, 0, sizeof horseRoute1Leg2);
  std::memset(horseRoute2Leg1, 0, sizeof horseRoute2Leg1);
  std::memset(horseRoute2Leg2, 0, sizeof horseRoute2Leg2);
  buildRoutes();
  std::memset(horseLeg, 0, sizeof horseLeg);
  buildHorseLegs();
  std::memset(elephantEye, 0, sizeof elephantEye);
  buildElephantEyes();
}

}  // namespace cc
