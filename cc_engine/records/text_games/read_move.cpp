#include "cc_engine/records/text_games/read_move.h"

#include <string>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/records/game_walk/game_walk.h"

namespace cc {

ReadMove tryReadMove(Move move) {
  if (!isPlayingMove(move) || gamePly >= kGamePlies - 1) return ReadMove::BreaksTheRules;
  if (!validateUserMove(move, sideToMove, board)) return ReadMove::BreaksTheRules;
  // The record is filled as a stored move and replayed, so that a read move
  // gets exactly the texts and recognition of any other game move.
  PlyRecord& record = gameRecord[gamePly];
  record.move = move;
  record.score = 0;
  record.depth = 0;
  record.byEngine = 0;
  gameLength = gamePly + 1;
  if (replayMove()) return ReadMove::Played;
  gameLength = gamePly;
  record.move = 0;
  return ReadMove::Unplayable;
}

bool readGameIsFull() { return gamePly > kMaxUserGamePly || gamePly >= kGamePlies - 1; }

void logRefusedMove(std::string_view format, std::string_view text, std::string_view consequence,
                    int moveNumber) {
  if (readGameIsFull()) return logGameCut(format, "the most a game holds", moveNumber);
  std::string log(format);
  log += " game: move ";
  log += std::to_string(gamePly + 1);
  log += " \"";
  log += text;
  log += "\" is refused; ";
  log += consequence;
  appendLogLine(log);
}

int lastMoveNumber() {
  // The usual numbering: a pair of plies a move, red's first; a game that
  // black begins starts with the second ply of move 1.
  const int shift = gameStartSide == Black ? 1 : 0;
  return gamePly == 0 ? 1 : (gamePly - 1 + shift) / 2 + 1;
}

void logGameCut(std::string_view format, std::string_view why, int moveNumber) {
  std::string log(format);
  log += " game: cut after move ";
  log += std::to_string(moveNumber > 0 ? moveNumber : lastMoveNumber());
  log += ", ";
  log += why;
  appendLogLine(log);
}

}  // namespace cc
