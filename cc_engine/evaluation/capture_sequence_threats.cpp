/*
 * Turns a capture counter's verdict on one square into a score, with two entry points that differ
 * only in counter and divisor. The side's flag is both guard and result: once a win sets it, later
 * calls return 0 before counting.
 */
#include "cc_engine/evaluation/capture_sequence_threats.h"

#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/position/board.h"

namespace cc {
namespace {

using SequenceCount = int (*)(Side, Square, std::int32_t&);

std::int32_t sequenceThreat(SequenceCount sequence, std::int32_t divisor, Square square,
                            Side side, ScoreRecord& record) {
  std::uint8_t& flag = side == Red ? record.redThreat : record.blackThreat;
  if (flag != 0) return 0;
  if (!isPlayingSquare(square)) return 0;
  const PieceIndex here = board[square];
  if (belongsTo(here, side)) return 0;
  std::int32_t count = 0;
  int won;
  {
    ExchangeRecordsScope scope;
    won = sequence(side, square, count);
  }
  if (won) {
    flag = 1;
    return sideToMove == side ? 3500 : 350;
  }
  // Multiplied first, so three captures give 300 / 5 = 60, or 150 in the chariot form.
  return 100 * count / divisor;
}

}  // namespace

std::int32_t evalCaptureSequenceThreat(Square square, Side side, ScoreRecord& record) {
  return sequenceThreat(seeCountRestricted, 5, square, side, record);
}

std::int32_t evalChariotCaptureSequenceThreat(Square square, Side side, ScoreRecord& record) {
  return sequenceThreat(seeCountRook, 2, square, side, record);
}

}  // namespace cc
