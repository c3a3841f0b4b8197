// The per-ply record in which the move generators leave their lists for the
// search's stage machines, and the two ordering scores every generator uses.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/types.h"
#include "cc_engine/position/keys/history_tables.h"

namespace cc {

struct MoveEntry {
  Move move;
  std::int32_t score;  // higher is tried earlier
};

// One side has at most 119 pseudo-legal moves and 145 quiet checks; the lists
// are sized with room to spare so that no generator needs a capacity test.
constexpr int kMoveListCapacity = 256;
constexpr int kCheckListCapacity = 256;
constexpr int kDeferredListCapacity = 256;
constexpr int kTriedListCapacity = 256;

struct MovePicker {
  std::uint32_t stage;
  std::int32_t moveCount;
  std::int32_t deferredCount;
  std::int32_t cursor;
  Move hashMove;
  Move pvMove;
  std::uint32_t checker;  // piece checking the side to move, 0 when none
  Move threatMove;
  Move killer1;
  Move killer2;
  Move returnedPvMove;  // pvMove already handed out by a quiescence picker
  std::int32_t checkCount;
  std::int32_t triedCount;
  MoveEntry checks[kCheckListCapacity];
  MoveEntry moves[kMoveListCapacity];
  MoveEntry deferred[kDeferredListCapacity];  // captures put aside to try last
  Move tried[kTriedListCapacity];
};

// Values of MovePicker::stage. The search's pickers walk them in this order
// and the search reads the stage of the move it is searching; the picker used
// in check passes only through PvMove, Captures, NextCapture, QuietMoves and
// NextQuietMove. 7 and anything above LosingCapture serve nothing.
namespace stage {
constexpr std::uint32_t PvMove = 0, HashMove = 1, ThreatMove = 2, Captures = 3, NextCapture = 4,
                        Killer1 = 5, Killer2 = 6, QuietChecks = 8, NextQuietCheck = 9,
                        QuietMoves = 10, NextQuietMove = 11, DeferredCapture = 12,
                        LosingCapture = 13;
}  // namespace stage

// Record n serves search ply n.
extern MovePicker movePicker[kSearchPlies];

// Move-ordering value of each piece index; the exchange evaluation has its own.
inline constexpr std::array<std::int32_t, kPieceSlots> pieceOrderValue = {
    0,
    10000, 185, 185, 195, 195, 550, 550, 1280, 1280, 600, 600, 100, 100, 100, 100, 100,
    10000, 185, 185, 195, 195, 550, 550, 1280, 1280, 600, 600, 100, 100, 100, 100, 100};

// Most valuable victim first, least valuable attacker first.
inline std::int32_t captureScore(PieceIndex victim, PieceIndex mover) {
  return pieceOrderValue[victim] - pieceOrderValue[mover];
}

// The history ratio good*200/tried, in unsigned 32-bit arithmetic: the product
// wraps and the quotient's bits are taken as the score unchanged.
inline std::int32_t quietScore(PieceKind kind, Square from, Square to) {
  const int i = pairIndex(from, to);
  const std::uint32_t good = historyGood[kind][i];
  if (good == 0) return 0;  // the common case, without a division
  return static_cast<std::int32_t>((good * 200u) / historyTried[kind][i]);
}

// Appends one entry to a generator's list.
inline void addEntry(MoveEntry* list, int& n, Square from, Square to, std::int32_t score) {
  assert(n < kMoveListCapacity);
  list[n++] = MoveEntry{makeMoveValue(from, to), score};
}

}  // namespace cc
