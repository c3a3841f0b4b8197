/*
 * Copies the position's global variables byte by byte into one buffer and names the ones that
 * differ between two such copies. parts() fixes the order and sizes for both jobs: take() appends
 * the parts in that order, and describeDifference walks the same list to find each part's offset.
 */
#include "tests/support/position_snapshot.h"

#include <cstring>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/occupancy.h"
#include "cc_engine/position/keys/position_key.h"

namespace cc::test {
namespace {

struct Part {
  const char* name;
  const void* data;
  std::size_t size;
};

template <typename T>
Part part(const char* name, const T& data) {
  // Binding by reference keeps an array's type, so sizeof counts the whole array and not a
  // pointer.
  return {name, &data, sizeof data};
}

std::vector<Part> parts(bool withRecords) {
  // A Part holds only an address, so the copy of the pointer is static to outlive this call.
  static PlyRecord* base;
  base = plyRecordBase;
  std::vector<Part> out = {
      part("board", board),
      part("boardPiece", boardPiece),
      part("posPiece", posPiece),
      part("rankOccupancy", rankOccupancy),
      part("fileOccupancy", fileOccupancy),
      part("sideToMove", sideToMove),
      part("positionKey", positionKey),
      part("pieceSquareScore", pieceSquareScore),
      part("pieceCountOfKind", pieceCountOfKind),
      part("spareCounter", spareCounter),
      part("majorCount", majorCount),
      part("phaseMaterial", phaseMaterial),
      part("quietMoveCount", quietMoveCount),
      part("gamePly", gamePly),
      part("searchPly", searchPly),
      part("plyRecordBase", base),
  };
  // The records come last, so a snapshot without them has the same offsets as one with them.
  if (withRecords) out.push_back(part("gameRecord", gameRecord));
  return out;
}

PositionSnapshot take(bool withRecords) {
  PositionSnapshot s;
  for (const Part& p : parts(withRecords)) {
    const auto* b = static_cast<const unsigned char*>(p.data);
    s.bytes.insert(s.bytes.end(), b, b + p.size);
  }
  return s;
}

}  // namespace

PositionSnapshot snapshotPosition() { return take(false); }
PositionSnapshot snapshotPositionAndRecords() { return take(true); }

std::string describeDifference(const PositionSnapshot& before, const PositionSnapshot& after) {
  std::string out;
  std::size_t at = 0;
  for (const Part& p : parts(true)) {
    // Stops where the shorter snapshot ends: when one was taken without records, gameRecord is not
    // compared.
    if (at + p.size > before.bytes.size() || at + p.size > after.bytes.size()) break;
    if (std::memcmp(before.bytes.data() + at, after.bytes.data() + at, p.size) != 0)
      out += std::string(out.empty() ? "" : ", ") + p.name;
    at += p.size;
  }
  return out.empty() ? "nothing" : out;
}

}  // namespace cc::test
