#include "cc_engine/position/board.h"
#include "cc_engine/position/evasions.h"
#include "cc_engine/position/capture_stage.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_selection.h"
#include "cc_engine/position/quiet_checks.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/move_pickers.h"
#include "cc_engine/search/move_sorting.h"

namespace cc {

namespace {

// A single move known before any generation (PV, hash, threat, killer): it
// comes from a table of an earlier position, so it is checked here. The
// squares are judged before the board is read.
bool servable(Move m) { return m != 0 && isMovePseudoLegal(m) && !isTriedMove(m); }
bool servableQuiet(Move m) { return servable(m) && board[moveTo(m)] == 0; }

Move serve(Move m) {
  addTriedMove(m);
  return m;
}

}  // namespace

void startNextMove(Move hashMove, Move threatMove) {
  MovePicker& mp = movePicker[searchPly];
  mp.moveCount = mp.deferredCount = mp.checkCount = mp.triedCount = mp.cursor = 0;
  mp.hashMove = hashMove;
  mp.threatMove = threatMove;
  mp.stage = followPv ? stage::PvMove : hashMove != 0 ? stage::HashMove : stage::ThreatMove;
}

// A single-move stage keeps its number while its move is searched; on the
// next call the move is in the tried list and the stage moves on.
Move nextMove() {
  MovePicker& mp = movePicker[searchPly];
  switch (mp.stage) {
    case stage::PvMove:
      if (followPv && servable(mp.pvMove)) return serve(mp.pvMove);
      mp.stage = stage::HashMove;
      [[fallthrough]];
    case stage::HashMove:
      if (servable(mp.hashMove)) return serve(mp.hashMove);
      mp.stage = stage::ThreatMove;
      followPv = 0;  // past the PV and hash moves the node leaves the line
      [[fallthrough]];
    case stage::ThreatMove:
      if (servable(mp.threatMove)) return serve(mp.threatMove);
      mp.stage = stage::Captures;
      [[fallthrough]];
    case stage::Captures:
      startCaptureStage(mp);
      [[fallthrough]];
    case stage::NextCapture:
      if (const Move m = nextCapture(mp, isTriedMove)) return serve(m);
      mp.stage = stage::Killer1;
      [[fallthrough]];
    case stage::Killer1:
      // A killer that captures came out with the captures already.
      if (servableQuiet(mp.killer1)) return serve(mp.killer1);
      mp.stage = stage::Killer2;
      [[fallthrough]];
    case stage::Killer2:
      if (servableQuiet(mp.killer2)) return serve(mp.killer2);
      mp.stage = stage::QuietChecks;
      [[fallthrough]];
    case stage::QuietChecks:
      mp.cursor = 0;
      generateQuietChecks();
      mp.stage = stage::NextQuietCheck;
      [[fallthrough]];
    case stage::NextQuietCheck:
      while (mp.cursor < mp.checkCount) {
        const Move m = mp.checks[mp.cursor++].move;
        if (board[moveTo(m)] == 0 && !isTriedMove(m)) return serve(m);
      }
      mp.stage = stage::QuietMoves;
      [[fallthrough]];
    case stage::QuietMoves:
      mp.cursor = 0;
      if (mp.checker != 0) generateEvasions(static_cast<PieceIndex>(mp.checker));
      else generateQuietMoves();
      sortMovesDescending(mp.moves, mp.moveCount);
      mp.stage = stage::NextQuietMove;
      [[fallthrough]];
    case stage::NextQuietMove:
      // Served in full more often than not, so these stay off the tried list.
      while (mp.cursor < mp.moveCount) {
        const Move m = mp.moves[mp.cursor++].move;
        if (!isTriedMove(m)) return m;
      }
      // Taken from the end: the best of the deferred captures first.
      sortMovesAscending(mp.deferred, mp.deferredCount);
      mp.stage = stage::DeferredCapture;
      [[fallthrough]];
    case stage::DeferredCapture:
    case stage::LosingCapture: {
      if (mp.deferredCount <= 0) return 0;
      const MoveEntry e = mp.deferred[--mp.deferredCount];
      // The search judges a capture that lost 250 or more apart.
      mp.stage = e.score <= -200 ? stage::LosingCapture : stage::DeferredCapture;
      return e.move;
    }
    default:
      return 0;
  }
}

}  // namespace cc
