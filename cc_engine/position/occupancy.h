// Rank and file occupancy words of the working position and the tables derived
// from the board geometry that answer line questions in one or two look-ups.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// Bit k of a rank word is column k of that row; bit r of a file word is row r
// of that column. Kept bit by bit by the move functions.
extern std::uint16_t rankOccupancy[10];
extern std::uint16_t fileOccupancy[9];

// Square-bit tables, 0 off the board.
extern std::uint16_t rankBitOfSquare[kSquareTableSize];
extern std::uint16_t fileBitOfSquare[kSquareTableSize];
extern std::uint16_t rankBeyondMask[kSquareTableSize];  // columns below the square's
extern std::uint16_t fileBeyondMask[kSquareTableSize];  // rows below the square's

// Square-pair tables, [a*172 + b]: the bits strictly between two aligned squares.
extern std::uint16_t rankBetweenMask[kPairTableSize];
extern std::uint16_t fileBetweenMask[kPairTableSize];

extern std::uint8_t bitCount[512];

// Line tables indexed [word*10 + position].
constexpr int kLineTableSize = 1024 * 10;
extern std::uint16_t cannonAttackMask[kLineTableSize];
extern std::uint16_t cannonReachPlus[kLineTableSize];
extern std::uint16_t cannonReachMinus[kLineTableSize];
extern std::uint16_t fileMobility[kLineTableSize];
extern std::uint16_t rankMobility[kLineTableSize];

// The nearest occupied squares on both sides of a square along a line; a single
// target always stands in `first`.
struct CaptureTargets {
  std::uint8_t first;
  std::uint8_t second;
  std::uint8_t count;
};
constexpr int kCaptureTableSize = kSquareTableSize * 1024;
// [(sq << 10) | file word of sq's column]: increasing direction first.
extern CaptureTargets fileCaptureTable[kCaptureTableSize];
// [(sq << 10) | rank word of sq's row]: decreasing direction first.
extern CaptureTargets rankCaptureTable[kCaptureTableSize];

void rebuildOccupancy();
void initMobilityTables();
void initBoardTables();

}  // namespace cc
