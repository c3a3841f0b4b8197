/*
 * Turns a game into file bytes and back without touching the game in progress. decodeBinaryGame
 * moves one ByteCursor through version, header, board, side and counts, moves and comments;
 * encodeBinaryGame appends the same parts in the same order, so a change to one needs the matching
 * change in the other. Nothing marks where a part begins, so each reader must consume exactly its
 * own bytes. A reader that returns false makes the decoder give up with Damaged.
 */
#include "cc_engine/records/binary_games/binary_game_data.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/little_endian.h"

namespace cc {

namespace {

bool readText(ByteCursor& in, bool longLength, std::size_t keep, std::string& text) {
  std::size_t n;
  if (longLength) {
    std::uint16_t v;
    if (!in.u16(v)) return false;
    n = v;
  } else {
    std::uint8_t v;
    if (!in.u8(v)) return false;
    n = v;
  }
  if (!in.bytes(n, text)) return false;
  // The cut comes after all n bytes are consumed, so an overlong text still leaves the cursor at
  // the next field.
  if (text.size() > keep) text.resize(keep);
  return true;
}

}  // namespace

bool readGameResult(ByteCursor& in, GameResult& result) {
  std::uint8_t byte = 0;
  if (!in.u8(byte)) return false;
  result = static_cast<GameResult>(byte);
  return true;
}

// The cut is at kShortTextMax even with a u16 length; only the length's width differs.
bool readHeaderText(ByteCursor& in, bool longLength, char (&field)[kHeaderTextSize], GameHeader& header,
                    bool counts) {
  std::string text;
  if (!readText(in, longLength, kShortTextMax, text)) return false;
  copyHeaderText(field, text.c_str());
  if (counts && !text.empty()) header.hasInfo = 1;
  return true;
}

// Each piece at most once and only on a playing square; the piece squares
// that follow must name the same squares.
bool readGamePosition(ByteCursor& in, BinaryGame& game) {
  // Doubles as the "already seen" mark: 0 is no playing square, so a nonzero entry means the piece
  // was met before.
  std::int32_t squareOf[kPieceSlots] = {};
  for (Square s = 0; s < kSquareTableSize; ++s) {
    std::uint8_t v;
    if (!in.u8(v)) return false;
    // Bytes above 127 turn negative here, 200 into -56 for example, and the p < 0 test below
    // refuses them.
    const auto p = static_cast<std::int8_t>(v);
    if (p == 0) continue;
    if (p < 0 || p >= kPieceSlots || !isPlayingSquare(s) || squareOf[p] != 0) return false;
    squareOf[p] = s;
    game.board[s] = p;
  }
  std::memcpy(game.posPiece, squareOf, sizeof squareOf);
  // Versions 1 and 2 store no piece squares, so the list built from the board is all there is.
  if (game.version < 3) return true;
  for (PieceIndex p = 0; p < kPieceSlots; ++p) {
    std::uint32_t s;
    if (!in.u32(s)) return false;
    if (p == 0 || s == 255) continue;  // 255 was written for a captured piece
    // A piece that is off the board may also be stored as 0, which equals its untouched entry in
    // squareOf.
    if (s != static_cast<std::uint32_t>(squareOf[p])) return false;
  }
  return true;
}

void putShortText(std::vector<std::uint8_t>& out, const char* text) {
  // strnlen keeps the scan inside the header field even if no terminator is found there.
  const std::size_t n = std::min(strnlen(text, kHeaderTextSize), kShortTextMax);
  putU8(out, static_cast<std::uint32_t>(n));
  putBytes(out, text, n);
}

namespace {

// These values are stored in the files, counting up from 1, so a new tag belongs at the end;
// inserting one would renumber those after it.
enum Tag : std::uint8_t {
  TagEvent = 1, TagSite, TagDate, TagRound, TagRedPlayer, TagRedElo, TagBlackPlayer, TagBlackElo,
  TagReserved, TagResult, TagGameComment, TagAuthor, TagGameSpeed,
};

// Plies 1..n of the comment block must fit the comment table.
constexpr std::size_t kMaxCommentPly = kCommentPlies - 1;

// The file holds the move with its halves exchanged.
constexpr Move swapHalves(std::uint32_t m) { return m << 16 | m >> 16; }

// Reader and writer both ask here, which keeps the two sides agreed on whether a u16 or a text
// follows the tag.
bool hasNumericFields(int version) { return version == 4 || version == 5; }

// ---- reading ---------------------------------------------------------------

// Round and ratings: numbers in versions 4 and 5, which do not count as
// information; texts later.
bool readNumberOrText(ByteCursor& in, int version, char (&field)[kHeaderTextSize], GameHeader& header) {
  if (!hasNumericFields(version)) return readHeaderText(in, false, field, header, true);
  std::uint16_t number;
  if (!in.u16(number)) return false;
  // A stored 0 becomes the text "0", not an empty one; since the writer turns an empty text into
  // 0, an empty rating comes back from version 4 or 5 as "0".
  std::snprintf(field, sizeof field, "%d", static_cast<int>(number));
  return true;
}

// Fields are accepted in whatever order they come, and the leading count alone ends the loop. A
// header text whose tag comes twice keeps the later value.
bool readHeader(ByteCursor& in, BinaryGame& game) {
  GameHeader& h = game.header;
  std::uint8_t count;
  if (!in.u8(count)) return false;
  for (int i = 0; i < count; ++i) {
    std::uint8_t tag;
    if (!in.u8(tag)) return false;
    bool ok = true;
    switch (tag) {
      case TagEvent: ok = readHeaderText(in, false, h.event, h, true); break;
      case TagSite: ok = readHeaderText(in, false, h.site, h, true); break;
      // A date alone is what every saved game has: it says nothing of the game.
      case TagDate: ok = readHeaderText(in, false, h.date, h, false); break;
      case TagRound: ok = readNumberOrText(in, game.version, h.round, h); break;
      case TagRedPlayer: ok = readHeaderText(in, false, h.redPlayer, h, true); break;
      case TagRedElo: ok = readNumberOrText(in, game.version, h.redElo, h); break;
      case TagBlackPlayer: ok = readHeaderText(in, false, h.blackPlayer, h, true); break;
      case TagBlackElo: ok = readNumberOrText(in, game.version, h.blackElo, h); break;
      case TagReserved: ok = in.skip(4); break;
      case TagResult: ok = readGameResult(in, h.result); break;
      case TagGameComment:
        ok = readText(in, true, kLongTextMax, game.gameComment);
        if (!game.gameComment.empty()) h.hasInfo = 1;
        break;
      case TagAuthor: ok = readHeaderText(in, true, h.author, h, true); break;
      case TagGameSpeed: ok = readHeaderText(in, true, h.gameSpeed, h, true); break;
      // This works only for fields that start with a u16 length, the form author and game speed
      // use as well.
      default: {  // a field of a later program: its length says how far to skip
        std::uint16_t n;
        ok = in.u16(n) && in.skip(n);
      }
    }
    if (!ok) return false;
  }
  return true;
}

// Every one of the count entries is read, even after a refused move, because the comments of
// version 7 begin right behind the last entry.
bool readMoves(ByteCursor& in, BinaryGame& game, std::uint32_t count) {
  bool refused = false;
  for (std::uint32_t k = 0; k < count; ++k) {
    BinaryGameMove m{};
    std::uint32_t raw;
    if (!in.u32(raw) || !in.i32(m.captured)) return false;
    // The three skipped bytes fill hasScore up to four, making an entry 20 bytes from version 5
    // and 8 before. Older entries keep the zeros set above for score, depth and hasScore.
    if (game.version >= 5 && !(in.i32(m.score) && in.i32(m.depth) && in.u8(m.hasScore) && in.skip(3)))
      return false;
    // For a move from 0xAB to 0xAA the file holds 0x00AA00AB and memory 0x00AB00AA.
    m.move = swapHalves(raw);
    // Nothing after a move that cannot be played can be replayed either.
    if (!isPlayingMove(m.move)) refused = true;
    if (!refused) game.moves.push_back(m);
  }
  return true;
}

bool readComments(ByteCursor& in, BinaryGame& game) {
  std::uint16_t n;
  // The limit keeps ply n, the last one commented, inside the comment table when the game is
  // installed.
  if (!in.u16(n) || n > kMaxCommentPly) return false;
  game.comments.resize(n);
  for (BinaryGameComment& c : game.comments)
    if (!in.u8(c.mark) || !readText(in, true, kLongTextMax, c.text)) return false;
  return true;
}

// ---- writing ---------------------------------------------------------------

void putLongText(std::vector<std::uint8_t>& out, const char* text, std::size_t length) {
  // The length written is the one after the cut, so it agrees with the bytes that follow.
  const std::size_t n = std::min(length, kLongTextMax);
  putU16(out, static_cast<std::uint32_t>(n));
  putBytes(out, text, n);
}

void putHeaderText(std::vector<std::uint8_t>& out, Tag tag, const char* text) {
  putU8(out, tag);
  putShortText(out, text);
}

void putNumberOrText(std::vector<std::uint8_t>& out, int version, Tag tag, const char* text) {
  putU8(out, tag);
  if (!hasNumericFields(version)) return putShortText(out, text);
  // strtol takes the leading digits and gives 0 when there are none: "2450 est" is stored as 2450
  // and "?" as 0. The clamp then turns 70000 into 65535 instead of letting it wrap.
  const long number = std::strtol(text, nullptr, 10);
  putU16(out, static_cast<std::uint32_t>(std::clamp(number, 0L, 65535L)));
}

void putHeader(std::vector<std::uint8_t>& out, const BinaryGame& game, int version) {
  const GameHeader& h = game.header;
  // Must equal the number of tags written below: eleven up to the game comment, two more for
  // author and game speed. With a count too low, the reader would take a leftover tag for the
  // board flag.
  putU8(out, version == kNewestBinaryVersion ? 13 : 11);
  putHeaderText(out, TagEvent, h.event);
  putHeaderText(out, TagSite, h.site);
  putHeaderText(out, TagDate, h.date);
  putNumberOrText(out, version, TagRound, h.round);
  putHeaderText(out, TagRedPlayer, h.redPlayer);
  putNumberOrText(out, version, TagRedElo, h.redElo);
  putHeaderText(out, TagBlackPlayer, h.blackPlayer);
  putNumberOrText(out, version, TagBlackElo, h.blackElo);
  putU8(out, TagReserved);
  putU32(out, 0);
  putU8(out, TagResult);
  putU8(out, h.result);
  putU8(out, TagGameComment);
  putLongText(out, game.gameComment.data(), game.gameComment.size());
  if (version != kNewestBinaryVersion) return;
  putU8(out, TagAuthor);
  putLongText(out, h.author, strnlen(h.author, kHeaderTextSize));
  putU8(out, TagGameSpeed);
  putLongText(out, h.gameSpeed, strnlen(h.gameSpeed, kHeaderTextSize));
}

}  // namespace

// The game is cleared first and filled as reading goes on, so after any result but Ok it may hold
// half a file and must not be used.
DecodeResult decodeBinaryGame(std::span<const std::uint8_t> bytes, BinaryGame& game) {
  game = BinaryGame{};
  ByteCursor in(bytes);
  std::uint8_t version;
  if (!in.u8(version)) return DecodeResult::Damaged;
  if (version < 1 || version > kNewestBinaryVersion) return DecodeResult::UnknownVersion;
  game.version = version;
  if (version >= 4 && !readHeader(in, game)) return DecodeResult::Damaged;

  std::uint8_t hasBoard;
  // The writers only ever wrote 0 or 1: any other byte here is no game.
  if (!in.u8(hasBoard) || hasBoard > 1) return DecodeResult::Damaged;
  game.hasBoard = hasBoard != 0;
  if (game.hasBoard && !readGamePosition(in, game)) return DecodeResult::Damaged;

  std::uint32_t side, count;
  if (!in.u32(side) || !in.u32(game.currentPly) || !in.u32(count)) return DecodeResult::Damaged;
  // Checked before the moves are read, so a damaged count cannot make the list outgrow the game
  // record. currentPly is not checked here; installBinaryGame caps it at the moves really played.
  if (side > Black || count > static_cast<std::uint32_t>(kGamePlies)) return DecodeResult::Damaged;
  game.startSide = side;
  if (!readMoves(in, game, count)) return DecodeResult::Damaged;
  if (version == kNewestBinaryVersion && !readComments(in, game)) return DecodeResult::Damaged;
  return DecodeResult::Ok;
}

// The version argument alone decides the layout and game.version is ignored, so a captured game,
// which is marked as version 7, can be written as version 3 and simply loses header, scores and
// comments.
std::vector<std::uint8_t> encodeBinaryGame(const BinaryGame& game, int version) {
  std::vector<std::uint8_t> out;
  putU8(out, static_cast<std::uint32_t>(version));
  if (version >= 4) putHeader(out, game, version);
  putU8(out, game.hasBoard ? 1 : 0);
  if (game.hasBoard) {
    for (std::int8_t p : game.board) putU8(out, static_cast<std::uint8_t>(p));
    if (version >= 3)
      for (PieceIndex p = 0; p < kPieceSlots; ++p) putU32(out, p == 0 ? 0 : static_cast<std::uint32_t>(game.posPiece[p]));
  }
  putU32(out, game.startSide);
  putU32(out, game.currentPly);
  putU32(out, static_cast<std::uint32_t>(game.moves.size()));
  for (const BinaryGameMove& m : game.moves) {
    // Exchanging the halves is its own inverse, so the same function serves reading and writing.
    putU32(out, swapHalves(m.move));
    putU32(out, static_cast<std::uint32_t>(m.captured));
    if (version < 5) continue;
    putU32(out, static_cast<std::uint32_t>(m.score));
    putU32(out, static_cast<std::uint32_t>(m.depth));
    putU8(out, m.hasScore);
    for (int i = 0; i < 3; ++i) putU8(out, 0);
  }
  if (version == kNewestBinaryVersion) {
    // Up to the last ply that has something to say, within the game.
    std::size_t n = std::min({game.comments.size(), game.moves.size(), kMaxCommentPly});
    while (n > 0 && game.comments[n - 1].mark == 0 && game.comments[n - 1].text.empty()) --n;
    // With 40 moves and comments on plies 3 and 12 only, n falls to 12. The silent plies in
    // between are still written, three bytes each, because an entry's position is what tells its
    // ply.
    putU16(out, static_cast<std::uint32_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
      putU8(out, game.comments[i].mark);
      putLongText(out, game.comments[i].text.data(), game.comments[i].text.size());
    }
  }
  return out;
}

}  // namespace cc
