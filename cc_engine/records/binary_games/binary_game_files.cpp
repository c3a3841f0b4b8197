/*
 * Moves games between the live game state and the binary files. Writing captures the game by
 * taking it back to its first ply and replaying it, encodes it and replaces the file. Reading
 * loads and decodes the bytes first, then sets the current game aside in a KeptGame, installs the
 * new one and restores the old one if the position is refused. All of this works on the global
 * board, game record, header and lastGamePath, so the order of the steps matters.
 */
#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

#include "cc_engine/engine_host.h"
#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/ply_cursor.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "platform/replace_file.h"

namespace cc {

std::filesystem::path gameDataFolder;

namespace {

// Far above the largest game the writers produce (every ply commented at the
// longest length is about 15 MB): a bigger file is no game of ours.
constexpr std::uintmax_t kMaxGameFileBytes = 32u << 20;

bool readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxGameFileBytes) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.resize(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank after its size was taken gives fewer bytes and is refused.
  return in.gcount() == static_cast<std::streamsize>(bytes.size());
}

// Only goes forward, so callers take the game back first. It stops early when a recorded move will
// not replay.
void replayTo(int ply) {
  while (gamePly < ply && replayMove()) {
  }
  refreshGameBoard();
}

}  // namespace

BinaryGame captureCurrentGame(const GameHeader& header) {
  BinaryGame game;
  game.header = header;
  if (moveComments[0].text) game.gameComment = moveComments[0].text;
  // Read before takeBackAll, which changes it; the board copied below is then the game's starting
  // position.
  const int ply = gamePly;
  takeBackAll();
  game.hasBoard = true;
  std::memcpy(game.board, board, sizeof game.board);
  std::memcpy(game.posPiece, posPiece, sizeof game.posPiece);
  game.startSide = gameStartSide;
  game.currentPly = static_cast<std::uint32_t>(std::max(ply, 0));
  for (int k = 0; k < gameLength; ++k) {
    const PlyRecord& r = gameRecord[k];
    game.moves.push_back({r.move, r.captured, r.score, r.depth, r.byEngine});
  }
  // Table entry 0 is the game comment, already captured above. Uncommented plies are pushed too,
  // so that entry i keeps standing for ply i + 1.
  const int commented = std::min(gameLength, kCommentPlies - 1);
  for (int i = 1; i <= commented; ++i)
    game.comments.push_back({moveComments[i].mark, moveComments[i].text ? moveComments[i].text : ""});
  replayTo(ply);
  return game;
}

// newGame runs before anything is installed, and without a stored board its position is the one
// the moves start from.
int installBinaryGame(const BinaryGame& game, std::uint32_t full, RefusedStoredMove refused) {
  handicap = 0;
  newGame(full);
  gameHeader = game.header;
  if (!game.gameComment.empty()) setMoveComment(0, game.gameComment.c_str());
  if (game.hasBoard) {
    std::memcpy(board, game.board, sizeof board);
    std::memcpy(posPiece, game.posPiece, sizeof posPiece);
  }
  gameStartSide = sideToMove = game.startSide;
  recountPieces();
  // Nothing evaluates or plays on a position before it is known to be sound.
  if (!checkFenBoard()) {
    newGame(full);
    return 0;
  }
  computePositionKey();
  pieceSquareScore = computePieceSquareScore();
  gamePly = gameLength = 0;
  restPlyCursorOnGame();
  quietMoveCount = 0;

  const bool scored = game.version >= 5;
  for (const BinaryGameMove& m : game.moves) {
    const int k = gameLength;
    PlyRecord& r = gameRecord[k];
    r.move = m.move;
    // The move is entered and counted before replayMove, which takes no argument and plays from
    // the record. The stored captured piece is not used.
    gameLength = k + 1;
    // What follows a move that cannot be played was played from another
    // position: the game ends there, or each later move must prove itself.
    if (!isMovePseudoLegal(m.move) || !replayMove()) {
      r.move = 0;
      // Frees the slot again. If B of A, B, C is refused, EndsTheGame leaves A alone, while
      // PassedOver tries C in B's place.
      gameLength = k;
      if (refused == RefusedStoredMove::PassedOver) continue;
      break;
    }
    r.score = scored ? m.score : 0;
    r.depth = scored ? static_cast<std::uint16_t>(m.depth) : 0;
    r.byEngine = scored ? m.hasScore : 0;
  }
  takeBackAll();
  computePositionKey();
  // A game saved at ply 30 whose replay ended after 22 moves stands at 22. Comparing unsigned also
  // caps an absurdly large stored ply.
  replayTo(static_cast<int>(std::min<std::uint32_t>(game.currentPly, static_cast<std::uint32_t>(gameLength))));

  for (std::size_t i = 0; i < game.comments.size(); ++i) {
    const int ply = static_cast<int>(i) + 1;
    // Safe indexing relies on the comment count: decoder and capture both stay within
    // kCommentPlies - 1. A mark without text does not set hasInfo.
    moveComments[ply].mark = static_cast<MoveMark>(game.comments[i].mark);
    if (game.comments[i].text.empty()) continue;
    setMoveComment(ply, game.comments[i].text.c_str());
    gameHeader.hasInfo = 1;
  }
  return 1;
}

