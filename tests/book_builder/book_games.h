// Games for the book builder's tests: a list of moves from the start position
// becomes the current game, standing at its end as a loaded game does.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cc_engine/position/types.h"
#include "cc_engine/search/opening_book.h"

namespace bb::test {

using Squares = std::array<std::uint8_t, 32>;

// The start position, then the moves ("h2e2", ...) stored and replayed. Moves
// the replay refuses stay stored, and the game stands before the first one.
void loadGame(const std::vector<const char*>& moves);
void loadMoves(const std::vector<cc::Move>& moves);

// A game of `plies` moves, each drawn from the legal ones by a fixed generator.
std::vector<cc::Move> randomGame(std::uint32_t seed, int plies);

// A fresh folder in the temporary folder, named after `name` and this process,
// so that test runs of several builds at once never share one.
std::filesystem::path freshTemporaryFolder(const std::string& name);

// The piece squares of the working position, directly and mirrored.
Squares currentSquares();
Squares mirroredSquares();

// The table's entries of a position, in their order (empty when absent).
std::vector<cc::BookMoveEntry> slotMoves(const Squares& squares, std::uint32_t side);

}  // namespace bb::test
