#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/records/notation/move_text_parse.h"
#include "tests/records/text_encoding.h"
#include "tests/support/positions.h"
#include "tests/support/random_play.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

using test::sq;

Move mv(const char* from, const char* to) { return makeMoveValue(sq(from), sq(to)); }

void startWith(Side toMove) {
  test::setStartPosition();
  sideToMove = toMove;
}

TEST(WxfMoveParse, StartPositionTexts) {
  struct Case {
    Side side;
    const char* text;
    Move move;
  };
  const Case cases[] = {
      {Red, "C2.5", mv("h2", "e2")},   {Black, "C2.5", mv("b7", "e7")},
      {Red, "H2+3", mv("h0", "g2")},   {Red, "H2+1", mv("h0", "i2")},
      {Red, "c2=5", mv("h2", "e2")},   {Black, "h8+7", mv("h9", "g7")},
      {Red, "  P7+1", mv("c3", "c4")}, {Black, "p3+1", mv("c6", "c5")},
      {Red, "R9+2", mv("a0", "a2")},   {Red, "K5+1", mv("e0", "e1")},
      {Red, "A4+5", mv("f0", "e1")},   {Black, "a4+5", mv("d9", "e8")},
      {Red, "E3+5", mv("g0", "e2")},   {Black, "E7+9", mv("g9", "i7")},
      {Red, "C8+7!?", mv("b2", "b9")},  // whatever follows the move is not read
  };
  for (const Case& c : cases) {
    startWith(c.side);
    EXPECT_EQ(test::moveText(parseWxfMove(c.text)), test::moveText(c.move)) << c.text;
  }
}

TEST(WxfMoveParse, ChineseTextsReadAsWxf) {
  startWith(Red);
  EXPECT_EQ(chineseMoveToAscii(test::gbk("炮二平五")), "C2.5");
  EXPECT_EQ(parseWxfMove(chineseMoveToAscii(test::gbk("炮二平五"))), mv("h2", "e2"));
  EXPECT_EQ(chineseMoveToAscii(test::gbk("马８进７")), "H8+7");
  EXPECT_EQ(chineseMoveToAscii(test::gbk("前车进一")), "+R+1");
  EXPECT_EQ(chineseMoveToAscii(test::gbk("中兵平四")), "MP.4");
  EXPECT_EQ(chineseMoveToAscii(test::gbk("車砲馬帥將")), "RCHKK");
  // Tabs and other ASCII survive; an unknown glyph reads "?"; a lone lead
  // byte at the end is dropped.
  EXPECT_EQ(chineseMoveToAscii(test::gbk("\t炮二 x")), "\tC2 x");
  std::string unknown = test::gbk("好");
  unknown.push_back('\xB1');
  EXPECT_EQ(chineseMoveToAscii(unknown), "?");
  char one[2];
  chineseGlyphToAscii(0xA3B7, one);
  EXPECT_STREQ(one, "7");
  chineseGlyphToAscii(0xA1A1, one);
  EXPECT_STREQ(one, " ");
}

// Files typed on a Chinese keyboard often carry the whole move in full-width
// forms: every one of U+FF01..U+FF5E reads as its ASCII character.
TEST(WxfMoveParse, FullWidthFormsReadAsAscii) {
  for (char32_t u = 0xFF01; u <= 0xFF5E; ++u) {
    const char utf8[] = {static_cast<char>(0xEF), static_cast<char>(0xBC + ((u - 0xFF00) >> 6)),
                         static_cast<char>(0x80 | ((u - 0xFF00) & 0x3F)), 0};
    const char ascii[] = {static_cast<char>(u - 0xFF01 + '!'), 0};
    EXPECT_EQ(chineseMoveToAscii(test::gbk(utf8)), ascii) << std::hex << static_cast<int>(u);
  }
  startWith(Red);
  EXPECT_EQ(parseWxfMove(chineseMoveToAscii(test::gbk("Ｃ２＝５"))), mv("h2", "e2"));
  EXPECT_EQ(parseWxfMove(chineseMoveToAscii(test::gbk("ｃ２．５"))), mv("h2", "e2"));
}

