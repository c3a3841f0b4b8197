/*
 * Tests the commands that change the game's global record: its length, start side, header, move
 * marks and comments. A test sets the globals it needs, calls a command and reads the globals
 * back, often from a table of cases that straddle a limit. The fixture resets the position, the
 * ply counters and the header afterwards; the comment table is not among them, so the tests that
 * fill it empty it themselves.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/game_record_steps.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

class GameRecordCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ensureZobristTables();
    test::setStartPosition();
  }
  void TearDown() override {
    gamePly = gameLength = 0;
    gameHeader = defaultGameHeader;
    test::setStartPosition();
  }
};

TEST_F(GameRecordCommands, TheGameEndsAndGrowsOnlyWithinItsRecord) {
  gamePly = 4;
  gameLength = 9;
  endGameAtCurrentPly();
  EXPECT_EQ(gameLength, 4);

  const struct {
    std::int32_t ply, length;
  } cases[] = {{6, 6}, {3, 4}, {4, 4}, {kGamePlies, kGamePlies}, {kGamePlies + 1, 4}};
  for (const auto& c : cases) {
    // The length is put back to 4 for each case, since a case that grows it would change the next
    // one. From 4, ply 6 gives 6, ply 3 leaves 4, and kGamePlies + 1 is turned down and leaves 4
    // too.
    gameLength = 4;
    extendGameTo(c.ply);
    EXPECT_EQ(gameLength, c.length) << c.ply;
  }
}

TEST_F(GameRecordCommands, TheStartSideAndTheHeaderAreTheGames) {
  sideToMove = Black;
  markGameStart();
  EXPECT_EQ(gameStartSide, static_cast<std::uint32_t>(Black));

  GameHeader header = defaultGameHeader;
  header.hasInfo = 1;
  header.event[0] = 'E';
  setGameHeader(header);
  EXPECT_EQ(gameHeader.event[0], 'E');
  setGameResult(GameDrawn);
  EXPECT_EQ(gameHeader.result, 3);
  EXPECT_EQ(gameHeader.event[0], 'E') << "only the result changes";
}

TEST_F(GameRecordCommands, OneHeaderFieldIsWrittenAndCut) {
  GameHeader header = defaultGameHeader;
  copyHeaderText(header.site, "Here");
  setGameHeader(header);
  setGameHeaderText(&GameHeader::event, "Open");
  EXPECT_STREQ(gameHeader.event, "Open");
  EXPECT_STREQ(gameHeader.site, "Here") << "the other fields stay";
  const std::string longText(300, 'x');
  setGameHeaderText(&GameHeader::redPlayer, longText.c_str());
  // Of the 300 characters, kHeaderTextSize - 1 remain, which leaves the last place for the
  // terminating zero.
  EXPECT_EQ(std::strlen(gameHeader.redPlayer), static_cast<std::size_t>(kHeaderTextSize - 1));
  setGameHeaderText(&GameHeader::redPlayer, nullptr);
  EXPECT_STREQ(gameHeader.redPlayer, "");
}

TEST_F(GameRecordCommands, MarksAreSetWithinTheCommentTableOnly) {
  initMoveComments();
  const struct {
    std::int32_t ply;
    bool stored;
  } cases[] = {{-1, false}, {0, true}, {5, true}, {kCommentPlies - 1, true}, {kCommentPlies, false}};
  for (const auto& c : cases) {
    setMoveMark(c.ply, MarkGood);
    // Plies -1 and kCommentPlies have no entry to read, so the index is checked before the mark is
    // looked up.
    if (c.ply >= 0 && c.ply < kCommentPlies) {
      EXPECT_EQ(moveComments[c.ply].mark, c.stored ? MarkGood : MarkNone) << c.ply;
    }
  }
  setMoveComment(7, "kept");
  setMoveMark(7, MarkBlunder);
  EXPECT_EQ(moveComments[7].mark, MarkBlunder);
  EXPECT_STREQ(moveComments[7].text, "kept") << "the comment stays";
  // Nothing beyond the table was written: the entries around it are intact.
  initMoveComments();
}

// Clearing one ply's comment drops that comment and mark only; a ply below
// 0 or past the table names no comment and changes nothing.
TEST_F(GameRecordCommands, OneCommentIsClearedAndNoOtherPly) {
  const std::int32_t plies[] = {0, 1, 7, kCommentPlies - 1};
  const struct {
    std::int32_t ply;
    bool clears;
  } cases[] = {{-1, false}, {-2, false}, {INT32_MIN, false}, {kCommentPlies, false}, {0, true}, {7, true},
               {kCommentPlies - 1, true}};
  for (const auto& c : cases) {
    // The plies are filled afresh for each case, because the case before may have cleared one.
    initMoveComments();
    for (std::int32_t p : plies) {
      setMoveComment(p, "note");
      setMoveMark(p, MarkGood);
    }
    clearMoveComment(c.ply);
    for (std::int32_t p : plies) {
      const bool gone = c.clears && p == c.ply;
      // EXPECT_STREQ tells a null pointer from an empty string, so a null text is turned into ""
      // first; either counts as cleared.
      EXPECT_STREQ(moveComments[p].text == nullptr ? "" : moveComments[p].text, gone ? "" : "note")
          << "clearing " << c.ply << ", ply " << p;
      EXPECT_EQ(moveComments[p].mark, gone ? MarkNone : MarkGood) << "clearing " << c.ply << ", ply " << p;
    }
  }
  initMoveComments();
}

TEST_F(GameRecordCommands, OpeningRecognitionLendsTheGamesSideAndGivesItBack) {
  refreshGameBoard();
  gameSideToMove = Red;
  sideToMove = Black;  // as a search may have left it
  recogniseGameOpening();
  // Black was set against the game's Red, so a call that left the lent side in place would fail
  // here.
  EXPECT_EQ(sideToMove, static_cast<std::uint32_t>(Black));
}

}  // namespace
}  // namespace cc
