/*
 * Puts lists of moves into the engine's shared game record, replays them from the start position,
 * and reads the resulting squares and book entries back for the tests. Each load overwrites the
 * current game, so a caller must take its squares before it loads another one.
 */
#include "tests/book_builder/book_games.h"

#include <unistd.h>

#include "book_builder/book_table.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/book_key.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "tests/support/positions.h"
#include "tests/support/random_play.h"

namespace bb::test {

void loadMoves(const std::vector<cc::Move>& moves) {
  cc::test::setStartPosition();
  for (std::size_t i = 0; i < moves.size(); ++i) cc::gameRecord[i].move = moves[i];
  cc::gameLength = static_cast<std::int32_t>(moves.size());
  while (cc::replayMove()) {
  }
}

void loadGame(const std::vector<const char*>& moves) {
  std::vector<cc::Move> values;
  for (const char* m : moves) values.push_back(cc::test::mv(m));
  loadMoves(values);
}

std::vector<cc::Move> randomGame(std::uint32_t seed, int plies) {
  cc::test::setStartPosition();
  std::vector<cc::Move> game;
  std::uint32_t state = seed;
  for (int i = 0; i < plies; ++i) {
    const std::vector<cc::Move> legal = cc::test::movesMakeMoveAccepts();
    if (legal.empty()) break;
    // Unsigned arithmetic wraps modulo 2^32, so a seed gives the same sequence everywhere. The low
    // bits of such a generator repeat after short periods, which is why the draw drops the lowest
    // eight.
    state = state * 1664525u + 1013904223u;
    game.push_back(legal[(state >> 8) % legal.size()]);
    cc::gameRecord[i].move = game.back();
    cc::gameLength = i + 1;
    if (!cc::replayMove()) break;
  }
  return game;
}

std::filesystem::path freshTemporaryFolder(const std::string& name) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

Squares currentSquares() {
  Squares s{};
  // Slot 0 holds no piece here: slot 1 goes to index 0, slot 32 to index 31.
  for (int p = 1; p < cc::kPieceSlots; ++p) s[p - 1] = static_cast<std::uint8_t>(cc::posPiece[p]);
  return s;
}

Squares mirroredSquares() {
  Squares s{};
  cc::mirrorPieceSquares(s.data());
  return s;
}

std::vector<cc::BookMoveEntry> slotMoves(const Squares& squares, std::uint32_t side) {
  const std::int32_t s = findBookSlot(squares.data(), side);
  // Slot number 0 means "not found", so it must not be read as an entry.
  if (s == 0) return {};
  const BookSlot& slot = bookSlots[s];
  return {slot.moves, slot.moves + slot.moveCount};
}

}  // namespace bb::test
