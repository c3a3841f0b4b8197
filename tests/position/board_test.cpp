/*
 * Checks the square numbering, the fixed lookup tables built on it, and the global position state
 * that starts a game. The numbering and table tests read constants and pure functions, so they
 * need no setup. The StartPosition tests share one set of global arrays, which the fixture fills
 * before each of them; there the counters, the counter pointers and the two directions between
 * pieces and squares are compared with one another. The last test bounds the capacity of the game
 * record.
 */
#include <gtest/gtest.h>

#include <set>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/occupancy.h"

namespace cc {
namespace {

TEST(SquareNumbering, CornersAndCentres) {
  EXPECT_EQ(squareAt(0, 0), 0xAB);  // a0
  EXPECT_EQ(squareAt(8, 0), 0x2B);  // i0
  EXPECT_EQ(squareAt(0, 9), 0xA2);  // a9
  EXPECT_EQ(squareAt(8, 9), 0x22);  // i9
  EXPECT_EQ(squareAt(4, 0), 0x6B);  // e0
  EXPECT_EQ(squareAt(4, 9), 0x62);  // e9
  for (int f = 0; f < 9; ++f)
    for (int r = 0; r < 10; ++r) {
      const Square sq = squareAt(f, r);
      EXPECT_EQ(fileOf(sq), f);
      EXPECT_EQ(rankOf(sq), r);
      // Columns and rows count the other way from files and ranks, so i9 (0x22) is column 0, row 0
      // and a0 (0xAB) is column 8, row 9.
      EXPECT_EQ(columnOf(sq), 8 - f);
      EXPECT_EQ(rowOf(sq), 9 - r);
    }
}

// Black's side flips only the rank and reflect flips only the file. For d7, Black with reflect
// gives file 8 - 3 = 5 and rank 9 - 7 = 2, hence 0xAB - 80 - 2.
TEST(SquareNumbering, NamesReadFromEitherSideAndWing) {
  // The square number is 0xAB - 16 * file - rank (files a..i = 0..8).
  const struct {
    const char* name;
    Side side;
    bool reflect;
    Square square;
  } cases[] = {
      {"a0", Red, false, 0xAB},        {"i9", Red, false, 0xAB - 16 * 8 - 9},
      {"e8", Red, false, 0xAB - 64 - 8}, {"e8", Black, false, 0xAB - 64 - 1},
      {"d7", Red, true, 0xAB - 80 - 7},  {"d7", Black, true, 0xAB - 80 - 2},
      {"a0", Black, true, 0xAB - 128 - 9},
  };
  for (const auto& c : cases) {
    // The side is a template argument, so a side known only at run time has to be chosen by a
    // branch.
    const Square s = c.side == Black ? namedSquare<Black>(c.name, c.reflect) : namedSquare<Red>(c.name, c.reflect);
    EXPECT_EQ(s, c.square) << c.name << " side " << c.side << " reflect " << c.reflect;
  }
  EXPECT_EQ(namedSquare("c3"), squareAt(2, 3)) << "red reads the name as written";
}

TEST(SquareNumbering, NinetyPlayingSquaresAndNothingElse) {
  int count = 0;
  // Summing works as a count because an entry is 1 on a playing square and 0 elsewhere.
  for (int sq = 0; sq < kSquareTableSize; ++sq) count += onBoard[sq];
  EXPECT_EQ(count, 90);
  // Values from outside must be judged without reading past a table.
  for (long long v : {-1LL, -70000LL, 0LL, 0x21LL, 0xACLL, 207LL, 208LL, 65535LL, 1LL << 40})
    EXPECT_FALSE(isPlayingSquare(v)) << v;
  EXPECT_TRUE(isPlayingSquare(0x22));
  EXPECT_TRUE(isPlayingSquare(0xAB));
  // Both 16-bit halves of a move must be playing squares. Here the low half 0x22 is one and the
  // high half is not; in the next case 0x22 is the high half and 0xAC, just past a0, spoils the
  // low one.
  EXPECT_FALSE(isPlayingMove(0xFFFF0022u));
  EXPECT_FALSE(isPlayingMove(0x002200ACu));
  EXPECT_TRUE(isPlayingMove(makeMoveValue(0x6B, 0x6A)));
}

TEST(FixedTables, OffBoardIndicesReadEmpty) {
  for (int sq = 0; sq < kSquareTableSize; ++sq) {
    if (onBoard[sq]) continue;
    EXPECT_EQ(mirrorSquare[sq], 0) << sq;
    EXPECT_EQ(redPalace[sq] | blackPalace[sq] | palaceSquares[sq], 0) << sq;
  }
}

TEST(FixedTables, MirrorIsAnInvolutionKeepingFileE) {
  for (int sq = 0; sq < kSquareTableSize; ++sq) {
    if (!onBoard[sq]) continue;
    EXPECT_EQ(mirrorSquare[mirrorSquare[sq]], sq);
    EXPECT_EQ(rankOf(mirrorSquare[sq]), rankOf(sq));
    EXPECT_EQ(fileOf(mirrorSquare[sq]), 8 - fileOf(sq));
  }
  EXPECT_EQ(mirrorSquare[0x6B], 0x6B);
  EXPECT_EQ(mirrorSquare[0xAB], 0x2B);
}

TEST(FixedTables, Palaces) {
  // Files d to f on ranks 0 to 2; the black set holds the same files on ranks 7 to 9, so 0x54 is
  // f7.
  const std::set<int> red = {0x5B, 0x6B, 0x7B, 0x5A, 0x6A, 0x7A, 0x59, 0x69, 0x79};
  const std::set<int> black = {0x52, 0x62, 0x72, 0x53, 0x63, 0x73, 0x54, 0x64, 0x74};
  for (int sq = 0; sq < kSquareTableSize; ++sq) {
    EXPECT_EQ(redPalace[sq], red.count(sq)) << sq;
    EXPECT_EQ(blackPalace[sq], black.count(sq)) << sq;
    // The two palaces share no square, so the sum is 0 or 1, never 2.
    EXPECT_EQ(palaceSquares[sq], red.count(sq) + black.count(sq)) << sq;
  }
}

TEST(FixedTables, StartSquaresAndPieceAttributes) {
  // Kinds run from 1 to 7 for red and 8 to 14 for black, while the type drops the side: the black
  // king has kind 14 and type 7.
  struct Row { PieceIndex p; const char* square; int kind; int type; };
  auto sq = [](const char* s) { return squareAt(s[0] - 'a', s[1] - '0'); };
  const Row rows[] = {
      {1, "e0", 7, 7},   {2, "d0", 2, 2},   {3, "f0", 2, 2},   {4, "c0", 3, 3},
      {5, "g0", 3, 3},   {6, "b0", 4, 4},   {7, "h0", 4, 4},   {8, "a0", 6, 6},
      {9, "i0", 6, 6},   {10, "b2", 5, 5},  {11, "h2", 5, 5},  {12, "i3", 1, 1},
      {13, "g3", 1, 1},  {14, "e3", 1, 1},  {15, "c3", 1, 1},  {16, "a3", 1, 1},
      {17, "e9", 14, 7}, {20, "c9", 10, 3}, {24, "a9", 13, 6}, {26, "b7", 12, 5},
      {28, "i6", 8, 1},  {32, "a6", 8, 1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(startSquare[r.p], sq(r.square)) << r.p;
    EXPECT_EQ(pieceKind[r.p], r.kind) << r.p;
    EXPECT_EQ(pieceType[r.p], r.type) << r.p;
    EXPECT_EQ(pieceSide[r.p], r.p > 16 ? 1 : 0) << r.p;
  }
  EXPECT_EQ(startSquare[0], 0);
  EXPECT_EQ(pieceKind[0], 0);
  EXPECT_EQ(pieceType[0], 0);
  // The empty piece 0 belongs to neither side, so its side is 2 rather than red's 0 or black's 1.
  EXPECT_EQ(pieceSide[0], 2);
  // Black mirrors red across the river.
  for (PieceIndex p = 1; p <= 16; ++p) {
    EXPECT_EQ(fileOf(startSquare[p + 16]), fileOf(startSquare[p]));
    EXPECT_EQ(rankOf(startSquare[p + 16]), 9 - rankOf(startSquare[p]));
    EXPECT_EQ(pieceKind[p + 16], pieceKind[p] + 7);
  }
}

// The setup is repeated for each test because the state is global and one test edits the board by
// hand. The pieces are placed before they are counted.
class StartPosition : public ::testing::Test {
 protected:
  void SetUp() override {
    placeStartPieces();
    initBoardTables();
    recountPieces();
  }
};

TEST_F(StartPosition, Counters) {
  for (Side s : {Red, Black}) {
    EXPECT_EQ(majorCount[s], 6);
    // Two horses and two cannons at 5 and two chariots at 10 make 10 + 10 + 20 = 40; the other
    // kinds add nothing.
    EXPECT_EQ(phaseMaterial[s], 40);
    const int expected[7] = {5, 2, 2, 2, 2, 2, 1};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(pieceCountOfKind[kindBase(s) + k], expected[k]);
  }
}

// The pointers themselves are compared, not the counts. A kind with no counter of its own points
// at spareCounter, so code can change a count through the pointer without first testing the kind.
TEST_F(StartPosition, CounterPointersAbsorbKindsWithoutCounters) {
  EXPECT_EQ(kindCounter[0], &spareCounter);
  for (int k = 1; k < kind::Count; ++k) EXPECT_EQ(kindCounter[k], &pieceCountOfKind[k - 1]);
  for (int k = 0; k < kind::Count; ++k) {
    const std::int32_t* expected = (k >= 4 && k <= 6)     ? &majorCount[Red]
                                   : (k >= 11 && k <= 13) ? &majorCount[Black]
                                                          : &spareCounter;
    EXPECT_EQ(majorCounter[k], expected) << k;
  }
  EXPECT_EQ(kindPhaseWeight[kind::RedHorse], 5);
  EXPECT_EQ(kindPhaseWeight[kind::BlackCannon], 5);
  EXPECT_EQ(kindPhaseWeight[kind::BlackChariot], 10);
  EXPECT_EQ(kindPhaseWeight[kind::RedPawn], 0);
}

TEST_F(StartPosition, BoardAndPosPieceAgree) {
  for (PieceIndex p = 1; p < kPieceSlots; ++p) {
    ASSERT_EQ(board[posPiece[p]], p);
    EXPECT_EQ(boardPiece[posPiece[p]], pieceKind[p]);
    EXPECT_EQ(startBoard[posPiece[p]], p);
  }
  int occupiedSquares = 0;
  for (int sq = 0; sq < kSquareTableSize; ++sq) occupiedSquares += board[sq] != 0;
  // The loop above visits only squares that posPiece names; this count would reveal a stray piece
  // left on another square.
  EXPECT_EQ(occupiedSquares, 32);
}

TEST_F(StartPosition, RebuildBoardPieceFollowsBoard) {
  board[0x6B] = 0;          // lift the red king by hand
  board[0x6A] = 1;
  boardPiece[0x50] = 9;     // stale junk that must disappear
  rebuildBoardPiece();
  EXPECT_EQ(boardPiece[0x6B], 0);
  EXPECT_EQ(boardPiece[0x6A], kind::RedKing);
  EXPECT_EQ(boardPiece[0x50], 0);
  // An empty square holds piece 0, whose kind is 0, so the same lookup covers occupied and cleared
  // squares.
  for (int sq = 0; sq < kSquareTableSize; ++sq) EXPECT_EQ(boardPiece[sq], pieceKind[board[sq]]);
}

// The bound is 1230 + 128 + 30 = 1388 records; 30 is the 32 pieces less the two kings, which are
// not captured.
TEST(GameRecord, RoomForTheSearchAndTheExchangesBehindAFullGame) {
  // The deepest record written is the last game ply plus a full search line
  // plus an exchange sequence of every capturable piece.
  EXPECT_GE(kPlyRecordCapacity, kGamePlies + 128 + 30);
  EXPECT_EQ(kGamePlies, 1230);
}

}  // namespace
}  // namespace cc
