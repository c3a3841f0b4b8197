/*
 * Checks which move the engine ponders on, and how a ponder hit turns that search into the
 * engine's own. Both tests work through global state: the fixture puts up the start position and a
 * folder for book files, then a test fills in books, best line or search settings and reads the
 * same globals back after the call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/opening_book.h"
#include "cc_engine/search/ponder.h"
#include "cc_engine/search/principal_variation.h"
#include "tests/support/book_files.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/search_guard.h"

namespace cc {
namespace {

namespace fs = std::filesystem;
using test::mv;

class Ponder : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ensureZobristTables();
    initEngineOnce();
    test::setStartPosition();
    folder_ = fs::temp_directory_path() /
              ("zm-ponder-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // The global outlives the fixture, so it is reset here for the next test.
    ponderMove = 0;
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  // Constructed before SetUp and destroyed after TearDown, so its lifetime spans all that a test
  // changes.
  const test::SearchGuard guard_;
  fs::path folder_;
};

TEST_F(Ponder, TheExpectedReplyIsChosenAndThePositionLeftAlone) {
  // Book 2 knows the position after red's b2e2.
  {
    ASSERT_TRUE(makeMove(mv("b2e2"), 0));
    // Must run before unmakeMove, as the squares are read from the live board.
    const auto bytes = test::bookBytes({{Black, test::currentSquares(), {test::bookEntry("h9g7", 2)}}});
    unmakeMove();
    // The temporary stream closes at the end of the statement, so the file is complete when
    // loadBooks reads it.
    std::ofstream(folder_ / "second.bk", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    openingBooks.bookFolder = folder_;
    openingBooks.book1Name = "none.bk";
    openingBooks.book2Name = "second.bk";
    openingBooks.bookMode[0] = BookUnused;
    openingBooks.bookMode[1] = BookNormal;
    loadBooks();
  }
  struct Case {
    const char* name;
    const char* reply;  // the line's second move; the position is red to move
    // 0 means no ponder move: b2e2 reaches the stored position, whereas c3c4 reaches one in
    // neither book and comes back unchanged.
    Move expected;
  };
  const Case cases[] = {
      {"no reply", nullptr, 0},
      {"a reply the books do not know", "c3c4", mv("c3c4")},
      {"a reply a book answers", "b2e2", 0},
      // The kings face each other after it: refused, and handed back.
      {"a reply makeMove refuses", "e3e4", mv("e3e4")},
  };
  // Nothing restores the start position between cases, so the one that sets its own placement has
  // to stay last.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "a reply makeMove refuses")
      test::setPosition({{1, "e0"}, {12, "e3"}, {17, "e9"}, {28, "a6"}}, Red);
    clearPrincipalVariation();
    bestMove = mv("a3a4");
    bestReply = c.reply ? mv(c.reply) : 0;
    const test::PositionSnapshot before = test::snapshotPosition();
    EXPECT_EQ(choosePonderMove(), c.expected);
    EXPECT_EQ(before, test::snapshotPosition()) << test::describeDifference(before, test::snapshotPosition());
  }
}

TEST_F(Ponder, AHitShowsTheMoveAndMakesTheSearchTheEnginesOwn) {
  refreshGameBoard();
  searchSettings.msPerMove = 3000;
  // Starts far from msPerMove, so the final 3000 can only come from the hit.
  moveTimeLimit = 4000000000u;
  searchSettings.timeControlMode = TimePerMove;

  ponderMove = mv("h2e2");
  searchControl.programState = StateIdle;
  ponderHit();  // no ponder search: nothing happens
  EXPECT_EQ(gameBoard[mv("h2e2") >> 16], board[mv("h2e2") >> 16]);

  searchControl.programState = StatePonder;
  ponderHit();
  EXPECT_EQ(searchControl.programState, StateComputerMove);
  EXPECT_EQ(gameBoard[moveFrom(ponderMove)], 0);
  // The piece still stands on its old square in board, which shows that only gameBoard was
  // advanced.
  EXPECT_EQ(gameBoard[moveTo(ponderMove)], board[moveFrom(ponderMove)]);
  EXPECT_EQ(gameSideToMove, static_cast<std::uint32_t>(Black));
  EXPECT_EQ(gameClock.runningSide, static_cast<int>(Black));
  EXPECT_EQ(moveTimeLimit, 3000u);
}

}  // namespace
}  // namespace cc
