// What the programs read of the game: where it stands and its ply records,
// the position the board shows, the working position, the header, the move
// comments, the recognised opening, the interface's language, the notation
// of moves and the game file last used. Every field is const: the game
// changes only through the door's commands and the engine's own steps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "cc_engine/position/keys/position_key_type.h"
#include "cc_engine/position/ply_record.h"
#include "cc_engine/position/types.h"
#include "cc_engine/records/game_info/game_header_type.h"
#include "cc_engine/records/game_info/move_comment_type.h"
#include "cc_engine/records/notation/move_notation.h"

namespace cc {

// The position the search and the set-up move pieces on; while a search runs
// it stands ahead of the game.
struct PositionView {
  const std::int8_t (&board)[kSquareTableSize];     // piece index on each square
  const std::int32_t (&pieceSquares)[kPieceSlots];  // square of each piece, 0 = off
  const std::uint32_t& sideToMove;
  const PositionKey& key;
  const std::int32_t& pieceSquareScore;  // red's table sum minus black's
};

struct GameView {
  // Every ply record: the game's, then the running search's behind `ply`.
  std::span<const PlyRecord, kPlyRecordCapacity> record;
  // The game's records as they stood when the running search started.
  std::span<const PlyRecord, kGamePlies> recordAtSearchStart;
  const std::int32_t& ply;     // moves from the first position to the current one
  const std::int32_t& length;  // moves stored, taken back ones included
  const std::uint32_t& startSide;
  const std::uint32_t& handicap;
  // The game's position as the board shows it; it stays while a search runs.
  const std::int8_t (&board)[kSquareTableSize];
  const std::uint32_t& sideToMove;
  PositionView position;
  const GameHeader& header;
  std::span<const MoveComment, kCommentPlies> comments;  // entry 0: the whole game's
  const std::uint32_t& opening;                          // 1..21, 0 for none
  const std::uint32_t& language;                         // a column of interface_languages.h
  const NotationType& notation;
  const std::filesystem::path& lastPath;                 // the game file last read or written
};

const GameView& gameView();

}  // namespace cc
