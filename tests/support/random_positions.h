// Random positions for property tests, of two kinds.
//
// Legal ones: every piece on a square it can stand on, the kings not facing
// each other and the side that has just moved not in check. The check-rich
// kind crowds the attackers of the side to move around the enemy king, so
// that checks, screens and pins are common.
//
// Loose ones, for the rules and detectors, which must answer on any board:
// the kings in their palaces and advisors and elephants on their own squares,
// but pawns anywhere, and either king may be in check.
#pragma once

#include <random>

#include "cc_engine/position/types.h"
#include "tests/support/positions.h"

namespace cc::test {

enum class Crowding { Spread, AroundEnemyKing, AroundOwnKing };

// Each crowding in turn, for the i-th position of a property test.
constexpr Crowding crowdingInTurn(int i) {
  return i % 3 == 0 ? Crowding::Spread : i % 3 == 1 ? Crowding::AroundEnemyKing : Crowding::AroundOwnKing;
}

struct RandomPositionOptions {
  Side toMove = Red;
  double keepProbability = 0.7;  // of each piece but the kings
  Crowding crowding = Crowding::AroundEnemyKing;
  bool sideToMoveInCheck = false;  // draw until the side to move is in check
};

// A legal placement meeting the options, drawn until one is found.
Placement randomPlacement(std::mt19937& rng, const RandomPositionOptions& options);

// Draws a placement and makes it the working position.
void setRandomPosition(std::mt19937& rng, const RandomPositionOptions& options);

// A loose placement; each piece but the kings is present with one chance per
// placement, itself drawn between 0.2 and 0.9.
Placement randomPlacement(std::mt19937& rng);

}  // namespace cc::test
