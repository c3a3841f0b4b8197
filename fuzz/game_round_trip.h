// The promise every reader of a game file makes once it has taken a file:
// the game can be saved in the program's own binary form and read back as
// the same game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/binary_games/binary_game_data.h"
#include "cc_engine/records/game_info/game_header.h"
#include "fuzz/fuzz_setup.h"

namespace cc::fuzz {

inline void expectBinaryRoundTrip() {
  const BinaryGame saved = captureCurrentGame(gameHeader);
  const std::vector<std::uint8_t> bytes = encodeBinaryGame(saved, kNewestBinaryVersion);
  BinaryGame again;
  if (decodeBinaryGame(bytes, again) != DecodeResult::Ok) fail("a written game does not read back");
  if (again.moves.size() != saved.moves.size() || again.currentPly != saved.currentPly ||
      again.startSide != saved.startSide || again.hasBoard != saved.hasBoard ||
      std::memcmp(again.board, saved.board, sizeof saved.board) != 0)
    fail("a written game reads back as another game");
  for (std::size_t i = 0; i < saved.moves.size(); ++i)
    if (again.moves[i].move != saved.moves[i].move) fail("a written game reads back with other moves");
}

}  // namespace cc::fuzz
