// The program's binary game files as bytes: version 1 to 7, the version byte
// deciding the layout. Decoding never touches the current game, so a damaged
// file can be refused whole before anything of it is played.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cc_engine/position/types.h"
#include "cc_engine/records/game_info/game_header_type.h"

namespace cc {

constexpr int kNewestBinaryVersion = 7;  // ".egf" and the autosave
constexpr int kGameFileVersion = 6;      // ".zgf"
constexpr int kOldBinaryVersion = 3;     // ".zbf"

// Longest texts the files carry: a u8 length below 128, a u16 one below 0x3000.
constexpr std::size_t kShortTextMax = 127;
constexpr std::size_t kLongTextMax = 0x2FFF;

struct BinaryGameMove {
  Move move;  // in memory order: from-square in the high half
  std::int32_t captured;
  std::int32_t score;  // versions 5..7: the engine's own moves only
  std::int32_t depth;
  std::uint8_t hasScore;
};

struct BinaryGameComment {
  std::uint8_t mark;
  std::string text;
};

struct BinaryGame {
  int version = kNewestBinaryVersion;
  GameHeader header{};       // hasInfo as the reader sets it
  std::string gameComment;   // entry 0 of the move comments
  bool hasBoard = false;     // without one the game starts at the start position
  std::int8_t board[kSquareTableSize] = {};
  std::int32_t posPiece[kPieceSlots] = {};
  std::uint32_t startSide = 0;
  std::uint32_t currentPly = 0;
  std::vector<BinaryGameMove> moves;
  std::vector<BinaryGameComment> comments;  // entry i for ply i + 1
};

enum class DecodeResult { Ok, UnknownVersion, Damaged };

// Every count is held to what the game record can take, every square and piece
// is checked as it is read, and board and piece squares must agree. The moves
// end before the first one that does not join two playing squares; the rest
// of the file is still read. Texts longer than their fields are cut.
DecodeResult decodeBinaryGame(std::span<const std::uint8_t> bytes, BinaryGame& game);

// The file bytes in `version` (1..7), lengths written as the program always
// wrote them. Versions 4 and 5 keep round and ratings as numbers.
std::vector<std::uint8_t> encodeBinaryGame(const BinaryGame& game, int version);

// ---- fields the game database's records share with the files -------------

class ByteCursor;

// A text of a u8 length (u16 with `longLength`) into a header field, cut to
// fit; sets hasInfo when `counts` and the text is not empty.
bool readHeaderText(ByteCursor& in, bool longLength, char (&field)[kHeaderTextSize], GameHeader& header,
                    bool counts);

// The result's byte; a value no result has is kept as it was stored.
bool readGameResult(ByteCursor& in, GameResult& result);

// The board, one byte a square, and from version 3 the 33 piece squares,
// refused unless every piece stands once on a playing square and both agree.
bool readGamePosition(ByteCursor& in, BinaryGame& game);

// A header text as a u8 length, at most 127, and its bytes.
void putShortText(std::vector<std::uint8_t>& out, const char* text);

}  // namespace cc
