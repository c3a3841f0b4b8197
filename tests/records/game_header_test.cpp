/*
 * Checks the per-ply comment table and the game header, both of which are global state that the
 * tests write directly and then read back. The table tests run in a fixture that initialises the
 * table before each one and frees it afterwards, so no text or mark leaks into the next. They
 * follow buffer growth, out-of-range plies and clearing. The remaining tests cover how mark
 * suffixes and header texts are cut to fit their fixed arrays.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "tests/support/comment_buffer.h"

namespace cc {
namespace {

class MoveCommentsTest : public ::testing::Test {
 protected:
  void SetUp() override { initMoveComments(); }
  void TearDown() override { freeMoveComments(-1); }
};

TEST_F(MoveCommentsTest, BufferGrowsInSteps) {
  struct Step { std::size_t length; std::uint32_t capacity; };
  // 1023 bytes fit the first 1025-byte buffer; 1024 do not (the zero needs a
  // spare byte); a short text afterwards reuses the large buffer.
  const Step steps[] = {{1023, 1025}, {1024, 2049}, {10, 2049}, {2047, 2049}, {2048, 3073}};
  // The steps run in order on one ply, since each capacity depends on the buffer left by the step
  // before. When a text needs a larger buffer, the size is the length rounded down to a multiple
  // of 1024, plus 1025: 2048 gives 2048 + 1025 = 3073.
  for (const Step& s : steps) {
    const std::string text(s.length, 'x');
    setMoveComment(5, text.c_str());
    EXPECT_EQ(test::commentBufferSize(5), s.capacity) << s.length;
    EXPECT_STREQ(moveComments[5].text, text.c_str());
  }
  // Regrowing a ply's buffer must not count again: five texts on one ply leave the count at 1.
  EXPECT_EQ(moveCommentsAllocated, 1u);
}

TEST_F(MoveCommentsTest, EmptyTextStillTakesABuffer) {
  setMoveComment(0, "");
  EXPECT_EQ(test::commentBufferSize(0), 1025u);
  ASSERT_NE(moveComments[0].text, nullptr);
  EXPECT_STREQ(moveComments[0].text, "");
  // A null text is stored as an empty one.
  setMoveComment(1, nullptr);
  EXPECT_STREQ(moveComments[1].text, "");
}

TEST_F(MoveCommentsTest, SettingKeepsTheMark) {
  moveComments[3].mark = MarkGood;
  setMoveComment(3, "a fine move");
  EXPECT_EQ(moveComments[3].mark, MarkGood);
  EXPECT_STREQ(moveComments[3].text, "a fine move");
}

TEST_F(MoveCommentsTest, PliesOutsideTheTableAreIgnored) {
  for (int ply : {-1, -2, kCommentPlies, 100000}) {
    setMoveComment(ply, "lost");
    // Freeing -1 means the whole table, so -3 takes its place as an out-of-range ply.
    freeMoveComments(ply == -1 ? -3 : ply);
  }
  for (const MoveComment& c : moveComments) EXPECT_EQ(c.text, nullptr);
}

TEST_F(MoveCommentsTest, FreeingOnePlyClearsTextAndMark) {
  setMoveComment(7, "gone");
  moveComments[7].mark = MarkBlunder;
  setMoveComment(8, "kept");
  freeMoveComments(7);
  EXPECT_EQ(moveComments[7].text, nullptr);
  EXPECT_EQ(test::commentBufferSize(7), 0u);
  EXPECT_EQ(moveComments[7].mark, MarkNone);
  EXPECT_STREQ(moveComments[8].text, "kept");
}

TEST_F(MoveCommentsTest, FreeingAllClearsTextsAndMarks) {
  setMoveComment(0, "game");
  setMoveComment(1229, "last");
  moveComments[12].mark = MarkBrilliant;
  freeMoveComments(-1);
  for (int ply = 0; ply < kCommentPlies; ++ply) {
    EXPECT_EQ(moveComments[ply].text, nullptr);
    EXPECT_EQ(test::commentBufferSize(ply), 0u);
    EXPECT_EQ(moveComments[ply].mark, MarkNone);
  }
}

// A reader may set marks without ever storing a comment; the next game must
// not inherit them.
TEST_F(MoveCommentsTest, MarksAreClearedEvenWhenNoTextWasEverStored) {
  // With the count at zero, clearing must not be skipped on the grounds that nothing is allocated.
  // The saved count goes back before TearDown frees the table.
  const std::uint32_t allocated = moveCommentsAllocated;
  moveCommentsAllocated = 0;
  moveComments[4].mark = MarkMistake;
  initMoveComments();
  EXPECT_EQ(moveComments[4].mark, MarkNone);
  moveComments[4].mark = MarkEven;
  resetGameHeader();
  EXPECT_EQ(moveComments[4].mark, MarkNone);
  moveComments[4].mark = MarkEven;
  freeMoveComments(4);
  EXPECT_EQ(moveComments[4].mark, MarkNone);
  moveCommentsAllocated = allocated;
}

TEST(MoveMarks, AppendTheirTexts) {
  const char* expected[] = {"R9+1", "R9+1??", "R9+1?", "R9+1=", "R9+1!", "R9+1!!", "R9+1",
                            "R9+1"};
  // 6 and -1 lie outside the marks and append nothing.
  const int marks[] = {0, 1, 2, 3, 4, 5, 6, -1};
  for (int i = 0; i < 8; ++i) {
    char text[16] = "R9+1";
    appendMoveMark(text, marks[i]);
    EXPECT_STREQ(text, expected[i]) << marks[i];
  }
}

TEST(MoveMarks, NeverWritePastTheBuffer) {
  // "R9+1" and its zero take five of the six bytes, so only one "!" of the two fits.
  char text[6] = "R9+1";
  appendMoveMark(text, MarkBrilliant);
  EXPECT_STREQ(text, "R9+1!");
  char full[4] = {'a', 'b', 'c', 'd'};  // no terminating zero: left alone
  appendMoveMark(full, MarkGood);
  EXPECT_EQ(std::string(full, 4), "abcd");
}

TEST(GameHeader, ResetEmptiesEveryField) {
  gameHeader.hasInfo = 1;
  gameHeader.result = BlackWon;
  gameHeader.opening = 7;
  copyHeaderText(gameHeader.redPlayer, "Someone");
  copyHeaderText(gameHeader.blackElo, "2400");
  copyHeaderText(gameHeader.event, "Open");
  resetGameHeader();
  // Comparing raw bytes also catches remains of old texts behind their terminating zero, which a
  // string comparison would miss.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&gameHeader);
  for (std::size_t i = 0; i < sizeof gameHeader; ++i) ASSERT_EQ(bytes[i], 0) << i;
}

TEST(GameHeader, TextsKeepAtMost127Bytes) {
  GameHeader h{};
  const std::string longText(300, 'n');
  copyHeaderText(h.site, longText.c_str());
  EXPECT_EQ(std::strlen(h.site), 127u);
  copyHeaderText(h.site, "Paris");
  EXPECT_STREQ(h.site, "Paris");
  copyHeaderText(h.site, nullptr);
  EXPECT_STREQ(h.site, "");
}

}  // namespace
}  // namespace cc