int writeBinaryGame(const std::filesystem::path& path, const GameHeader& header, int version) {
  if (version < 1 || version > kNewestBinaryVersion) return 1;
  const std::vector<std::uint8_t> bytes = encodeBinaryGame(captureCurrentGame(header), version);
  if (!zm::platform::replaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
    return 1;
  // Set on success only; autosaveGame has to undo it.
  lastGamePath = path;
  return 0;
}

int writeOldBinaryGame(const std::filesystem::path& path) {
  return writeBinaryGame(path, gameHeader, kOldBinaryVersion);
}

KeptGame::KeptGame()
    : game_(captureCurrentGame(gameHeader)), lastPath_(lastGamePath), handicap_(handicap) {}

void KeptGame::restore() const {
  installBinaryGame(game_, 0);
  lastGamePath = lastPath_;
  // Must follow installBinaryGame, which sets the handicap to 0.
  handicap = handicap_;
}

// Until the file has been read and decoded the current game is not touched, so those failures need
// no restore.
int readBinaryGame(const std::filesystem::path& path, std::uint32_t full) {
  std::vector<std::uint8_t> bytes;
  if (!readWholeFile(path, bytes)) return 1;
  BinaryGame game;
  switch (decodeBinaryGame(bytes, game)) {
    case DecodeResult::Ok: break;
    case DecodeResult::UnknownVersion:
      appendLogLine("Error while loading ZBF game : unknown version\r\n");
      return 1;
    case DecodeResult::Damaged: return 1;
  }
  // The board check needs the working position; should the file's position
  // fail it, the game the user had comes back.
  const KeptGame previous;
  if (!installBinaryGame(game, full)) {
    previous.restore();
    return 1;
  }
  lastGamePath = path;
  return 0;
}

// The folder starts out empty, which is not absolute, so nothing is autosaved until the program
// sets it.
std::filesystem::path autosavePath() {
  if (!gameDataFolder.is_absolute()) return {};
  return gameDataFolder / kAutosaveFileName;
}

int autosaveGame() {
  const std::filesystem::path path = autosavePath();
  if (path.empty()) return 1;
  // A folder that cannot be created shows up as a failed write below, which is reported there.
  std::error_code ignored;
  std::filesystem::create_directories(gameDataFolder, ignored);
  const std::filesystem::path kept = lastGamePath;
  const int result = writeBinaryGame(path, gameHeader, kNewestBinaryVersion);
  lastGamePath = kept;
  // Said in the log once, not at every move, until a save succeeds again.
  static std::string lastFailure;
  // Ten failures in a row for one reason log a single line; a different reason, or a failure after
  // a success, logs again.
  if (result == 0) {
    lastFailure.clear();
  } else if (const std::string why = zm::platform::lastReplaceError(); why != lastFailure) {
    lastFailure = why;
    appendLogLine("The game could not be autosaved to " + path.string() + " (" + why + ")\r\n");
  }
  return result;
}

int readAutosavedGame(std::uint32_t full) {
  const std::filesystem::path path = autosavePath();
  if (path.empty()) return 1;
  const int result = readBinaryGame(path, full);
  // The autosave is the program's file, not one the user opened.
  if (result == 0) lastGamePath.clear();
  return result;
}

}  // namespace cc
