#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "cc_engine/position/board.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/move_notation.h"
#include "tests/records/text_encoding.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::sq;

Move mv(const char* from, const char* to) { return makeMoveValue(sq(from), sq(to)); }

std::string coordText(std::uint32_t type, Move move, int capture = 0) {
  const NotationType saved = notationType;
  notationType = static_cast<NotationType>(type);
  char out[kMoveTextSize];
  moveToCoordText(move, capture, out);
  notationType = saved;
  return out;
}

TEST(CoordinateText, EachStyle) {
  const Move a0a1 = mv("a0", "a1");
  EXPECT_EQ(coordText(NotationCoord0, a0a1), " a0-a1");
  EXPECT_EQ(coordText(NotationCoord1, a0a1), " a1-a2");
  EXPECT_EQ(coordText(NotationCxq, a0a1), " A9-B9");
  EXPECT_EQ(coordText(NotationCoord0, mv("h2", "h9"), 1), " h2xh9");
  EXPECT_EQ(coordText(NotationCxq, mv("i9", "i0"), 1), " J1xA1");
  EXPECT_EQ(coordText(NotationCoord1, mv("e8", "e9")), " e9-e10");
  // The piece styles show stored texts; asked for coordinates they use style 0.
  for (std::uint32_t type : {2u, 3u, 5u, 6u, 7u, 1000u})
    EXPECT_EQ(coordText(type, a0a1), " a0-a1") << type;
}

TEST(CoordinateText, NoMoveInEveryStyle) {
  for (std::uint32_t type = 0; type <= 6; ++type) {
    EXPECT_EQ(coordText(type, 0), "?\?-?\?") << type;
    // Squares off the board come from damaged files: never read as squares.
    EXPECT_EQ(coordText(type, 0xFFFFFFFFu), "?\?-?\?") << type;
    EXPECT_EQ(coordText(type, makeMoveValue(0x6B, 0xAC)), "?\?-?\?") << type;
  }
}

TEST(CoordinateText, CutToTheBuffer) {
  char small[4];
  moveToCoordText(mv("a0", "a1"), 0, small);
  EXPECT_STREQ(small, " a0");
}

struct Texts {
  std::string wxf, axf, chinese, chineseEq;
};

// The four texts of the move of `piece`, which the position already shows on
// its target square.
Texts textsOf(int piece, Move move) {
  char wxf[8], axf[8], chinese[10], chineseEq[10];
  moveToNotation(piece, move, wxf, ".", 0);
  moveToNotation(piece, move, chinese, ".", 1);
  moveToNotation(piece, move, axf, "=", 0);
  moveToNotation(piece, move, chineseEq, "=", 1);
  return {wxf, axf, chinese, chineseEq};
}

// The start position with one piece moved to `to`, as the game record's texts
// see it right after the move.
Texts afterStartMove(int piece, const char* from, const char* to) {
  test::setStartPosition();
  EXPECT_EQ(board[sq(from)], piece);
  board[sq(from)] = 0;
  board[sq(to)] = static_cast<std::int8_t>(piece);
  posPiece[piece] = sq(to);
  return textsOf(piece, mv(from, to));
}

TEST(MoveNotation, ExamplesFromTheStartPosition) {
  struct Case { int piece; const char* from; const char* to; const char* wxf; const char* axf; };
  const Case cases[] = {
      {11, "h2", "e2", " C2.5", " C2=5"},  {7, "h0", "g2", " H2+3", " H2+3"},
      {8, "a0", "a1", " R9+1", " R9+1"},   {31, "c6", "c5", " p3+1", " p3+1"},
      {23, "h9", "g7", " h8+7", " h8+7"},  {5, "g0", "e2", " E3+5", " E3+5"},
      {3, "f0", "e1", " A4+5", " A4+5"},   {17, "e9", "e8", " k5+1", " k5+1"},
      {26, "b7", "e7", " c2.5", " c2=5"},  {28, "i6", "i5", " p9+1", " p9+1"},
  };
  for (const Case& c : cases) {
    const Texts t = afterStartMove(c.piece, c.from, c.to);
    EXPECT_EQ(t.wxf, c.wxf) << c.from << c.to;
    EXPECT_EQ(t.axf, c.axf) << c.from << c.to;
  }
}

