// The move list as the window shows it: numbered lines of a move pair each, in
// the user's notation, the move that led to the shown position in its own
// colour. Built from the game record without a window.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>
#include "cc_engine/position/ply_record.h"


namespace zm {

struct TextColour {
  unsigned char red, green, blue;
  friend bool operator==(const TextColour&, const TextColour&) = default;
};

inline constexpr TextColour kMoveListBackground{171, 196, 180};
inline constexpr TextColour kCurrentPlyColour{250, 250, 250};
inline constexpr TextColour kOtherPlyColour{20, 20, 20};

// The number a ply's move carries, counting a game that black began from its
// black move: every numbered text of the program uses it.
constexpr int moveNumberOfPly(int ply, std::uint32_t startSide) {
  return (ply + static_cast<int>(startSide & 1)) / 2 + 1;
}

// The ply's move text in the notation the game view names: the stored
// text of the piece notations (read within its field, terminated or not), or
// the coordinate text with the separator of the ply's own capture.
std::string plyMoveText(const cc::PlyRecord& ply);

// One ply's part of the list: its move number or dots when it opens a line,
// its move text, and the line end after black's move. Bytes: GBK for the
// Chinese notations.
struct MoveListPart {
  std::string text;
  int ply;
};

struct MoveList {
  std::vector<MoveListPart> parts;  // one per ply, in order
  int currentPart = -1;             // the ply before the shown position, -1 at the start

  TextColour colourOf(std::size_t part) const {
    return static_cast<int>(part) == currentPart ? kCurrentPlyColour : kOtherPlyColour;
  }
  std::string text() const;
};

// The list of `plies` (the game's, from its first), with `shownPly` the ply
// the board shows (gamePly) and `startSide` the side that began.
MoveList buildMoveList(std::span<const cc::PlyRecord> plies, int shownPly, std::uint32_t startSide);

// The same for the game in progress (gameRecord up to gameLength).
MoveList buildGameMoveList();

}  // namespace zm
