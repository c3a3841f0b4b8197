/*
 * Checks where the move list layout puts its texts and piece pictures, by running it on made-up
 * plies and comparing positions, page counts and strings; nothing is drawn. The plies carry
 * ready-made text in two notations, and the global notation type chooses what the plain list
 * prints. The fixture therefore sets it before each test and puts the old value back afterwards.
 * The page metrics are round numbers, so that positions can be worked out by hand.
 */
#include "player/printing/print_layout.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cc_engine/position/types.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/move_notation.h"

namespace zm {
namespace {

cc::PlyRecord ply(const char* wxf, const char* axf) {
  // The record starts zeroed: move stays 0 until a test sets it, and a text shorter than its field
  // ends in a zero.
  cc::PlyRecord p{};
  std::strncpy(p.text, wxf, sizeof p.text);
  std::strncpy(p.textEq, axf, sizeof p.textEq);
  return p;
}

// The texts alternate by index, not by side: when black moves first, C2.5 is printed as black's
// move.
std::vector<cc::PlyRecord> plies(std::size_t count) {
  std::vector<cc::PlyRecord> all;
  for (std::size_t i = 0; i < count; ++i) all.push_back(i % 2 == 0 ? ply(" C2.5", " C2=5") : ply(" h8+7", " h8+7"));
  return all;
}

// A page of 1000 x 1400 with a sample of 100 x 20: margins 50 left, 70 top and
// bottom; 63 lines a column (y = 70 .. 1310); columns at 50, 300 and 550.
PrintMetrics metrics() {
  PrintMetrics m;
  m.pageWidth = 1000;
  m.pageHeight = 1400;
  m.sampleWidth = 100;
  m.sampleHeight = 20;
  return m;
}

class PrintLayout : public ::testing::Test {
 protected:
  void SetUp() override { cc::notationType = cc::NotationWxf; }
  void TearDown() override { cc::notationType = saved_; }

 private:
  // Taken while the fixture is constructed, before SetUp overwrites the global.
  cc::NotationType saved_ = cc::notationType;
};

TEST_F(PrintLayout, RedFirstPairsEachMoveWithItsReply) {
  const auto pages = layoutMoveList(plies(3), cc::Red, metrics());
  ASSERT_EQ(pages.size(), 1u);
  // Columns lie 250 apart and black's move starts half-way, at 50 + 125 = 175. With three plies
  // the second line has no reply, and no text is put in its place.
  const std::vector<PrintedText> expected = {
      {50, 70, "1.  C2.5"}, {175, 70, " h8+7"}, {50, 90, "2.  C2.5"},
  };
  EXPECT_EQ(pages[0].texts, expected);
}

TEST_F(PrintLayout, BlackFirstOpensWithDots) {
  const auto pages = layoutMoveList(plies(4), cc::Black, metrics());
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<PrintedText> expected = {
      {50, 70, "1.  ..."}, {175, 70, " C2.5"}, {50, 90, " 2.  h8+7"}, {175, 90, " C2.5"}, {50, 110, " 3.  h8+7"},
  };
  EXPECT_EQ(pages[0].texts, expected);
}

TEST_F(PrintLayout, ColumnsFillThePageThenANewPageStarts) {
  struct Case {
    std::size_t lines;
    std::size_t pages;
    PrintedText last;  // where the last line's red move goes
  };
  const Case cases[] = {
      {63, 1, {50, 1310, "63.  C2.5"}},
      {64, 1, {300, 70, "64.  C2.5"}},
      {189, 1, {550, 1310, "189.  C2.5"}},
      {190, 2, {50, 70, "190.  C2.5"}},
      {379, 3, {50, 70, "379.  C2.5"}},
  };
  for (const Case& c : cases) {
    // One ply short of full lines: the last line holds a red move alone, which makes it the last
    // text of the last page.
    const auto pages = layoutMoveList(plies(2 * c.lines - 1), cc::Red, metrics());
    ASSERT_EQ(pages.size(), c.pages) << c.lines;
    EXPECT_EQ(pages.back().texts.back(), c.last) << c.lines;
    // No text reaches into the bottom margin or past the right edge.
    for (const PrintedPage& page : pages) {
      for (const PrintedText& t : page.texts) {
        // The last line of a full column meets the limit exactly: 1310 + 20 = 1330.
        EXPECT_LE(t.y + 20, 1400 - 70);
        EXPECT_LE(t.x + 100, 1000);
      }
    }
  }
}

TEST_F(PrintLayout, ThePrintedNotationIsWxfAxfOrCoordinates) {
  cc::PlyRecord p = ply(" C2.5", " C2=5");
  // Coordinates are formed from the move, not from the stored texts, so this ply needs a real one.
  p.move = cc::makeMoveValue(cc::squareAt(7, 2), cc::squareAt(4, 2));
  cc::notationType = cc::NotationAxf;
  EXPECT_EQ(printedMoveText(p), " C2=5");
  cc::notationType = cc::NotationChinese;  // the printer font has no Chinese: coordinates
  char coordinates[cc::kMoveTextSize];
  cc::moveToCoordText(p.move, 0, coordinates);
  EXPECT_EQ(printedMoveText(p), coordinates);
}

TEST_F(PrintLayout, GraphicalListHasTheHeaderAndAPicturePerMove) {
  cc::GameHeader header{};
  std::strcpy(header.round, "3");
  std::strcpy(header.redPlayer, "Lin");
  std::strcpy(header.blackPlayer, "Hu");
  header.result = cc::BlackWon;
  // In +R1 the piece letter stands behind the sign and still has to give the chariot's picture.
  const std::vector<cc::PlyRecord> game = {ply(" C2.5", " C2=5"), ply(" h8+7", " h8+7"), ply(" +R1", " +R1")};
  // Ten units a character, so that horizontal positions follow from string lengths.
  const auto width = [](std::string_view text) { return static_cast<int>(text.size()) * 10; };
  const auto pages = layoutGraphicalMoveList(game, cc::Red, header, metrics(), width);
  ASSERT_EQ(pages.size(), 1u);
  const auto& texts = pages[0].texts;
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, "Round : 3");
  EXPECT_EQ(texts[1].text, "Red player : Lin");
  EXPECT_EQ(texts[2].text, "Black player : Hu");
  EXPECT_EQ(texts[3].text, "Result : 0-1");
  EXPECT_LT(texts[0].y, texts[3].y);

