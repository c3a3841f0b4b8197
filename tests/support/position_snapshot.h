// A copy of everything that makes up the working position and its bookkeeping,
// for tests of functions that must leave it exactly as they found it.
#pragma once

#include <string>
#include <vector>

namespace cc::test {

struct PositionSnapshot {
  std::vector<unsigned char> bytes;
  bool operator==(const PositionSnapshot&) const = default;
};

// board, boardPiece, posPiece, the occupancy words, sideToMove, positionKey,
// pieceSquareScore, every counter, quietMoveCount, gamePly, searchPly and
// plyRecordBase.
PositionSnapshot snapshotPosition();
// The same plus the whole game record.
PositionSnapshot snapshotPositionAndRecords();

// The names of the parts that differ, for a failure message.
std::string describeDifference(const PositionSnapshot& before, const PositionSnapshot& after);

}  // namespace cc::test
