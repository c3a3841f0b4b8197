/*
 * Lets the engine play both sides of a game through playHeadless and checks the outcome. One test
 * collects the moves from the per-ply callback, writes the finished game to a file, reads it back
 * and compares the moves; the other starts from positions one move from mate, then from a board
 * without kings. The played game stays in the global record, where the file test goes on to use
 * it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/headless_play.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "tests/records/record_files.h"
#include "tests/support/game_guard.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

namespace fs = std::filesystem;

class HeadlessPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ensureZobristTables();
    // Per process: builds in other worktrees run this test at the same time.
    folder_ = test::tempFilePath("zm-play-" +
                                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    newGame(1);
    // With an error_code, remove_all reports a failure through it instead of throwing, so a folder
    // that cannot be removed does not fail the test.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
  const test::GameGuard guard_;  // fresh 1 MB tables
  test::RecordingHost host_;
  fs::path folder_;
};

TEST_F(HeadlessPlay, AGameOfFortyPliesIsSavedAndReadBackMoveForMove) {
  HeadlessPlayOptions options;
  options.depth = 3;
  options.plies = 40;
  std::vector<Move> seen;
  const HeadlessPlayResult r = playHeadless(options, [&](int ply, const PlyRecord& record) {
    // The ply counts from 0: at the first call seen is still empty, at the second it holds one
    // move.
    EXPECT_EQ(ply, static_cast<int>(seen.size()));
    EXPECT_EQ(record.byEngine, 1);
    seen.push_back(record.move);
  });
  ASSERT_TRUE(r.ok);
  // Forty plies, unless a side was mated before.
  EXPECT_EQ(r.plies, static_cast<int>(seen.size()));
  EXPECT_TRUE(r.plies == 40 || r.result != "*") << r.plies << " " << r.result;
  EXPECT_GT(r.nodes, 0u);
  ASSERT_EQ(gameLength, r.plies);
  EXPECT_EQ(installedGameFlow(), nullptr);  // the caller's set-up is back

  const fs::path file = folder_ / "played.egf";
  ASSERT_EQ(writeBinaryGame(file, gameHeader, kNewestBinaryVersion), 0);
  newGame(1);
  ASSERT_EQ(readBinaryGame(file, 1), 0);
  ASSERT_EQ(gameLength, r.plies);
  for (int k = 0; k < gameLength; ++k) EXPECT_EQ(gameRecord[k].move, seen[k]) << k;
}

TEST_F(HeadlessPlay, AMateEndsTheGameWithItsResult) {
  struct Case {
    const char* fen;
    const char* result;
  };
  // The chariots mate at once: the side to move wins in one ply.
  const Case cases[] = {
      {"4k4/R8/9/9/9/9/9/9/9/1R1K5 w", "1-0"},
      {"1r1k5/9/9/9/9/9/9/9/r8/4K4 b", "0-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    HeadlessPlayOptions options;
    options.fen = c.fen;
    options.depth = 3;
    options.plies = 10;
    const HeadlessPlayResult r = playHeadless(options, nullptr);
    ASSERT_TRUE(r.ok);
    // Ten plies were allowed, so a count of 1 shows that the mate ended the game. In the first
    // case b0-b9 checks the king on e9 along rank 9 while the chariot on a8 holds rank 8; the
    // second mirrors it with b9-b0 and a1.
    EXPECT_EQ(r.plies, 1);
    EXPECT_EQ(r.result, c.result);
  }
  HeadlessPlayOptions bad;
  bad.fen = "9/9/9/9/9/9/9/9/9/9 w";  // no kings
  EXPECT_FALSE(playHeadless(bad, nullptr).ok);
}

}  // namespace
}  // namespace cc
