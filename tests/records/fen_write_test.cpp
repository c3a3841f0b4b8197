/*
 * Checks the text writeFen makes of a square table and the way mirrorMove reflects a move across
 * the centre file. The tables are mostly built by hand from piece codes, while the side letter
 * comes from the global sideToMove, so a test sets that before it compares whole texts. Expected
 * strings run from rank 9 down to rank 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cc_engine/position/board.h"
#include "cc_engine/records/fen/fen.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::sq;

constexpr const char* kStartFen = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR";
constexpr const char* kStartCc = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR";

std::string fenOf(const std::int8_t (&squares)[kSquareTableSize], int mirror, int letters) {
  char out[kFenTextSize];
  writeFen(squares, out, mirror, letters);
  return out;
}

TEST(WriteFen, StartPositionInBothLetterSetsAndSides) {
  test::setStartPosition();
  struct Case { Side side; int letters; std::string text; };
  const Case cases[] = {
      {Red, FenLetters, std::string(kStartFen) + " w"},
      {Black, FenLetters, std::string(kStartFen) + " b"},
      {Red, CcLetters, std::string(kStartCc) + " r"},
      {Black, CcLetters, std::string(kStartCc) + " b"},
  };
  for (const Case& c : cases) {
    sideToMove = c.side;
    EXPECT_EQ(fenOf(board, 0, c.letters), c.text);
    // Mirroring cannot change this text, so only the lopsided position in
    // MirrorRunsTheFilesFromIToA shows that the flag has an effect.
    EXPECT_EQ(fenOf(board, 1, c.letters), c.text) << "the start position is symmetric";
  }
  // sideToMove is global and would otherwise stay Black after this test.
  sideToMove = Red;
}

TEST(WriteFen, SideComesFromTheWorkingPosition) {
  test::setStartPosition();
  std::int8_t other[kSquareTableSize] = {};
  other[sq("e0")] = 1;
  other[sq("d9")] = 17;
  sideToMove = Black;
  EXPECT_EQ(fenOf(other, 0, FenLetters), "3k5/9/9/9/9/9/9/9/9/4K4 b");
  sideToMove = Red;
  EXPECT_EQ(fenOf(other, 0, CcLetters), "3k5/9/9/9/9/9/9/9/9/4K4 r");
}

TEST(WriteFen, MirrorRunsTheFilesFromIToA) {
  std::int8_t squares[kSquareTableSize] = {};
  squares[sq("e0")] = 1;
  // f9 has five empty files before it, giving "5k3"; read from the i file it has three, giving
  // "3k5".
  squares[sq("f9")] = 17;
  squares[sq("a3")] = 16;
  squares[sq("b7")] = 22;
  squares[sq("c7")] = 26;
  squares[sq("h2")] = 10;
  sideToMove = Red;
  EXPECT_EQ(fenOf(squares, 0, FenLetters), "5k3/9/1hc6/9/9/9/P8/7C1/9/4K4 w");
  EXPECT_EQ(fenOf(squares, 1, FenLetters), "3k5/9/6ch1/9/9/9/8P/1C7/9/4K4 w");
  EXPECT_EQ(fenOf(squares, 1, CcLetters), "3k5/9/6cn1/9/9/9/8P/1C7/9/4K4 r");
}

TEST(WriteFen, EntriesThatAreNoPieceReadAsEmpty) {
  std::int8_t squares[kSquareTableSize] = {};
  squares[sq("e0")] = 1;
  squares[sq("e9")] = 17;
  // Rank 5 must come out as a plain "9": codes above the black pieces and negative ones count as
  // empty squares.
  squares[sq("a5")] = 33;
  squares[sq("b5")] = -4;
  squares[sq("c5")] = 127;
  sideToMove = Red;
  EXPECT_EQ(fenOf(squares, 0, FenLetters), "4k4/9/9/9/9/9/9/9/9/4K4 w");
}

TEST(WriteFen, CutToTheBuffer) {
  test::setStartPosition();
  // Ten bytes hold the nine letters of rank 9 and the terminator, so the cut falls before the
  // first slash.
  char small[10];
  writeFen(board, small, 0, FenLetters);
  EXPECT_STREQ(small, "rheakaehr");
  char none[1] = {'x'};
  // With a length of zero there is no room even for a terminator, and the byte must stay
  // untouched.
  writeFen(board, std::span<char>(none, 0), 0, FenLetters);
  EXPECT_EQ(none[0], 'x');
}

TEST(MirrorMove, ReflectsBothSquares) {
  auto mv = [](const char* a, const char* b) { return makeMoveValue(sq(a), sq(b)); };
  EXPECT_EQ(mirrorMove(mv("h2", "e2")), mv("b2", "e2"));
  EXPECT_EQ(mirrorMove(mv("e3", "e4")), mv("e3", "e4"));
  EXPECT_EQ(mirrorMove(mv("a0", "i9")), mv("i0", "a9"));
  EXPECT_EQ(mirrorMove(mv("b0", "c2")), mv("h0", "g2"));
  for (int f = 0; f < 9; ++f)
    for (int r = 0; r < 10; ++r) {
      // Since r and 9 - r always differ, no move here starts and ends on the same square.
      const Move m = makeMoveValue(squareAt(f, r), squareAt(8 - f, 9 - r));
      EXPECT_EQ(mirrorMove(mirrorMove(m)), m);
      EXPECT_EQ(moveFrom(mirrorMove(m)), squareAt(8 - f, r));
    }
  EXPECT_EQ(mirrorMove(0), 0u);
  // A value that is no move gives 0, as the empty move does.
  EXPECT_EQ(mirrorMove(0xFFFFFFFFu), 0u);
}

}  // namespace
}  // namespace cc
