/*
 * Checks that newGame clears a game in progress and sets up the next one. The fixture first
 * dirties the position, record, search tables, notes and clock, so a value that already held its
 * reset state cannot pass by accident. All of this state is global, and the tests read it back
 * directly after the call. Argument 1 asks for the full reset, while 0 resets the game but keeps
 * the board snapshot, the hash tables and the clock. A third test sets a handicap beforehand and
 * compares the board in play with the full starting board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/history_tables.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/tables/piece_square_table.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/hash_memory.h"
#include "tests/support/comment_buffer.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"
#include "tests/support/search_guard.h"

namespace cc {
namespace {

using test::sq;

// Records the interface calls a new game makes.
class InterfaceHost : public test::RecordingHost {
 public:
  void setCursor(Cursor c) override { cursors.push_back(c); }
  void updateToolbars() override { ++toolbarUpdates; }
  std::vector<Cursor> cursors;
  int toolbarUpdates = 0;
};

// Looks at raw bytes, so struct padding counts too. A length of 0 gives true, since all_of holds
// on an empty range.
bool allZero(const void* data, std::size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  return std::all_of(p, p + bytes, [](unsigned char b) { return b == 0; });
}

class NewGame : public ::testing::Test {
 protected:
  // The guard member is constructed before SetUp runs, so the hash tables already exist when the
  // old game fills them.
  void SetUp() override {
    test::ensureZobristTables();
    leaveAnOldGameBehind();
  }
  void TearDown() override { freeMoveComments(-1); }
  const test::SearchGuard guard_;  // fresh 1 MB tables, which the old game fills

  // A game in progress with everything that a new game must reset.
  static void leaveAnOldGameBehind() {
    // The kings stand on different files, d and f, so they do not face each other.
    test::setPosition({{piece::RedKing, "d0"}, {piece::BlackKing, "f9"}, {piece::RedChariot1, "e5"}},
                      Black);
    gamePly = gameLength = 7;
    gameSideToMove = Black;
    gameStartSide = Black;
    searchPly = 3;
    quietMoveCount = 12;
    gameRecord[5].move = test::mv("e5e6");
    // Every byte becomes non-zero, so a table that was not cleared fails allZero at its first
    // byte.
    std::memset(hashTableRed, 0x5A, hashBucketCount * sizeof(HashBucket));
    std::memset(evalCacheBlack, 0x5A, evalCacheSize * sizeof(EvalCacheEntry));
    // 99 and 40 differ from the 0 and 1 expected after a reset, so stale counters show up.
    historyGood[kind::RedChariot][pairIndex(sq("e5"), sq("e6"))] = 99;
    historyTried[kind::RedChariot][pairIndex(sq("e5"), sq("e6"))] = 40;
    hashAge = 321;
    ponderMove = test::mv("e5e6");
    searchControl.programState = StatePonder;
    currentOpening = 4;
    lastGamePath = "/games/old.zgf";
    copyHeaderText(gameHeader.event, "Old event");
    setMoveComment(0, "about the game");
    setMoveComment(3, "a move");
    moveComments[3].mark = MarkGood;
    // Ply 9 lies beyond the game's 7 plies and has a mark but no text. A reset that stopped at
    // gameLength, or skipped entries without text, would leave it behind.
    moveComments[9].mark = MarkBlunder;
    gameClock.mode = THorloge::SuddenDeath;
    gameClock.baseMinutes = 5;
    gameClock.timeMs[0] = 1234;
    gameClock.runningSide = 1;
  }
};

TEST_F(NewGame, FullResetGivesTheStartPositionAndAnEmptyGame) {
  InterfaceHost host;
  newGame(1);
  for (PieceIndex p = 1; p < kPieceSlots; ++p) {
    EXPECT_EQ(posPiece[p], startSquare[p]) << p;
    EXPECT_EQ(board[startSquare[p]], p);
    EXPECT_EQ(startBoard[startSquare[p]], p);
  }
  // The loop above proves that each piece is at home; the count proves that nothing else is left.
  // A chariot still on e5 would make it 33.
  EXPECT_EQ(std::count_if(board, board + kSquareTableSize, [](std::int8_t p) { return p != 0; }), 32);
  EXPECT_EQ(0, std::memcmp(gameBoard, board, sizeof board));
  EXPECT_EQ(sideToMove, Red);
  EXPECT_EQ(gameSideToMove, Red);
  EXPECT_EQ(gameStartSide, 0u);
  EXPECT_EQ(gamePly, 0);
  EXPECT_EQ(gameLength, 0);
  EXPECT_EQ(searchPly, 0);
  EXPECT_EQ(quietMoveCount, 0);
  EXPECT_EQ(plyRecordBase, gameRecord);
  EXPECT_TRUE(allZero(gameRecord, sizeof gameRecord));
  EXPECT_EQ(majorCount[Red], 6);
  EXPECT_EQ(pieceSquareScore, 0);
  EXPECT_EQ(evaluator, evaluateFull);

  // computePositionKey overwrites positionKey, so the key newGame left is saved first and then
  // compared with one computed from scratch.
  const PositionKey key = positionKey;
  computePositionKey();
  EXPECT_EQ(positionKey, key);

  // The search's tables: hash and caches zeroed, history seeded afresh, age 0.
  EXPECT_TRUE(allZero(hashTableRed, hashBucketCount * sizeof(HashBucket)));
  EXPECT_TRUE(allZero(evalCacheBlack, evalCacheSize * sizeof(EvalCacheEntry)));
  EXPECT_EQ(historyGood[kind::RedChariot][pairIndex(sq("e5"), sq("e6"))], 0u);
  EXPECT_EQ(historyTried[kind::RedChariot][pairIndex(sq("e5"), sq("e6"))], 1u);
  EXPECT_EQ(historyGood[kind::RedHorse][pairIndex(sq("b6"), sq("c8"))], 5u);  // seeded once
  EXPECT_EQ(hashAge, 0);
  EXPECT_EQ(ponderMove, 0u);
  EXPECT_EQ(searchControl.programState, StateIdle);

  // The game's notes.
  EXPECT_EQ(currentOpening, 0u);
  EXPECT_TRUE(lastGamePath.empty());
  // Compares the whole struct, so remains of "Old event" behind a terminator would fail as well.
  EXPECT_EQ(0, std::memcmp(&gameHeader, &defaultGameHeader, sizeof gameHeader));
  for (int ply = 0; ply < kCommentPlies; ++ply) {
    EXPECT_EQ(moveComments[ply].text, nullptr);
    EXPECT_EQ(test::commentBufferSize(ply), 0u);
    EXPECT_EQ(moveComments[ply].mark, MarkNone);
  }

  // The clock restarts in its mode; the interface is told.
  EXPECT_EQ(gameClock.timeMs[0], 5u * 60 * 1000);
  EXPECT_EQ(gameClock.runningSide, -1);
  EXPECT_EQ(host.cursors, std::vector<Cursor>{Cursor::Arrow});
  EXPECT_EQ(host.toolbarUpdates, 1);
  EXPECT_TRUE(host.log.empty());
}

TEST_F(NewGame, ReaderResetLeavesSnapshotHashTablesAndClockAlone) {
  std::int8_t snapshot[kSquareTableSize];
  // Copied before the call, because gameBoard is itself the global that the call must not touch.
  std::memcpy(snapshot, gameBoard, sizeof snapshot);
  newGame(0);
  EXPECT_EQ(posPiece[piece::RedChariot1], startSquare[piece::RedChariot1]);
  EXPECT_EQ(gamePly, 0);
  EXPECT_TRUE(allZero(gameRecord, sizeof gameRecord));
  EXPECT_EQ(0, std::memcmp(gameBoard, snapshot, sizeof snapshot));
  EXPECT_FALSE(allZero(hashTableRed, hashBucketCount * sizeof(HashBucket)));
  EXPECT_EQ(gameClock.timeMs[0], 1234u);
  EXPECT_EQ(gameClock.runningSide, 1);
  // The age returns to 0 in this mode too, even though the table contents stay.
  EXPECT_EQ(hashAge, 0);
  // The notes belong to the game and go with it in either mode.
  EXPECT_EQ(moveComments[3].text, nullptr);
  EXPECT_EQ(moveComments[9].mark, MarkNone);
  EXPECT_TRUE(lastGamePath.empty());
}

TEST_F(NewGame, HandicapTakesPiecesFromTheBoardButNotFromTheStartBoard) {
  // Must be set before newGame, which applies it while placing the pieces.
  handicap = 9;  // chariot a0, cannon b2 and horse h0
  newGame(1);
  for (PieceIndex p : {piece::RedChariot1, piece::RedCannon1, piece::RedHorse2}) {
    EXPECT_EQ(posPiece[p], 0) << p;
    EXPECT_EQ(board[startSquare[p]], 0) << p;
    EXPECT_EQ(startBoard[startSquare[p]], p) << p;
  }
  EXPECT_EQ(std::count_if(startBoard, startBoard + kSquareTableSize, [](std::int8_t p) { return p != 0; }), 32);
  EXPECT_EQ(0, std::memcmp(gameBoard, board, sizeof board));
  // Counted and keyed without the given pieces.
  EXPECT_EQ(majorCount[Red], 3);
  // The array has no entry for kind 0, hence the index shifted by one.
  EXPECT_EQ(pieceCountOfKind[kind::RedChariot - 1], 1);
  EXPECT_EQ(pieceSquareScore, computePieceSquareScore());
  // Red's missing pieces push the score below zero, where the even start position gives 0.
  EXPECT_LT(pieceSquareScore, -1500);
  const PositionKey key = positionKey;
  computePositionKey();
  EXPECT_EQ(positionKey, key);
}

}  // namespace
}  // namespace cc
