#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/game_flow_steps.h"
#include "cc_engine/game/think.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/ply_cursor.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/openings.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/node_rules.h"
#include "cc_engine/search/ponder.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/root_search.h"

namespace cc {

namespace {

// The engine's score fell by more than this since its previous move: the
// user's reply is worth learning.
constexpr std::int32_t kLearnDrop = 75;
// Drops beyond these mark the user's reply "!" and "!!".
constexpr std::int64_t kGoodReplyDrop = 200;
constexpr std::int64_t kBrilliantReplyDrop = 400;
// The engine's move mates at once.
constexpr std::int32_t kMatesNow = MATE_SCORE - 1;
// Scores up to this are no mate: pondering on them makes sense.
constexpr std::int32_t kLastPonderScore = kMateBound - 1;

// Scores stored in the records may come from game files: negated in 64 bits
// and kept within 32.
std::int32_t negated(std::int32_t s) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(-std::int64_t{s}, INT32_MIN, INT32_MAX));
}

// The engine's move at ply g has been made; the engine's own move two plies
// back scored more. The user's reply in between is what changed the game: it
// is learned in the position it was played from, and both moves are made
// again.
void learnFromDrop(int g) {
  // Both moves' records stand at g - 1 and g; the cursor comes back to the
  // engine's move made on top of ply g.
  ScopedPlyCursor cursor(gameRecord + g - 1, 2);
  unmakeMove();
  unmakeMove();
  const PlyRecord& reply = gameRecord[g - 1];
  learnPosition(iterationDepth + 1, reply.move, static_cast<Side>(sideToMove), -1 - lastSearchScore,
                negated(gameRecord[g - 2].score));
  makeMove(gameRecord[g - 1].move, gameRecord[g - 1].checker);
  makeMove(gameRecord[g].move, gameRecord[g].checker);
}

// The engine's move is recorded and did not end the game. With pondering on,
// the reply it expects is recorded on top of the game, unseen, and pondered
// on; permanent analysis follows when it is on by then.
void startPondering() {
  ponderMove = choosePonderMove();
  searchControl.programState = StateComputerMove;
  if (std::abs(lastSearchScore) <= kLastPonderScore && gameFlowOptions.ponderEnabled) {
    // Recorded on top of the game but not shown: the board stays as the
    // user sees it until the user plays the move.
    if (ponderMove != 0 && recordGameMove(ponderMove)) {
      think(ThinkPonder, 0);
    } else {
      ponderMove = 0;
      becomeIdle();
    }
  }
  analyseAfterwardsIfOn();
}

void playComputerMove(std::uint32_t mayLearn) {
  const ProgramState state = searchControl.programState;
  const bool ownMove = state == StateComputerMove;
  const Move move = bestMove;
  const int g = gamePly;
  restPlyCursorOnGame();
  const bool played = g < kGamePlies && move != 0 && move != kNoMoveChosen && isMovePseudoLegal(move) &&
                      makeMove(move, checkerOfSideToMove());
  if (!played) {
    // No move: the engine's side has lost.
    if (ownMove) host().announceGameOver(sideToMove == Black);
    lastSearchScore = MATE_SCORE;
    refreshGameBoard();
    becomeIdle();
    return;
  }

  if (learningSettings.learningEnabled && mayLearn && g >= 2 && state != StatePonder &&
      gameRecord[g - 2].byEngine &&
      (std::int64_t{lastSearchScore} + kLearnDrop < gameRecord[g - 2].score || lastSearchScore < -kMateBound))
    learnFromDrop(g);

  if (state != StateGameAnalysis && g >= 2) {
    const std::int64_t drop = std::int64_t{gameRecord[g - 2].score} - lastSearchScore;
    if (drop > kGoodReplyDrop) moveComments[g].mark = drop > kBrilliantReplyDrop ? MarkBrilliant : MarkGood;
  }

  PlyRecord& record = gameRecord[g];
  record.byEngine = 1;
  record.byBook = 0;
  record.score = lastSearchScore;
  record.depth = static_cast<std::uint16_t>(iterationDepth);
  record.threatFlag = 0;
  gamePly = g + 1;
  gameLength = gamePly;
  restPlyCursorOnGame();
  const int piece = board[moveTo(move)];
  writeMoveTexts(record, piece);

  if (ownMove && gameFlowOptions.saveOnEachMove) autosaveGame();
  host().animateEngineMove(moveTo(move), moveFrom(move), piece);

  refreshGameBoard();
  const bool mates = lastSearchScore >= kMatesNow;
  if (ownMove) {
    if (mates) host().announceGameOver(sideToMove == Black);
    else if (inCheck(sideToMove)) playSound(Sound::Check);
    gameClock.switchSide(static_cast<int>(sideToMove));
    if (!mates) {
      if (const std::uint16_t opening = identifyOpening(gameBoard)) currentOpening = opening;
      host().refresh(Refresh::Thinking);
    }
  }
  flow::refreshAll();

  if (ownMove && !mates) startPondering();
  becomeIdle();
}

}  // namespace

void finishComputerMove(std::uint32_t mayLearn) {
  const StopReason reason = searchControl.stopReason;
  switch (reason) {
    case StopNewGame:
    case StopTakeBack:
    case StopTakeBackAll:
    case StopReplay:
    case StopReplayAll:
    case StopLoadGame:
    case StopLoadDatabaseGame:
    case StopSaveGame: break;
    default: playComputerMove(mayLearn); return;
  }
  // The engine's move is not played: the search's plies go, the game's
  // stored continuation comes back.
  flow::restoreRecords();
  switch (reason) {
    case StopNewGame: flow::startNewGame(); return;
    case StopTakeBack:
    case StopTakeBackAll:
    case StopReplay:
    case StopReplayAll: flow::walkAsAsked(reason); break;
    case StopLoadGame:
      searchControl.programState = StateIdle;
      host().runStoppedCommand(reason);
      break;
    case StopLoadDatabaseGame:
      becomeIdle();
      host().runStoppedCommand(reason);
      break;
    case StopSaveGame: flow::saveAsAsked(); break;
    default: break;  // the switch above let only these through
  }
  // Whatever changed the game ends the analysis of the old one.
  gameFlowOptions.permanentAnalysis = 0;
}

}  // namespace cc
