/*
 * Binds one constant structure of references and spans to the engine's globals. Nothing is copied,
 * so a caller that keeps the view sees each later change, and must copy a value such as ply to
 * compare it before and after a move.
 */
#include "cc_engine/game/game_view.h"

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/position_key.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/notation/current_notation.h"

namespace cc {

namespace {

// constinit makes the compiler refuse a binding that needs code at start-up, so the references are
// in place before dynamic initialisation runs.
constinit const GameView view{
    .record = gameRecord,
    .recordAtSearchStart = gameRecordBackup,
    .ply = gamePly,
    .length = gameLength,
    .startSide = gameStartSide,
    .handicap = handicap,
    .board = gameBoard,
    .sideToMove = gameSideToMove,
    .position = {.board = board,
                 .pieceSquares = posPiece,
                 .sideToMove = sideToMove,
                 .key = positionKey,
                 .pieceSquareScore = pieceSquareScore},
    .header = gameHeader,
    .comments = moveComments,
    .opening = currentOpening,
    .language = languageIndex,
    .notation = notationType,
    .lastPath = lastGamePath,
};

}  // namespace

const GameView& gameView() { return view; }

}  // namespace cc
