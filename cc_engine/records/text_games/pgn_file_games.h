// The games of a PGN file. The common file holds many, one after another:
// each begins with its tags, and a tag line after a game's moves begins the
// next game.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace cc {

// Where each game of a PGN file's text begins: the first at 0, each next one
// at the first line that begins with a tag pair after the moves of the one
// before (tag_line.h: a bracketed mark such as "[Diagram]" begins none).
// The moves are cut by the rules they are read by (movetext_scan.h), so that
// a "[" in a remark or comment that runs over lines begins no game, and each
// game read from its start ends where the next one begins. A text without a
// game has its one start at 0 all the same.
std::vector<std::size_t> pgnGameStarts(std::string_view text);

}  // namespace cc