  // Pictures seven quarters of the text height: cannon, black horse, chariot.
  ASSERT_EQ(pages[0].pieces.size(), 3u);
  EXPECT_EQ(pages[0].pieces[0].column, 2);
  EXPECT_FALSE(pages[0].pieces[0].black);
  EXPECT_EQ(pages[0].pieces[1].column, 3);
  EXPECT_TRUE(pages[0].pieces[1].black);
  EXPECT_EQ(pages[0].pieces[2].column, 1);
  for (const PrintedPiece& piece : pages[0].pieces) EXPECT_EQ(piece.size, 35);
  // The red move: its number, then the picture right behind it, then the rest.
  const auto number = std::find_if(texts.begin(), texts.end(), [](const PrintedText& t) { return t.text == "1.  "; });
  ASSERT_NE(number, texts.end());
  // The number and its blanks are four characters, 40 units, and the picture starts where they
  // end.
  EXPECT_EQ(pages[0].pieces[0].x, number->x + 40);
  // The picture stands in for the letter C. The text is 2=5, from the second notation, although
  // the fixture has set WXF, whose text would leave 2.5.
  const auto rest = std::find_if(texts.begin(), texts.end(), [](const PrintedText& t) { return t.text == "2=5"; });
  ASSERT_NE(rest, texts.end());
  EXPECT_EQ(rest->x, pages[0].pieces[0].x + 35);

  header.result = static_cast<cc::GameResult>(9);  // no result value: unknown
  // A game without plies still gives a page with the header on it.
  EXPECT_EQ(layoutGraphicalMoveList({}, cc::Black, header, metrics(), width)[0].texts[3].text, "Result : ?");
  const auto blackFirst = layoutGraphicalMoveList(game, cc::Black, header, metrics(), width);
  EXPECT_TRUE(std::any_of(blackFirst[0].texts.begin(), blackFirst[0].texts.end(),
                          [](const PrintedText& t) { return t.text == "1.  ..."; }));
  // The side comes from the turn, not from the case of the letter: this first ply has a capital C
  // and is black's here.
  EXPECT_TRUE(blackFirst[0].pieces[0].black);
}

TEST(PieceLetters, SheetColumnsOfTheLetters) {
  // A column tells only the kind of piece: r and R share column 1, and the side is kept apart in
  // the piece's black flag. Characters that are no piece letter give -1.
  const std::pair<char, int> cases[] = {{'K', 0}, {'R', 1}, {'C', 2}, {'H', 3}, {'E', 4}, {'A', 5},
                                        {'P', 6}, {'r', 1}, {'p', 6}, {'+', -1}, {'7', -1}, {'\0', -1}};
  for (const auto& [letter, column] : cases) EXPECT_EQ(pieceColumnOfLetter(letter), column) << letter;
}

}  // namespace
}  // namespace zm
