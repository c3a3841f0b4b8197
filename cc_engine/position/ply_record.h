// One ply of the game or of the search as the ply records hold it, and how
// many records the game and the search have room for.
#pragma once

#include <cstdint>

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"
#include "cc_engine/position/keys/position_key_type.h"

namespace cc {

struct PlyRecord {
  PositionKey key;  // positionKey before the move
  Move move;             // 0 after a null move
  std::uint8_t reSearchFlag;
  std::uint8_t captured;  // piece index taken, 0 for none
  std::int16_t quietMoveCount;
  std::int32_t extension;  // sixteenths of a ply
  std::int32_t reduction;
  std::uint8_t threatFlag;
  std::uint8_t checker;  // piece checking the side to move before the move
  std::uint16_t depth;   // engine's search depth, 0 for a user's move
  std::int32_t score;
  std::int32_t pieceSquareScore;  // before the move
  char text[8];                   // letters, "." for a move along a rank
  char textEq[8];                 // letters, "=" for a move along a rank
  char chineseText[10];           // GBK
  char chineseTextEq[10];
  std::uint8_t byEngine;
  std::uint8_t byBook;  // the engine played it from an opening book
  ScoreRecord eval;
};

// Plies a game may hold: game files and limits use this figure.
constexpr int kGamePlies = 1230;
// The game may stand at any stored ply; the search writes up to 128 records
// behind it and the exchange evaluation at most 32 captures behind those, so
// the arrays carry that much room beyond the game's own plies.
constexpr int kSearchPlies = 128;
constexpr int kExchangePlies = 32;
constexpr int kPlyRecordCapacity = kGamePlies + kSearchPlies + kExchangePlies;

// The user's move check refuses moves once gamePly exceeds this.
constexpr int kMaxUserGamePly = 1200;

}  // namespace cc
