/*
 * Checks the text of the move list, from a single ply's notation up to the whole stored game.
 * buildMoveList works on the records, shown position and starting side it is given, while
 * buildGameMoveList takes them from the engine's global game record. Both give one part per ply,
 * holding its move number, spacing and line break, so a part can be coloured on its own. The
 * notation is a global setting, which the fixture sets before each test and puts back afterwards.
 */
#include "player/windows/move_list_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/move_notation.h"
#include "tests/support/positions.h"

namespace zm {
namespace {

using cc::test::mv;

// Builds a record with only the move, the capture and the WXF text filled in; the other fields
// stay zero. strncpy writes no terminator when the text fills the field, which is allowed, as the
// readers have to stop at the field's end.
cc::PlyRecord ply(const char* move, const char* text, std::uint8_t captured = 0) {
  cc::PlyRecord r{};
  r.move = mv(move);
  r.captured = captured;
  std::strncpy(r.text, text, sizeof r.text);
  return r;
}

class MoveListText : public ::testing::Test {
 protected:
  // WXF makes the list read the text field, the one that ply() fills.
  void SetUp() override { cc::notationType = cc::NotationWxf; }
  void TearDown() override { cc::notationType = cc::NotationCoord0; }

  // h2e2 h9g7 h0g2 h7h9 as red began them.
  std::vector<cc::PlyRecord> game = {ply("h2e2", " C2.5"), ply("h9g7", " h8+7"),
                                     ply("h0g2", " H2+3"), ply("h7h9", " c8-2")};
};

TEST_F(MoveListText, PairsLinesByTheSideThatBegan) {
  // With start side 1, "..." takes the first column, so the first ply stands in the second and the
  // pairs shift by one. The line break belongs to the ply in the second column: with start side 0,
  // three plies end without a break and four end with one.
  const struct {
    std::size_t plies;
    std::uint32_t startSide;
    const char* text;
  } cases[] = {
      {0, 0, ""},
      {3, 0, " 1.  C2.5  h8+7\r\n 2.  H2+3"},
      {4, 0, " 1.  C2.5  h8+7\r\n 2.  H2+3  c8-2\r\n"},
      {1, 1, " 1.  ...   C2.5\r\n"},
      {3, 1, " 1.  ...   C2.5\r\n 2.  h8+7  H2+3\r\n"},
      {4, 1, " 1.  ...   C2.5\r\n 2.  h8+7  H2+3\r\n 3.  c8-2"},
  };
  for (const auto& c : cases) {
    const MoveList list = buildMoveList(std::span(game).first(c.plies), 0, c.startSide);
    EXPECT_EQ(list.text(), c.text) << c.plies << " plies, start side " << c.startSide;
    EXPECT_EQ(list.parts.size(), c.plies);
  }
}

TEST_F(MoveListText, OnlyThePlyBeforeTheShownPositionIsHighlighted) {
  for (int shown = 0; shown <= 5; ++shown) {
    const MoveList list = buildMoveList(game, shown, 0);
    // At the start position, or past the last move, nothing is highlighted.
    const int expected = shown >= 1 && shown <= 4 ? shown - 1 : -1;
    // currentPart is an index into parts, one less than the shown position, or -1 for no
    // highlight: shown 3 gives part 2.
    EXPECT_EQ(list.currentPart, expected) << shown;
    for (std::size_t i = 0; i < list.parts.size(); ++i)
      EXPECT_EQ(list.colourOf(i), static_cast<int>(i) == expected ? kCurrentPlyColour : kOtherPlyColour)
          << shown << " " << i;
  }
  // The highlighted part is the whole of the ply's text, number included.
  EXPECT_EQ(buildMoveList(game, 3, 0).parts[2].text, " 2.  H2+3");
  // A ply in the second column has no number. One blank separates it from the first column, and
  // the other belongs to the stored text.
  EXPECT_EQ(buildMoveList(game, 2, 0).parts[1].text, "  h8+7\r\n");
}

TEST_F(MoveListText, EachNotationReadsItsOwnTextOfThePly) {
  cc::PlyRecord r = ply("h2h9", " C2.7");
  std::strcpy(r.textEq, " C2=7");
  std::strcpy(r.chineseText, " \xC5\xDA" "2.7");
  std::strcpy(r.chineseTextEq, " \xC5\xDA" "2=7");
  // Any captured piece other than 0 makes the coordinate notations write "x". They are built from
  // the move itself: for h2h9, Coord1 counts ranks from 1 and gives h3xh10, while Cxq writes ranks
  // 2 and 9 as C and J and file h as 2, giving C2xJ2.
  r.captured = 23;
  const struct {
    cc::NotationType type;
    const char* text;
  } cases[] = {
      {cc::NotationWxf, " C2.7"},
      {cc::NotationAxf, " C2=7"},
      {cc::NotationChinese, " \xC5\xDA" "2.7"},
      {cc::NotationChineseEq, " \xC5\xDA" "2=7"},
      {cc::NotationCoord0, " h2xh9"},
      {cc::NotationCoord1, " h3xh10"},
      {cc::NotationCxq, " C2xJ2"},
  };
  for (const auto& c : cases) {
    cc::notationType = c.type;
    EXPECT_EQ(plyMoveText(r), c.text) << c.type;
  }
  // The separator comes from each ply's own capture.
  cc::notationType = cc::NotationCoord0;
  r.captured = 0;
  EXPECT_EQ(plyMoveText(r), " h2-h9");
}

TEST_F(MoveListText, TextsWithoutTerminatorStayInTheirField) {
  cc::PlyRecord r{};
  // Each field is filled to its last byte without a terminator, so reading it as a C string would
  // run on into whatever follows.
  std::memcpy(r.text, "ABCDEFGH", 8);
  std::memcpy(r.textEq, "IJKLMNOP", 8);
  std::memcpy(r.chineseText, "0123456789", 10);
  std::memcpy(r.chineseTextEq, "abcdefghij", 10);
  // A visible letter, so a read that runs as far as this field shows up in the text.
  r.byEngine = 'Z';
  cc::notationType = cc::NotationWxf;
  EXPECT_EQ(plyMoveText(r), "ABCDEFGH");
  cc::notationType = cc::NotationAxf;
  EXPECT_EQ(plyMoveText(r), "IJKLMNOP");
  cc::notationType = cc::NotationChinese;
  EXPECT_EQ(plyMoveText(r), "0123456789");
  cc::notationType = cc::NotationChineseEq;
  EXPECT_EQ(plyMoveText(r), "abcdefghij");
}

TEST_F(MoveListText, MoveNumbersFollowTheSideThatBegan) {
  // The number is (ply + start side) / 2 + 1 in whole numbers: ply 1 with start side 1 gives 2,
  // and ply 1229 with start side 0 gives 614 + 1 = 615.
  const struct {
    int ply;
    std::uint32_t startSide;
    int number;
  } cases[] = {{0, 0, 1}, {1, 0, 1}, {2, 0, 2}, {0, 1, 1}, {1, 1, 2}, {2, 1, 2}, {3, 1, 3}, {1229, 0, 615}};
  for (const auto& c : cases) EXPECT_EQ(moveNumberOfPly(c.ply, c.startSide), c.number) << c.ply;
}

TEST_F(MoveListText, TheWholeGameIsListedInOrder) {
  // A full game record, longer than 600 move pairs: every ply in order.
  cc::gameLength = cc::kGamePlies;
  cc::gamePly = cc::kGamePlies;
  cc::gameStartSide = 0;
  for (int i = 0; i < cc::kGamePlies; ++i) {
    cc::gameRecord[i] = ply("a0a1", "");
    // Each ply gets its own index as text, so a ply that is missing or out of order shows.
    std::snprintf(cc::gameRecord[i].text, sizeof cc::gameRecord[i].text, " m%d", i);
  }
  const MoveList list = buildGameMoveList();
  ASSERT_EQ(list.parts.size(), static_cast<std::size_t>(cc::kGamePlies));
  EXPECT_EQ(list.parts.front().text, " 1.  m0");
  // 1228 / 2 + 1 = 615. Numbers are padded to two places, so three digits simply make the part
  // longer.
  EXPECT_EQ(list.parts[1228].text, "615.  m1228");
  EXPECT_EQ(list.parts.back().text, "  m1229\r\n");
  EXPECT_EQ(list.currentPart, cc::kGamePlies - 1);

  // A length beyond the game record's plies reads no further.
  cc::gameLength = cc::kPlyRecordCapacity + 50;
  EXPECT_EQ(buildGameMoveList().parts.size(), static_cast<std::size_t>(cc::kGamePlies));
  // A negative length counts as an empty game; turned into an unsigned size it would become huge.
  cc::gameLength = -3;
  EXPECT_TRUE(buildGameMoveList().parts.empty());

  // The record and its lengths are globals, so they are emptied for the tests that follow.
  std::fill(std::begin(cc::gameRecord), std::end(cc::gameRecord), cc::PlyRecord{});
  cc::gameLength = cc::gamePly = 0;
}

}  // namespace
}  // namespace zm
