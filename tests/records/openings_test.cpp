/*
 * Checks the opening names in each language and the recognition of an opening from a board. The
 * name tests go through nameIn, which switches the global languageIndex for one lookup. The
 * recognition tests play the lines of openingLines() on a local Board and set the global
 * sideToMove to match, because identifyOpening depends on both. They put sideToMove back to Red at
 * the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_walk/openings.h"
#include "tests/records/opening_lines.h"
#include "tests/records/text_encoding.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::sq;

struct Name {
  int n;
  const char* english;
  const char* french;   // UTF-8 here, CP1252 in the table
  const char* chinese;  // UTF-8 here, GBK in the table; null: the English text
};

const Name kNames[] = {
    {1, "Central cannon", "Canon central", "中炮局"},
    {2, "Angel's guide", "Guide de l'ange", "仙人指路"},
    {3, "Angel's guide, pawn defence", "Guide de l'ange, défense de pion", "对兵局"},
    {4, "Elephant's opening", "Ouverture de l'éléphant", "飞象局"},
    {5, "Counter cannon", "Canons opposés", "列炮"},
    {6, "Lee cannon", "Canons de Lee", "顺炮"},
    {7, "Central cannon, double horse defence", "Canon central, défense double chevaux",
     "中炮对屏风马"},
    {8, "Long cannon", "Canon long", "过宫炮"},
    {9, "Angel's guide, thundering defence", "Guide de l'ange, défense de l'orage",
     "仙人指路对卒底炮"},
    {10, "Adviser's opening", "Ouverture de l'assitant", "上士"},
    {11, "Angel's guide, horse defence", "Guide de l'ange, défense du cheval", "仙人指路对上马"},
    {12, "Horse opening", "Ouverture du cheval", "起马局"},
    {13, "Short cannon", "Canon court", "士角炮"},
    {14, "Side horse", "Cheval de côté", "边马局"},
    {15, "Long Pawn cannon", "Canon long du pion", "金钩炮"},
    {16, "Short Pawn Cannon", "Canon court du pion", "卒底炮"},
    {17, "Border cannon", "Canon patrouillant la rivière", "巡河炮"},
    {18, "Side pawn", "Pion de côté", nullptr},
    {19, "Central pawn", "Pion central", "中兵"},
    {20, "King giving 2 moves", "Roi donnant 2 coups", nullptr},
    {21, "Side elephant", "Elephant de côté", "边象局"},
};

// Looks up one name under the given language and restores languageIndex before returning, so a
// loop over languages leaves the global as it was.
std::string nameIn(std::uint32_t language, std::uint32_t n) {
  const std::uint32_t saved = languageIndex;
  languageIndex = language;
  char out[64];
  openingName(n, out);
  languageIndex = saved;
  return out;
}

TEST(OpeningNames, EveryLanguage) {
  for (const Name& row : kNames) {
    const std::string english = row.english;
    const std::string chinese = row.chinese ? test::gbk(row.chinese) : english;
    // Indexed by language: 0 is French, 4 is Chinese, the others English. Rows 18 and 20 have no
    // Chinese name, so they expect the English one at index 4 too.
    const std::string expected[kLanguageCount] = {test::cp1252(row.french), english, english,
                                                  english, chinese, english};
    for (std::uint32_t lang = 0; lang < kLanguageCount; ++lang)
      EXPECT_EQ(nameIn(lang, row.n), expected[lang]) << row.n << " in language " << lang;
  }
  EXPECT_EQ(nameIn(3, 7), "Central cannon, double horse defence");
}

TEST(OpeningNames, OutsideTheTableIsEmpty) {
  // The table's numbers run from 1 to 21, so these are the values just outside each end and the
  // largest unsigned one.
  for (std::uint32_t n : {0u, 22u, 23u, 0xFFFFFFFFu})
    for (std::uint32_t lang = 0; lang < kLanguageCount; ++lang)
      EXPECT_EQ(nameIn(lang, n), "") << n;
  EXPECT_EQ(nameIn(kLanguageCount, 1), "");
  // Five bytes leave room for four characters and the terminator, so "Central cannon" is cut to
  // "Cent".
  char small[5];
  languageIndex = 1;
  openingName(1, small);
  EXPECT_STREQ(small, "Cent");
}

// Boards built by moving pieces on a copy of the start position, so that the
// recognition is tested apart from the move functions.
struct Board {
  std::int8_t squares[kSquareTableSize] = {};
  Board() {
    // Slots count from 1 because 0 marks an empty square.
    for (int p = 1; p < kPieceSlots; ++p) squares[startSquare[p]] = static_cast<std::int8_t>(p);
  }
  void play(Move m) {
    // Overwriting the target also removes a captured piece; the source must be copied before it is
    // cleared.
    squares[moveTo(m)] = squares[moveFrom(m)];
    squares[moveFrom(m)] = 0;
  }
};

TEST(IdentifyOpening, EachOpeningAndItsMirror) {
  // Without this count, a shortened list would pass the loop unnoticed.
  ASSERT_EQ(test::openingLines().size(), 21u);
  for (const test::OpeningLine& line : test::openingLines()) {
    for (bool mirrored : {false, true}) {
      Board b;
      for (Move m : line.moves) b.play(mirrored ? mirrorMove(m) : m);
      // Red moves first, so an odd number of plies leaves Black to move: opening 1 has one ply,
      // opening 3 has two and leaves Red.
      sideToMove = line.moves.size() % 2 ? Black : Red;
      EXPECT_EQ(identifyOpening(b.squares), line.opening) << line.opening << " " << mirrored;
    }
  }
  sideToMove = Red;
}

TEST(IdentifyOpening, TheStoredTextsAreThePositions) {
  for (const test::OpeningLine& line : test::openingLines()) {
    Board b;
    for (Move m : line.moves) b.play(m);
    sideToMove = line.moves.size() % 2 ? Black : Red;
    char fen[kFenTextSize], mirrored[kFenTextSize];
    writeFen(b.squares, fen, 0, FenLetters);
    writeFen(b.squares, mirrored, 1, FenLetters);
    // A stored text may hold either orientation of the position, so a match with one of the two
    // writings is enough.
    EXPECT_TRUE(std::strcmp(fen, openingFens[line.opening]) == 0 ||
                std::strcmp(mirrored, openingFens[line.opening]) == 0)
        << line.opening;
  }
  sideToMove = Red;
}

TEST(IdentifyOpening, StartAndOtherPositionsAreNoOpening) {
  Board start;
  sideToMove = Red;
  EXPECT_EQ(identifyOpening(start.squares), 0);
  // The central cannon's position with the wrong side to move is not it.
  Board b;
  b.play(makeMoveValue(sq("h2"), sq("e2")));
  // Red is still to move here, though one ply has been played; the same squares give opening 1
  // once Black is set.
  EXPECT_EQ(identifyOpening(b.squares), 0);
  sideToMove = Black;
  EXPECT_EQ(identifyOpening(b.squares), 1);
  sideToMove = Red;
  EXPECT_STREQ(openingFens[0], "");
}

}  // namespace
}  // namespace cc
