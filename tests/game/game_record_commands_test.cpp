#include <gtest/gtest.h>

#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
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
  setGameResult(3);
  EXPECT_EQ(gameHeader.result, 3);
  EXPECT_EQ(gameHeader.event[0], 'E') << "only the result changes";
}

TEST_F(GameRecordCommands, OpeningRecognitionLendsTheGamesSideAndGivesItBack) {
  refreshGameBoard();
  gameSideToMove = Red;
  sideToMove = Black;  // as a search may have left it
  recogniseGameOpening();
  EXPECT_EQ(sideToMove, static_cast<std::uint32_t>(Black));
}

}  // namespace
}  // namespace cc