// The edges of GBK's row of full-width ASCII and the two codes in it that
// hold other signs (the yen sign and the macron), which are no move text;
// the two full-width signs GBK keeps in another row read as theirs.
TEST(WxfMoveParse, FullWidthRowEdgesAndExceptions) {
  const std::pair<std::uint16_t, const char*> cases[] = {
      {0xA3A0, "?"},  // before the row
      {0xA3A1, "!"},  {0xA3A3, "#"},
      {0xA3A4, "?"},  // U+FFE5, not the dollar sign
      {0xA3A5, "%"},  {0xA3B0, "0"}, {0xA3B9, "9"}, {0xA3C1, "A"}, {0xA3DA, "Z"},
      {0xA3E1, "a"},  {0xA3FA, "z"}, {0xA3FD, "}"},
      {0xA3FE, "?"},  // U+FFE3, not the tilde
      {0xA3FF, "?"},  // past the row
      {0xA2FE, "?"},  {0xA4A1, "?"},  // the rows around it
      {0xA1E7, "$"},  {0xA1AB, "~"}, {0xA1A1, " "},
      {0xA1A2, "?"},
  };
  for (const auto& [glyph, ascii] : cases) {
    const char bytes[] = {static_cast<char>(glyph >> 8), static_cast<char>(glyph & 0xFF), 0};
    EXPECT_EQ(chineseMoveToAscii(bytes), ascii) << std::hex << glyph;
    char one[2];
    chineseGlyphToAscii(glyph, one);
    EXPECT_STREQ(one, ascii) << std::hex << glyph;
  }
}

TEST(WxfMoveParse, MarkedMajors) {
  // Two red chariots on file e (e3 and e6).
  test::setPosition({{1, "d0"}, {17, "f9"}, {8, "e3"}, {9, "e6"}}, Red);
  EXPECT_EQ(parseWxfMove("R+.4"), mv("e6", "f6"));
  EXPECT_EQ(parseWxfMove("+R.4"), mv("e6", "f6"));
  EXPECT_EQ(parseWxfMove("R-+2"), mv("e3", "e5"));
  EXPECT_EQ(parseWxfMove("-R+2"), mv("e3", "e5"));
  // Black's front is toward red.
  test::setPosition({{1, "d0"}, {17, "f9"}, {24, "c3"}, {25, "c8"}}, Black);
  EXPECT_EQ(parseWxfMove("r++1"), mv("c3", "c2"));
  EXPECT_EQ(parseWxfMove("r-.1"), mv("c8", "a8"));
  // A mark for pieces on two files names none.
  test::setPosition({{1, "d0"}, {17, "f9"}, {8, "e3"}, {9, "a6"}}, Red);
  EXPECT_EQ(moveFrom(parseWxfMove("R+.4")) & 0xFFFF, 0xFFFF);
}

TEST(WxfMoveParse, DoubledPawns) {
  // Three red pawns on file e, two on file c.
  test::setPosition({{1, "d0"}, {17, "f9"}, {12, "e5"}, {13, "e6"}, {14, "e7"}, {15, "c5"},
                     {16, "c6"}},
                    Red);
  EXPECT_EQ(parseWxfMove("+5.4"), mv("e7", "f7"));
  EXPECT_EQ(parseWxfMove("M5.4"), mv("e6", "f6"));
  EXPECT_EQ(parseWxfMove("-5.6"), mv("e5", "d5"));
  EXPECT_EQ(parseWxfMove("-7+1"), mv("c5", "c6"));
  // One doubled file: the letter and the mark suffice.
  test::setPosition({{1, "d0"}, {17, "f9"}, {12, "e5"}, {13, "e6"}, {14, "e7"}, {15, "c5"}},
                    Red);
  EXPECT_EQ(parseWxfMove("PM.4"), mv("e6", "f6"));
  EXPECT_EQ(parseWxfMove("P-.6"), mv("e5", "d5"));
  EXPECT_EQ(parseWxfMove("MP.6"), mv("e6", "d6"));
  // Four on one file are counted from the front.
  test::setPosition({{1, "d0"}, {17, "f9"}, {28, "e1"}, {29, "e2"}, {30, "e3"}, {31, "e4"}},
                    Black);
  EXPECT_EQ(parseWxfMove("3P.4"), mv("e3", "d3"));
  EXPECT_EQ(parseWxfMove("1p+1"), mv("e1", "e0"));
}

TEST(WxfMoveParse, UnmarkedTwinsOfOldFiles) {
  // Two red horses on file e; the front one's leg toward rank 7 is blocked,
  // so only the rear one reaches f4.
  test::setPosition({{1, "d0"}, {17, "f9"}, {6, "e2"}, {7, "e5"}, {28, "e6"}}, Red);
  EXPECT_EQ(parseWxfMove("H5+4"), mv("e2", "f4"));
  EXPECT_EQ(parseWxfMove("H5-4"), mv("e5", "f3"));
  // Both can reach their g square: the text names the one nearest rank 9.
  EXPECT_EQ(parseWxfMove("H5+3"), mv("e5", "g6"));
  // Doubled pawns: only the front one can step forward.
  test::setPosition({{1, "d0"}, {17, "f9"}, {12, "e5"}, {13, "e6"}}, Red);
  EXPECT_EQ(parseWxfMove("P5+1"), mv("e6", "e7"));
}