TEST(MoveNotation, ChineseNamesAreGbk) {
  const Texts t = afterStartMove(11, "h2", "e2");
  EXPECT_EQ(t.chinese, test::gbk(" 炮2.5"));
  EXPECT_EQ(t.chineseEq, test::gbk(" 炮2=5"));
}

TEST(MoveNotation, EveryPieceNameInGbk) {
  const char* names[kPieceSlots] = {
      "?",  "帅", "仕", "仕", "相", "相", "马", "马", "车", "车", "炮", "炮", "兵", "兵", "兵", "兵", "兵",
      "将", "士", "士", "象", "象", "马", "马", "车", "车", "炮", "炮", "卒", "卒", "卒", "卒", "卒"};
  const char* letters = "?KAAEEHHRRCCPPPPPkaaeehhrrccppppp";
  test::setStartPosition();
  for (int p = 1; p < kPieceSlots; ++p) {
    // A move along the piece's own file, one rank, so the text is name + "5+1"
    // or similar; only the name part is compared.
    const Move m = makeMoveValue(posPiece[p], posPiece[p]);
    char chinese[10], letter[8];
    moveToNotation(p, m, chinese, ".", 1);
    moveToNotation(p, m, letter, ".", 0);
    EXPECT_EQ(std::string(chinese).substr(0, 3), test::gbk(std::string(" ") + names[p])) << p;
    EXPECT_EQ(letter[1], letters[p]) << p;
  }
}

TEST(MoveNotation, PieceOutsideTheTable) {
  test::setStartPosition();
  for (int p : {0, 33, -5, 1000}) {
    char chinese[10];
    moveToNotation(p, mv("e4", "e5"), chinese, ".", 1);
    EXPECT_EQ(std::string(chinese).substr(0, 2), " ?") << p;
    char letter[8];
    moveToNotation(p, mv("e4", "e5"), letter, ".", 0);
    EXPECT_EQ(letter[0], ' ') << p;
    EXPECT_NE(letter[1], '?') << p;
  }
}

// Positions written out piece by piece, as they stand after the move.
struct MarkCase {
  const char* what;
  std::initializer_list<std::pair<PieceIndex, const char*>> pieces;
  int piece;
  const char* from;
  const char* to;
  const char* wxf;
  const char* axf;
};

