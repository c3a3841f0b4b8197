// Random positions for property tests: every piece on a square it can stand
// on, the kings not facing each other and the side that has just moved not in
// check. The check-rich kind crowds the attackers of the side to move around
// the enemy king, so that checks, screens and pins are common.
#pragma once

#include <random>
#include <utility>
#include <vector>

#include "cc_engine/position/types.h"

namespace cc::test {

enum class Crowding { Spread, AroundEnemyKing, AroundOwnKing };

struct RandomPositionOptions {
  Side toMove = Red;
  double keepProbability = 0.7;  // of each piece but the kings
  Crowding crowding = Crowding::AroundEnemyKing;
  bool sideToMoveInCheck = false;  // draw until the side to move is in check
};

// A placement meeting the options, drawn until one is found.
std::vector<std::pair<PieceIndex, Square>> randomPlacement(std::mt19937& rng,
                                                           const RandomPositionOptions& options);

// Draws a placement and makes it the working position.
void setRandomPosition(std::mt19937& rng, const RandomPositionOptions& options);

}  // namespace cc::test
