/*
 * Hands out the quiescence search's moves one per call: the old line's move, then captures, then
 * quiet checks in one of the two variants. The stage reached is kept in the ply's MovePicker, so
 * startQuiescencePicker must run before a node's first call; a return of 0 means that the moves
 * are used up.
 */
#include "cc_engine/position/board.h"
#include "cc_engine/position/capture_stage.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_selection.h"
#include "cc_engine/position/quiet_checks.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/move_pickers.h"

namespace cc {

namespace {

// The two pickers differ only in what follows the captures: nothing, or the
// quiet checks.
template <bool WithChecks>
Move nextQuiescence() {
  MovePicker& mp = movePicker[searchPly];
  switch (mp.stage) {
    case stage::PvMove:
      // The move was seeded from an earlier line and may not fit this position, so it is tested
      // first.
      if (followPv && mp.pvMove != 0 && isMovePseudoLegal(mp.pvMove)) {
        mp.returnedPvMove = mp.pvMove;
        mp.stage = stage::Captures;
        return mp.pvMove;
      }
      mp.returnedPvMove = 0;
      [[fallthrough]];
    case stage::Captures:
      // From here on the moves leave the old line, so the nodes below must not follow it.
      followPv = 0;
      // The quiet checks that may follow start from an empty list.
      mp.checkCount = 0;
      startCaptureStage(mp);
      [[fallthrough]];
    case stage::NextCapture:
      if (const Move m = nextCapture(mp, [&mp](Move c) { return c == mp.returnedPvMove; })) return m;
      if constexpr (!WithChecks) return 0;
      mp.stage = stage::QuietChecks;
      [[fallthrough]];
    case stage::QuietChecks:
      if constexpr (!WithChecks) return 0;
      mp.cursor = 0;
      generateQuietChecks();
      mp.stage = stage::NextQuietCheck;
      [[fallthrough]];
    case stage::NextQuietCheck:
      if constexpr (!WithChecks) return 0;
      while (mp.cursor < mp.checkCount) {
        const Move m = mp.checks[mp.cursor++].move;
        // Checks that land on a piece are left to the capture stage, and the line's move was
        // already handed out.
        if (board[moveTo(m)] == 0 && m != mp.returnedPvMove) return m;
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace

void startQuiescencePicker() {
  MovePicker& mp = movePicker[searchPly];
  mp.stage = followPv ? stage::PvMove : stage::Captures;
  mp.returnedPvMove = 0;
}

Move nextQuiescenceCapture() { return nextQuiescence<false>(); }
Move nextQuiescenceMove() { return nextQuiescence<true>(); }

}  // namespace cc