TEST(MoveNotation, PositionMarks) {
  const MarkCase cases[] = {
      {"front red chariot two ranks back", {{1, "e0"}, {17, "e9"}, {8, "a3"}, {9, "a2"}},
       8, "a5", "a3", " R+-2", " R+-2"},
      {"front red chariot along its rank", {{1, "d0"}, {17, "f9"}, {8, "c5"}, {9, "e2"}},
       8, "e5", "c5", " R+.7", " R+=7"},
      {"rear red chariot along its rank", {{1, "d0"}, {17, "f9"}, {8, "e5"}, {9, "c2"}},
       9, "e2", "c2", " R-.7", " R-=7"},
      {"rear red cannon forward", {{1, "d0"}, {17, "f9"}, {10, "e3"}, {11, "e5"}},
       10, "e2", "e3", " C-+1", " C-+1"},
      // The rear cannon jumps its twin to capture: it is named as it stood.
      {"cannon capture over its twin", {{1, "d0"}, {17, "f9"}, {10, "e7"}, {11, "e4"}},
       10, "e2", "e7", " C-+5", " C-+5"},
      {"front black chariot forward", {{1, "e0"}, {17, "e9"}, {24, "c3"}, {25, "c8"}},
       24, "c5", "c3", " r++2", " r++2"},
      {"rear black cannon along its rank", {{1, "e0"}, {17, "e9"}, {26, "c5"}, {27, "a8"}},
       27, "c8", "a8", " c-.1", " c-=1"},
      {"pair on different files: no mark", {{1, "e0"}, {17, "e9"}, {8, "b4"}, {9, "a2"}},
       8, "b5", "b4", " R8-1", " R8-1"},
      {"twin captured: no mark", {{1, "e0"}, {17, "e9"}, {8, "a6"}},
       8, "a5", "a6", " R9+1", " R9+1"},
      // Doubled horses and pawns are marked like the majors.
      {"rear of two red horses", {{1, "d0"}, {17, "d9"}, {6, "f4"}, {7, "e5"}},
       6, "e2", "f4", " H-+4", " H-+4"},
      {"front of two black horses", {{1, "d0"}, {17, "d9"}, {22, "d4"}, {23, "c7"}},
       22, "c5", "d4", " h++4", " h++4"},
      {"rear of two red pawns", {{1, "d0"}, {17, "d9"}, {12, "c6"}, {13, "d5"}},
       13, "c5", "d5", " P-.6", " P-=6"},
      {"middle of three black pawns", {{1, "d0"}, {17, "d9"}, {28, "e5"}, {29, "e3"}, {30, "d4"}},
       30, "e4", "d4", " pM.4", " pM=4"},
      {"pawns doubled on two files", {{1, "d0"}, {17, "d9"}, {12, "c6"}, {13, "c5"}, {14, "g8"},
        {15, "g7"}}, 15, "g6", "g7", " -3+1", " -3+1"},
      {"second of four pawns on a file", {{1, "d0"}, {17, "d9"}, {12, "e9"}, {13, "d8"},
        {14, "e7"}, {15, "e6"}}, 13, "e8", "d8", " 2P.6", " 2P=6"},
      {"advisors share a file unmarked", {{1, "e0"}, {17, "d9"}, {2, "d0"}, {3, "e1"}},
       3, "d2", "e1", " A6-5", " A6-5"},
      {"black chariot backward", {{1, "e0"}, {17, "e9"}, {24, "d8"}},
       24, "d3", "d8", " r4-5", " r4-5"},
      {"black horse backward", {{1, "e0"}, {17, "e9"}, {22, "c8"}},
       22, "d6", "c8", " h4-3", " h4-3"},
      {"red king sideways", {{1, "d0"}, {17, "e9"}}, 1, "e0", "d0", " K5.6", " K5=6"},
      {"black advisor forward", {{1, "e0"}, {17, "f9"}, {18, "e8"}}, 18, "d9", "e8", " a4+5",
       " a4+5"},
      // No legal move steps diagonally with these pieces; after the from-file
      // the rest of the text names both files again around the rank sign.
      {"red chariot diagonal step", {{1, "e0"}, {17, "e9"}, {8, "b1"}}, 8, "a0", "b1", " R99.8",
       " R99=8"},
      {"black pawn diagonal step", {{1, "e0"}, {17, "e9"}, {28, "d3"}}, 28, "c4", "d3", " p33.4",
       " p33=4"},
  };
  for (const MarkCase& c : cases) {
    test::setPosition(c.pieces, Red);
    const Texts t = textsOf(c.piece, mv(c.from, c.to));
    EXPECT_EQ(t.wxf, c.wxf) << c.what;
    EXPECT_EQ(t.axf, c.axf) << c.what;
  }
}

// Colour mirror: a black move mirrored to red (rank r -> 9 - r, same file)
// reads with the other file numbering and letter case; left-right mirror of a
// red move reads with file numbers 10 - n.
TEST(MoveNotation, ColourMirrorSwapsFileNumbering) {
  test::setStartPosition();
  char red[8], black[8];
  board[sq("h2")] = 0;
  posPiece[11] = sq("e2");
  moveToNotation(11, mv("h2", "e2"), red, ".", 0);
  board[sq("h7")] = 0;
  posPiece[27] = sq("e7");
  moveToNotation(27, mv("h7", "e7"), black, ".", 0);
  EXPECT_STREQ(red, " C2.5");
  EXPECT_STREQ(black, " c8.5");
}

}  // namespace
}  // namespace cc