TEST(WxfMoveParse, MalformedTexts) {
  startWith(Red);
  EXPECT_EQ(parseWxfMove("C25"), kMalformedMoveText);
  EXPECT_EQ(parseWxfMove("C2x5"), kMalformedMoveText);
  EXPECT_EQ(parseWxfMove("C2."), kMalformedMoveText);
  EXPECT_EQ(parseWxfMove(""), kMalformedMoveText);
  EXPECT_EQ(parseWxfMove("   "), kMalformedMoveText);
  EXPECT_EQ(parseWxfMove("X2.5"), 0u);
  EXPECT_EQ(moveTo(parseWxfMove("A2.5")), 0);
  EXPECT_EQ(moveTo(parseWxfMove("R9+0")), 0);
  EXPECT_EQ(moveTo(parseWxfMove("R9-1")), 0);  // off the board
  EXPECT_EQ(moveTo(parseWxfMove("H2+7")), 0);  // no horse jump
  EXPECT_FALSE(isPlayingMove(parseWxfMove("C0.5")));
  EXPECT_FALSE(isPlayingMove(parseWxfMove("R5+1")));  // no chariot on the file
}

TEST(WxfMoveParse, ArbitraryBytesNeverGiveOffBoardSquares) {
  std::mt19937 rng(7);
  const std::string alphabet = "KAEHRCPkaehrcp0123456789+-.=M \t\x80\xFF";
  for (int i = 0; i < 3000; ++i) {
    if (i % 100 == 0) startWith(i % 200 ? Red : Black);
    std::string text;
    const int length = static_cast<int>(rng() % 7);
    for (int k = 0; k < length; ++k) text += alphabet[rng() % alphabet.size()];
    const Move m = parseWxfMove(text);
    if (m == 0 || m == kMalformedMoveText) continue;
    const Square from = moveFrom(m), to = moveTo(m);
    EXPECT_TRUE(from == 0xFFFF || isPlayingSquare(from)) << text;
    EXPECT_TRUE(to == 0 || isPlayingSquare(to)) << text;
  }
}

TEST(MxqMoveParse, BothForms) {
  EXPECT_EQ(parseMxqMove("h2e2"), mv("h2", "e2"));
  EXPECT_EQ(parseMxqMove("(text) H2-E2"), mv("h2", "e2"));
  EXPECT_EQ(parseMxqMove("(1.) a0-a1"), mv("a0", "a1"));
  for (const char* bad : {"", "h2e", "j2e2", "h2e:", "(text)", "(text) H2-E", "(no close"})
    EXPECT_EQ(parseMxqMove(bad), 0u) << bad;
}

// Every legal move of the position, its four texts as the game record holds
// them (made right after the move), and the move each text reads back as.
void checkTextsNameOneMoveEach(const char* what) {
  const std::vector<Move> moves = test::movesMakeMoveAccepts();
  std::map<std::string, Move> seen[4];
  for (Move m : moves) {
    ASSERT_TRUE(makeMove(m, 0));
    const int piece = board[moveTo(m)];
    char texts[4][kMoveTextSize];
    moveToNotation(piece, m, texts[0], ".", 0);
    moveToNotation(piece, m, texts[1], "=", 0);
    moveToNotation(piece, m, texts[2], ".", 1);
    moveToNotation(piece, m, texts[3], "=", 1);
    unmakeMove();
    for (int k = 0; k < 4; ++k) {
      const auto [at, fresh] = seen[k].emplace(texts[k], m);
      EXPECT_TRUE(fresh) << what << ": " << test::moveText(m) << " and "
                         << test::moveText(at->second) << " both read '" << texts[k] << "'";
      const std::string ascii = k < 2 ? texts[k] : chineseMoveToAscii(texts[k]);
      EXPECT_EQ(test::moveText(parseWxfMove(ascii)), test::moveText(m))
          << what << ": '" << ascii << "'";
    }
  }
}

TEST(MoveTexts, EachLegalMoveHasItsOwnTextInRandomPositions) {
  std::mt19937 rng(2024);
  for (int i = 0; i < 300; ++i) {
    test::setRandomPosition(rng, {.toMove = Side(i & 1),
                                  .keepProbability = 0.8,
                                  .crowding = test::Crowding::Spread});
    checkTextsNameOneMoveEach("random position");
    if (HasFailure()) return;
  }
}

TEST(MoveTexts, EachLegalMoveHasItsOwnTextInRandomGames) {
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    test::setStartPosition();
    std::mt19937 rng(seed);
    for (int ply = 0; ply < 160; ++ply) {
      if (ply % 8 == 0) checkTextsNameOneMoveEach("random game");
      const std::vector<Move> moves = test::movesMakeMoveAccepts();
      if (moves.empty() || HasFailure()) break;
      makeMove(moves[rng() % moves.size()], inCheck(sideToMove));
    }
    if (HasFailure()) return;
  }
}

}  // namespace
}  // namespace cc
