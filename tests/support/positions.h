// Setting up working positions for tests.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "cc_engine/position/types.h"

namespace cc::test {

// Pieces and their squares, by square number or by square name.
using Placement = std::vector<std::pair<PieceIndex, Square>>;
using NamedPlacement = std::vector<std::pair<PieceIndex, const char*>>;

// "e0" -> 0x6B. Aborts the test program on a malformed name.
Square sq(const char* name);

// {{1, "e0"}, ...} -> {{1, sq("e0")}, ...}.
Placement placement(const NamedPlacement& pieces);

// Fills the Zobrist tables on the first call of the process only, so that
// every test sees the tables of a program's first fill.
void ensureZobristTables();

// The start position, red to move, empty game, board tables built, counters
// recounted, positionKey and pieceSquareScore computed (the latter from
// whatever pieceSquareTable holds).
void setStartPosition();

// Only the listed pieces (piece index, square name), `toMove` to move, set up
// as above.
void setPosition(std::initializer_list<std::pair<PieceIndex, const char*>> pieces, Side toMove);

// The same from a list built at run time (piece index, square).
void setPosition(const Placement& pieces, Side toMove);

// The same for property tests that set up thousands of positions: the route
// and board tables, which depend on the geometry only, are built on the first
// call of the process and kept.
void setPositionKeepingTables(const Placement& pieces, Side toMove);

// Only puts the pieces on an empty board, recounts them and sets the side to
// move: the game record, key and score are left alone, so the board tables
// must have been built before (by any of the set-ups above). For tests that
// ask the board only.
void placePieces(const Placement& pieces, Side toMove);
void placeNamed(const NamedPlacement& pieces, Side toMove = Red);

// "b2b9" -> the move b2 to b9, and back.
Move mv(const char* text);
std::string moveText(Move m);

}  // namespace cc::test
