// A new game: the start position less the handicap's pieces, an empty game
// record, and everything that belongs to one game reset.
#pragma once

#include <cstdint>

namespace cc {

// `full` is 1 for the New game command, the program's start and a new game
// asked for during a search: the snapshot, the hash tables, the history and
// the game clock are reset too. The game-file readers pass their own mode;
// with 0 those are left alone and the caller refreshes gameBoard itself.
void newGame(std::uint32_t full);

// The game a file is about to be read into: a new game without handicap and
// an empty header that the file fills in.
void newGameToRead(std::uint32_t full);

}  // namespace cc
