#include <algorithm>
#include <cstring>

#include "cc_engine/little_endian.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/openings.h"
#include "cc_engine/search/engine_state.h"

namespace cc {

namespace {

// Opening numbers are looked for in the first plies only: a later position
// that happens to match is a transposition, not the opening played.
constexpr int kOpeningPlies = 11;

// While a search runs, the records from the game ply on hold its lines; the
// game itself waits in the copy the search took when it started.
const PlyRecord* storedPlies() {
  if (searchControl.programState == StateIdle) return gameRecord;
  if (searchControl.programState == StateHint) return savedGameRecord;
  return gameRecordBackup;
}

void moveOnCopy(std::int8_t (&squares)[kSquareTableSize], Move move) {
  squares[moveTo(move)] = squares[moveFrom(move)];
  squares[moveFrom(move)] = 0;
}

bool isStandardStart(const std::int8_t (&squares)[kSquareTableSize]) {
  std::int8_t start[kSquareTableSize] = {};
  for (PieceIndex p = 1; p < kPieceSlots; ++p) start[startSquare[p]] = static_cast<std::int8_t>(p);
  return std::memcmp(start, squares, sizeof start) == 0;
}

// identifyOpening reads the side to move from the working position; the
// copy's side stands in for the one call, with nothing run in between.
std::uint16_t openingOfCopy(const std::int8_t (&squares)[kSquareTableSize], std::uint32_t side) {
  const std::uint32_t working = sideToMove;
  sideToMove = side;
  const std::uint16_t opening = identifyOpening(squares);
  sideToMove = working;
  return opening;
}

void putU16BigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
  putU8(out, v >> 8);
  putU8(out, v);
}

}  // namespace

DatabaseGame captureDatabaseGame(const GameHeader& header) {
  DatabaseGame stored;
  BinaryGame& game = stored.game;
  game.header = header;
  const PlyRecord* plies = storedPlies();
  int length = std::clamp(gameLength, 0, kGamePlies);
  int ply = std::clamp(gamePly, 0, length);
  std::uint32_t startSide = gameStartSide;

  // Back from the snapshot of the game position to the game's first one.
  std::int8_t first[kSquareTableSize];
  std::memcpy(first, gameBoard, sizeof first);
  for (int k = ply - 1; k >= 0; --k) {
    const Move move = plies[k].move;
    if (!isPlayingMove(move)) {
      // The way back is lost: the position shown is all that can be kept.
      std::memcpy(first, gameBoard, sizeof first);
      startSide = gameSideToMove;
      ply = length = 0;
      break;
    }
    first[moveFrom(move)] = first[moveTo(move)];
    first[moveTo(move)] = static_cast<std::int8_t>(plies[k].captured);
  }
  std::memcpy(game.board, first, sizeof first);
  for (Square s = 0; s < kSquareTableSize; ++s) {
    const int p = first[s];
    if (p > 0 && p < kPieceSlots) game.posPiece[p] = s;
  }
  game.startSide = startSide == Black ? Black : Red;
  // A game from the start position with black to move needs its side stored,
  // which only the set-up form carries.
  game.hasBoard = !isStandardStart(first) || game.startSide == Black;
  game.currentPly = static_cast<std::uint32_t>(ply);

  for (int k = 0; k < length; ++k) {
    const PlyRecord& r = plies[k];
    if (!isPlayingMove(r.move)) break;
    game.moves.push_back({r.move, r.captured, r.score, r.depth, r.byEngine});
  }
  stored.storedMoveCount = static_cast<std::uint32_t>(game.moves.size());
  game.currentPly = std::min<std::uint32_t>(game.currentPly, stored.storedMoveCount);

  std::int8_t replay[kSquareTableSize];
  std::memcpy(replay, first, sizeof replay);
  std::uint32_t side = game.startSide;
  game.header.opening = 0;
  const int recognised = std::min<int>(static_cast<int>(game.currentPly), kOpeningPlies);
  for (int k = 0; k < recognised; ++k) {
    moveOnCopy(replay, game.moves[static_cast<std::size_t>(k)].move);
    side ^= 1;
    if (const std::uint16_t opening = openingOfCopy(replay, side)) game.header.opening = opening;
  }

  if (moveComments[0].text) game.gameComment = moveComments[0].text;
  stored.gameMark = moveComments[0].mark;
  const int commented = std::min<int>(static_cast<int>(game.moves.size()), kCommentPlies - 1);
  for (int i = 1; i <= commented; ++i)
    game.comments.push_back({moveComments[i].mark, moveComments[i].text ? moveComments[i].text : ""});
  return stored;
}

std::vector<std::uint8_t> encodeDatabaseGame(const DatabaseGame& stored) {
  const BinaryGame& game = stored.game;
  const GameHeader& h = game.header;
  std::vector<std::uint8_t> out;
  putU8(out, 0);  // version
  for (const char* text : {h.event, h.site, h.date, h.round, h.redPlayer, h.redElo, h.blackPlayer, h.blackElo})
    putShortText(out, text);
  putU16BigEndian(out, h.opening);
  putU8(out, h.result);
  putShortText(out, h.author);
  putShortText(out, h.gameSpeed);

  putU8(out, game.hasBoard ? 0 : 1);
  if (game.hasBoard) {
    for (std::int8_t p : game.board) putU8(out, static_cast<std::uint8_t>(p));
    for (PieceIndex p = 0; p < kPieceSlots; ++p) putU32(out, p == 0 ? 0 : static_cast<std::uint32_t>(game.posPiece[p]));
    putU8(out, game.startSide == Black ? 1 : 0);
  }
  putU16(out, game.currentPly);
  putU16(out, static_cast<std::uint32_t>(game.moves.size()));
  // Scores and depths only where the engine left some: a game of the user's
  // moves alone takes a third of the room.
  const bool scored = std::any_of(game.moves.begin(), game.moves.end(),
                                  [](const BinaryGameMove& m) { return m.score != 0 || m.depth != 0; });
  putU8(out, scored ? 1 : 0);
  for (const BinaryGameMove& m : game.moves) {
    putU16(out, moveFrom(m.move));
    putU16(out, moveTo(m.move));
    if (!scored) continue;
    putU32(out, static_cast<std::uint32_t>(m.score));
    putU16(out, static_cast<std::uint32_t>(m.depth));
    putU16(out, 0);
  }

  // Entry 0 is the whole game's; then up to the last ply that has something.
  std::size_t n = std::min(game.comments.size(), game.moves.size());
  while (n > 0 && game.comments[n - 1].mark == 0 && game.comments[n - 1].text.empty()) --n;
  putU16BigEndian(out, static_cast<std::uint32_t>(n));
  const auto putComment = [&out](std::uint8_t mark, const std::string& text) {
    const std::size_t length = std::min(text.size(), kLongTextMax);
    putU8(out, mark);
    putU16BigEndian(out, static_cast<std::uint32_t>(length));
    putBytes(out, text.data(), length);
  };
  putComment(stored.gameMark, game.gameComment);
  for (std::size_t i = 0; i < n; ++i) putComment(game.comments[i].mark, game.comments[i].text);
  return out;
}

}  // namespace cc
