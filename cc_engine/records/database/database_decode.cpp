/*
 * Turns the decompressed bytes of one database record into a DatabaseGame, and replays a decoded
 * game on a private board for display. The reading helpers share one ByteCursor and take the
 * fields strictly in record order, so a field read too short or too long shifts everything behind
 * it. A false from any of them becomes Damaged in decodeDatabaseGame. Replaying needs a full
 * decode, since a header-only one leaves the move list empty.
 */
#include <algorithm>
#include <cstring>

#include "cc_engine/little_endian.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/game_info/move_comments.h"

namespace cc {

namespace {

constexpr std::size_t kShortMoveBytes = 4;   // from, to
constexpr std::size_t kScoredMoveBytes = 12;  // from, to, score, depth, reserved

// The opening number, the comment count and the comment lengths are stored high byte first, unlike
// the plies and squares read with in.u16. Bytes 0x01 0x2C give 300.
bool u16BigEndian(ByteCursor& in, std::uint16_t& v) {
  std::uint8_t high = 0, low = 0;
  if (!in.u8(high) || !in.u8(low)) return false;
  v = static_cast<std::uint16_t>(high << 8 | low);
  return true;
}

bool readHeaderFields(ByteCursor& in, GameHeader& h) {
  // A date alone is what every saved game has: it says nothing of the game.
  struct Field {
    char (GameHeader::*text)[kHeaderTextSize];
    bool counts;
  };
  // The order of this table is the order of the texts in the record.
  constexpr Field kFirst[] = {
      {&GameHeader::event, true},     {&GameHeader::site, true},      {&GameHeader::date, false},
      {&GameHeader::round, true},     {&GameHeader::redPlayer, true}, {&GameHeader::redElo, true},
      {&GameHeader::blackPlayer, true}, {&GameHeader::blackElo, true},
  };
  for (const Field& f : kFirst)
    if (!readHeaderText(in, false, h.*f.text, h, f.counts)) return false;
  return u16BigEndian(in, h.opening) && readGameResult(in, h.result) && readHeaderText(in, false, h.author, h, true) &&
         readHeaderText(in, false, h.gameSpeed, h, true);
}

bool readMoves(ByteCursor& in, DatabaseGame& stored, std::uint32_t count) {
  BinaryGame& game = stored.game;
  std::uint8_t format;
  if (!in.u8(format) || format > 1) return false;
  stored.scoredMoves = format == 1;
  const std::size_t size = format == 1 ? kScoredMoveBytes : kShortMoveBytes;
  // The reads in the loop go unchecked, so the room for all records is proved here. Dividing
  // avoids an overflowing product: 50 bytes left hold 50 / 12 = 4 scored records, so a count of 5
  // is refused.
  if (in.left() / size < count) return false;
  bool refused = false;
  for (std::uint32_t k = 0; k < count; ++k) {
    std::uint16_t from = 0, to = 0, depth = 0;
    BinaryGameMove m{};
    in.u16(from);
    in.u16(to);
    if (format == 1) {
      in.i32(m.score);
      in.u16(depth);
      in.skip(2);
    }
    // From goes in the upper 16 bits, to in the lower: 0x34 and 0x44 make 0x00340044.
    m.move = static_cast<Move>(from) << 16 | to;
    m.depth = depth;
    m.hasScore = m.score != 0 || m.depth != 0;
    // Short records end at a move that cannot be played, since nothing after
    // it can be replayed either; the loading passes over one in scored records.
    if (!isPlayingMove(m.move) && !stored.scoredMoves) refused = true;
    // After a refused move the loop still reads on, because the comments begin only behind the
    // last move record.
    if (!refused) game.moves.push_back(m);
  }
  return true;
}

bool readComment(ByteCursor& in, std::uint8_t& mark, std::string& text) {
  std::uint16_t length;
  if (!in.u8(mark) || !u16BigEndian(in, length) || !in.bytes(length, text)) return false;
  // Cut only after all stored bytes are consumed, so the cursor stands at the next comment.
  if (text.size() > kLongTextMax) text.resize(kLongTextMax);
  return true;
}

bool readComments(ByteCursor& in, DatabaseGame& stored) {
  BinaryGame& game = stored.game;
  std::uint16_t n;
  // The game's own comment comes first and is not counted in n: with n = 2, three comments are
  // read.
  if (!u16BigEndian(in, n) || !readComment(in, stored.gameMark, game.gameComment)) return false;
  for (std::uint32_t ply = 1; ply <= n; ++ply) {
    std::uint8_t mark;
    std::string text;
    if (!readComment(in, mark, text)) return false;
    // Plies the comment table has no entry for are read past.
    if (ply < static_cast<std::uint32_t>(kCommentPlies)) game.comments.push_back({mark, std::move(text)});
  }
  return true;
}

}  // namespace

// The result must be checked before stored is used, as a failed decode leaves it partly filled.
// With headerOnly, only the header, hasBoard and storedMoveCount are taken from the record.
DecodeResult decodeDatabaseGame(std::span<const std::uint8_t> bytes, DatabaseGame& stored, bool headerOnly) {
  stored = DatabaseGame{};
  BinaryGame& game = stored.game;
  // Positions and piece squares are laid out as in the newest game files.
  game.version = kNewestBinaryVersion;
  ByteCursor in(bytes);
  std::uint8_t version;
  if (!in.u8(version)) return DecodeResult::Damaged;
  if (version >= 1 && version <= 127) return DecodeResult::UnknownVersion;
  if (!readHeaderFields(in, game.header)) return DecodeResult::Damaged;

  std::uint8_t standardStart;
  if (!in.u8(standardStart)) return DecodeResult::Damaged;
  game.hasBoard = standardStart == 0;
  if (game.hasBoard) {
    std::uint8_t side;
    if (headerOnly) {
      // Steps over the squares, four bytes for each piece slot and the side byte, just what the
      // full read consumes.
      if (!in.skip(kSquareTableSize + 4 * kPieceSlots + 1)) return DecodeResult::Damaged;
    } else if (!readGamePosition(in, game) || !in.u8(side) || side > 1) {
      return DecodeResult::Damaged;
    } else {
      game.startSide = side;
    }
  }
  std::uint16_t ply, count;
  if (!in.u16(ply) || !in.u16(count)) return DecodeResult::Damaged;
  // This is the count the record claims; game.moves may be shorter when a short record ends at an
  // unplayable move.
  stored.storedMoveCount = count;
  if (headerOnly) return DecodeResult::Ok;
  if (count > kGamePlies) return DecodeResult::Damaged;
  // A negative ply is the game's start.
  game.currentPly = static_cast<std::int16_t>(ply) < 0 ? 0 : ply;
  if (!readMoves(in, stored, count) || !readComments(in, stored)) return DecodeResult::Damaged;
  return DecodeResult::Ok;
}

void previewDatabaseGame(const DatabaseGame& stored, DatabasePreview& preview) {
  const BinaryGame& game = stored.game;
  std::memset(preview.board, 0, sizeof preview.board);
  std::memset(preview.posPiece, 0, sizeof preview.posPiece);
  if (game.hasBoard) {
    std::memcpy(preview.board, game.board, sizeof preview.board);
    std::memcpy(preview.posPiece, game.posPiece, sizeof preview.posPiece);
  } else {
    for (PieceIndex p = 1; p < kPieceSlots; ++p) {
      preview.board[startSquare[p]] = static_cast<std::int8_t>(p);
      preview.posPiece[p] = startSquare[p];
    }
  }
  preview.side = game.hasBoard ? game.startSide : Red;
  preview.comment = game.gameComment;
  preview.plies.clear();
  // No rules are asked, but a move must carry a piece: a record that moves
  // nothing has nothing more to show.
  for (const BinaryGameMove& m : game.moves) {
    if (!isPlayingMove(m.move)) break;
    const int piece = preview.board[moveFrom(m.move)];
    if (piece <= 0) break;
    const int captured = preview.board[moveTo(m.move)];
    // The captured piece is read before its square is overwritten; position 0 marks it as off the
    // board.
    if (captured > 0) preview.posPiece[captured] = 0;
    preview.board[moveTo(m.move)] = static_cast<std::int8_t>(piece);
    preview.board[moveFrom(m.move)] = 0;
    preview.posPiece[piece] = moveTo(m.move);
    PlyRecord r{};
    r.move = m.move;
    r.captured = static_cast<std::uint8_t>(std::max(captured, 0));
    r.score = m.score;
    r.depth = static_cast<std::uint16_t>(m.depth);
    preview.plies.push_back(r);
  }
}

}  // namespace cc
