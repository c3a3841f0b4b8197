/*
 * Tests the code that steps through a stored game: replayMove, takeBackMove and takeBackAll, and
 * the two readers of the current game, findCapturedPieces and gameToFenMoves. The code under test
 * works on globals, so the fixture resets them and GameState copies them before and after a step
 * for expectSame to compare. Moves enter through storeAndReplay, which writes the move at the
 * current ply, sets the game length and then calls replayMove. playRandomGame repeats that with
 * legal moves to build longer games. The game ply says where the game stands and the game length
 * how many moves are stored, so taking back lowers the first and keeps the second.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/occupancy.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_moves.h"
#include "cc_engine/records/fen/fen_read.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/openings.h"
#include "tests/records/opening_lines.h"
#include "tests/records/text_encoding.h"
#include "tests/support/evaluation_tables_guard.h"
#include "tests/support/positions.h"
#include "tests/support/reference_rules.h"

namespace cc {
namespace {

using test::mv;
using test::sq;

// Everything a game-level step may change, for exact comparisons.
struct GameState {
  // The element types and sizes here must match the globals, because take() copies as many raw
  // bytes as the member holds.
  std::int8_t board[kSquareTableSize], boardPiece[kSquareTableSize], gameBoard[kSquareTableSize];
  std::int32_t posPiece[kPieceSlots];
  std::uint16_t rankOccupancy[10], fileOccupancy[9];
  std::int32_t pieceCountOfKind[14], majorCount[2], phaseMaterial[2];
  std::int32_t pieceSquareScore, quietMoveCount, gamePly, gameLength, searchPly;
  std::uint32_t sideToMove, gameSideToMove, currentOpening;
  PositionKey key;
  // Kept as an address, so a comparison also shows whether the base moved to another ply's record.
  PlyRecord* plyRecordBase;

  // The members share their names with the globals, so the cc:: prefix is what selects the global;
  // without it a static member function would find the member. positionKey has no member of that
  // name and needs no prefix.
  static GameState take() {
    GameState s;
    std::memcpy(s.board, cc::board, sizeof s.board);
    std::memcpy(s.boardPiece, cc::boardPiece, sizeof s.boardPiece);
    std::memcpy(s.gameBoard, cc::gameBoard, sizeof s.gameBoard);
    std::memcpy(s.posPiece, cc::posPiece, sizeof s.posPiece);
    std::memcpy(s.rankOccupancy, cc::rankOccupancy, sizeof s.rankOccupancy);
    std::memcpy(s.fileOccupancy, cc::fileOccupancy, sizeof s.fileOccupancy);
    std::memcpy(s.pieceCountOfKind, cc::pieceCountOfKind, sizeof s.pieceCountOfKind);
    std::memcpy(s.majorCount, cc::majorCount, sizeof s.majorCount);
    std::memcpy(s.phaseMaterial, cc::phaseMaterial, sizeof s.phaseMaterial);
    s.pieceSquareScore = cc::pieceSquareScore;
    s.quietMoveCount = cc::quietMoveCount;
    s.gamePly = cc::gamePly;
    s.gameLength = cc::gameLength;
    s.searchPly = cc::searchPly;
    s.sideToMove = cc::sideToMove;
    s.gameSideToMove = cc::gameSideToMove;
    s.currentOpening = cc::currentOpening;
    s.key = positionKey;
    s.plyRecordBase = cc::plyRecordBase;
    return s;
  }
};

// Goes field by field because padding between members is never set by take() and could differ in a
// comparison of the whole struct. The checks are EXPECT, so one call reports each field that
// differs, labelled with `what`.
void expectSame(const GameState& a, const GameState& b, const std::string& what) {
  EXPECT_EQ(std::memcmp(a.board, b.board, sizeof a.board), 0) << what;
  EXPECT_EQ(std::memcmp(a.boardPiece, b.boardPiece, sizeof a.boardPiece), 0) << what;
  EXPECT_EQ(std::memcmp(a.gameBoard, b.gameBoard, sizeof a.gameBoard), 0) << what;
  EXPECT_EQ(std::memcmp(a.posPiece, b.posPiece, sizeof a.posPiece), 0) << what;
  EXPECT_EQ(std::memcmp(a.rankOccupancy, b.rankOccupancy, sizeof a.rankOccupancy), 0) << what;
  EXPECT_EQ(std::memcmp(a.fileOccupancy, b.fileOccupancy, sizeof a.fileOccupancy), 0) << what;
  EXPECT_EQ(std::memcmp(a.pieceCountOfKind, b.pieceCountOfKind, sizeof a.pieceCountOfKind), 0)
      << what;
  EXPECT_EQ(std::memcmp(a.majorCount, b.majorCount, sizeof a.majorCount), 0) << what;
  EXPECT_EQ(std::memcmp(a.phaseMaterial, b.phaseMaterial, sizeof a.phaseMaterial), 0) << what;
  EXPECT_EQ(a.pieceSquareScore, b.pieceSquareScore) << what;
  EXPECT_EQ(a.quietMoveCount, b.quietMoveCount) << what;
  EXPECT_EQ(a.gamePly, b.gamePly) << what;
  EXPECT_EQ(a.gameLength, b.gameLength) << what;
  EXPECT_EQ(a.searchPly, b.searchPly) << what;
  EXPECT_EQ(a.sideToMove, b.sideToMove) << what;
  EXPECT_EQ(a.gameSideToMove, b.gameSideToMove) << what;
  EXPECT_EQ(a.currentOpening, b.currentOpening) << what;
  EXPECT_EQ(a.key, b.key) << what;
  EXPECT_EQ(a.plyRecordBase, b.plyRecordBase) << what;
}

// The game-level invariants every walking step keeps.
void expectAtGamePosition() {
  EXPECT_EQ(searchPly, 0);
  // The base follows the game ply: after one move it is gameRecord + 1, the slot the next move is
  // stored in.
  EXPECT_EQ(plyRecordBase, gameRecord + gamePly);
  EXPECT_EQ(std::memcmp(gameBoard, board, sizeof board), 0);
  EXPECT_EQ(gameSideToMove, sideToMove);
  EXPECT_EQ(ponderMove, 0u);
}

class GameWalkTest : public ::testing::Test {
 protected:
  // currentOpening is cleared by hand because a position that is no opening keeps the earlier
  // value, which would otherwise carry over from the test before.
  void SetUp() override {
    test::setStartPosition();
    currentOpening = 0;
    ponderMove = 0;
  }
  const test::EvaluationTablesGuard tables_;  // replays build the evaluation's tables

  // Stores `m` as the next move of the game and replays it, as the game-file
  // readers do.
  static int storeAndReplay(Move m) {
    gameRecord[gamePly].move = m;
    // Must come before replayMove, which returns 0 once the ply has reached the game length.
    // Setting it to the ply plus one also drops moves stored further ahead, as after a take-back.
    gameLength = gamePly + 1;
    return replayMove();
  }

  // Stores and replays `plies` random legal moves; fewer when the game ends.
  static int playRandomGame(std::mt19937& rng, int plies) {
    for (int i = 0; i < plies; ++i) {
      const auto moves = test::ref::legalMoves(test::ref::snapshot(), static_cast<Side>(sideToMove));
      if (moves.empty()) return i;
      // The distribution includes both ends, hence size() - 1. The check for an empty list has to
      // come first, since 0 - 1 would wrap to a huge index.
      const Move m = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)];
      if (!storeAndReplay(m)) {
        // An ASSERT macro cannot be used in a function that returns a value, so the failure is
        // added by hand and the plies played so far are returned.
        ADD_FAILURE() << "legal move refused: " << test::moveText(m);
        return i;
      }
    }
    return plies;
  }
};

TEST_F(GameWalkTest, ReplayWritesTheFourTextsAndTheOpening) {
  // Set to a nonzero value, like the threat flag below, so that finding 0 afterwards proves the
  // replay cleared it.
  ponderMove = mv("h9g7");
  gameRecord[0].threatFlag = 1;
  ASSERT_EQ(storeAndReplay(mv("h2e2")), 1);
  EXPECT_EQ(gamePly, 1);
  // Files are counted from the mover's right: for Red, h is file 2 and e is file 5. The Eq texts
  // differ only in writing the sideways move with "=".
  EXPECT_STREQ(gameRecord[0].text, " C2.5");
  EXPECT_STREQ(gameRecord[0].textEq, " C2=5");
  EXPECT_EQ(std::string(gameRecord[0].chineseText), test::gbk(" 炮2.5"));
  EXPECT_EQ(std::string(gameRecord[0].chineseTextEq), test::gbk(" 炮2=5"));
  EXPECT_EQ(gameRecord[0].threatFlag, 0);
  EXPECT_EQ(currentOpening, 1u);
  expectAtGamePosition();
  // A later position that is no opening keeps the opening recognised before.
  ASSERT_EQ(storeAndReplay(mv("a6a5")), 1);
  EXPECT_EQ(currentOpening, 1u);
  // Black's pieces are in lower case and its files count from a, so a6a5 is the pawn on file 1
  // going one step forward.
  EXPECT_STREQ(gameRecord[1].text, " p1+1");
}

TEST_F(GameWalkTest, TheCheckerIsStoredWithTheMove) {
  // Chariot 8 on d4 checks the king on d9. Piece 2 on e1 keeps the kings from facing each other
  // once the black king steps to e9.
  test::setPosition({{1, "e0"}, {2, "e1"}, {17, "d9"}, {8, "d4"}}, Black);
  ASSERT_EQ(storeAndReplay(mv("d9e9")), 1);
  // The record holds the piece giving check before the move is made, so 8 stays although d9e9 ends
  // the check. Red is not in check before d4d8, so the next record holds 0.
  EXPECT_EQ(gameRecord[0].checker, 8);
  ASSERT_EQ(storeAndReplay(mv("d4d8")), 1);
  EXPECT_EQ(gameRecord[1].checker, 0);
}

TEST_F(GameWalkTest, EachOpeningAndItsMirrorIsRecognisedInPlay) {
  for (const test::OpeningLine& line : test::openingLines()) {
    for (bool mirrored : {false, true}) {
      test::setStartPosition();
      // Cleared for each line, so an opening recognised in the previous round cannot pass for this
      // one.
      currentOpening = 0;
      for (Move m : line.moves) ASSERT_EQ(storeAndReplay(mirrored ? mirrorMove(m) : m), 1);
      EXPECT_EQ(currentOpening, static_cast<std::uint32_t>(line.opening))
          << line.opening << (mirrored ? " mirrored" : "");
    }
  }
}

TEST_F(GameWalkTest, TakeBackThenReplayRestoresPositionAndRecord) {
  std::mt19937 rng(4242);
  for (int game = 0; game < 12; ++game) {
    test::setStartPosition();
    const GameState start = GameState::take();
    // Asks for 30 plies in the first game and 85 in the last; n is what was really played, and the
    // loops below must use it.
    const int n = playRandomGame(rng, 30 + game * 5);
    const GameState end = GameState::take();
    std::vector<PlyRecord> records(gameRecord, gameRecord + n);

    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(takeBackMove(), 1);
      expectAtGamePosition();
    }
    EXPECT_EQ(takeBackMove(), 0);
    EXPECT_EQ(gameLength, n);
    GameState back = GameState::take();
    // These two fields are set to the starting values because a take-back leaves them as they are;
    // the rest must match exactly.
    back.gameLength = start.gameLength;  // the stored moves stay
    back.currentOpening = start.currentOpening;  // taking back keeps the opening
    expectSame(back, start, "after taking back");

    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(replayMove(), 1);
      expectAtGamePosition();
    }
    EXPECT_EQ(replayMove(), 0);
    expectSame(GameState::take(), end, "after replaying");
    // Compares whole records as bytes, so what the replay writes again must come out identical to
    // the first time.
    EXPECT_EQ(std::memcmp(records.data(), gameRecord, n * sizeof(PlyRecord)), 0);
  }
}

TEST_F(GameWalkTest, TakeBackAllReachesTheFirstPosition) {
  std::mt19937 rng(9);
  const GameState start = GameState::take();
  const int n = playRandomGame(rng, 25);
  takeBackAll();
  EXPECT_EQ(gamePly, 0);
  EXPECT_EQ(gameLength, n);
  expectAtGamePosition();
  EXPECT_EQ(std::memcmp(board, start.board, sizeof board), 0);
  EXPECT_EQ(positionKey, start.key);
  takeBackAll();  // at the first position already: nothing happens
  EXPECT_EQ(gamePly, 0);
}

TEST_F(GameWalkTest, ReplayAtTheEndOfTheStoredMoves) {
  ASSERT_EQ(storeAndReplay(mv("h2e2")), 1);
  const GameState before = GameState::take();
  EXPECT_EQ(replayMove(), 0);
  expectSame(GameState::take(), before, "replay past the end");
}

// A stored move that cannot be played leaves the game where it was.
TEST_F(GameWalkTest, RefusedStoredMovesChangeNothing) {
  // The chariot on e3 stands between its king on e0 and the black chariot on e7, so e3d3 would
  // expose the king.
  test::setPosition({{1, "e0"}, {17, "f9"}, {9, "e3"}, {24, "e7"}, {12, "a3"}, {28, "a6"}}, Red);
  const struct { const char* what; Move move; } cases[] = {
      {"from an empty square", mv("b3b4")},
      {"a piece of the other side", mv("a6a5")},
      {"onto an own piece", makeMoveValue(sq("e3"), sq("e0"))},
      {"pinned chariot leaves the file", mv("e3d3")},
      {"off the board", makeMoveValue(sq("a3"), 0xAC)},
      {"no move", 0},
      {"garbage", 0xFFFFFFFFu},
  };
  for (const auto& c : cases) {
    const GameState before = GameState::take();
    gameRecord[0].move = c.move;
    // With a length of 1 the replay gets past its end-of-game check, so a refusal comes from the
    // move itself. The test made this change, so it is left out of the comparison below.
    gameLength = 1;
    EXPECT_EQ(replayMove(), 0) << c.what;
    GameState after = GameState::take();
    after.gameLength = before.gameLength;
    expectSame(after, before, c.what);
    gameLength = 0;
  }
}

// A pondered move belongs to the position it was chosen in: taking a move
// back drops it, a refused take-back leaves it.
TEST_F(GameWalkTest, TakeBackClearsThePonderMove) {
  ASSERT_EQ(storeAndReplay(mv("h2e2")), 1);
  ASSERT_EQ(storeAndReplay(mv("h9g7")), 1);
  ponderMove = mv("h0g2");
  ASSERT_EQ(takeBackMove(), 1);
  EXPECT_EQ(ponderMove, 0u);
  ponderMove = mv("h9g7");
  // The game is at ply 1 here, so there is still a move to take back. The call after it is at ply
  // 0 and is refused, which leaves the ponder move alone.
  takeBackAll();
  EXPECT_EQ(ponderMove, 0u);
  ponderMove = mv("h2e2");
  EXPECT_EQ(takeBackMove(), 0);
  EXPECT_EQ(ponderMove, mv("h2e2"));
}

TEST_F(GameWalkTest, TakeBackAtTheFirstPosition) {
  const GameState before = GameState::take();
  EXPECT_EQ(takeBackMove(), 0);
  expectSame(GameState::take(), before, "take back at ply 0");
}

TEST_F(GameWalkTest, CapturedPieces) {
  std::int32_t out[14];
  // Filled with -1 so that an entry the function fails to write shows up, as 0 is a valid answer.
  for (std::int32_t& v : out) v = -1;
  findCapturedPieces(out);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(out[i], 0) << i;

  // Red has lost both chariots, a horse and three pawns; black a cannon and
  // an advisor.
  test::setPosition({{1, "e0"}, {17, "e9"}, {7, "h0"}, {10, "b2"}, {11, "h2"}, {12, "i3"},
                     {16, "a3"}, {2, "d0"}, {3, "f0"}, {4, "c0"}, {5, "g0"}, {18, "d9"},
                     {20, "c9"}, {21, "g9"}, {22, "b9"}, {23, "h9"}, {24, "a9"}, {25, "i9"},
                     {26, "b7"}, {28, "i6"}, {29, "g6"}, {30, "e6"}, {31, "c6"}, {32, "a6"}},
                    Red);
  findCapturedPieces(out);
  // One entry per kind, seven for red and then seven for black, holding a missing piece's slot or
  // 0. When several of a kind are gone it is the highest: 15 for pawns 13, 14 and 15, and 9 for
  // chariots 8 and 9.
  const std::int32_t expected[14] = {0, 15, 0, 0, 6, 0, 9, 0, 0, 19, 0, 0, 27, 0};
  for (int i = 0; i < 14; ++i) EXPECT_EQ(out[i], expected[i]) << i;
}

TEST_F(GameWalkTest, GameToFenMoves) {
  char text[kFenMovesTextSize];
  const std::string startFen = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w";
  gameToFenMoves(text);
  EXPECT_EQ(text, startFen);

  ASSERT_EQ(storeAndReplay(mv("h2e2")), 1);
  gameToFenMoves(text);
  EXPECT_EQ(text, startFen + " moves h2e2");
  EXPECT_EQ(gamePly, 1);

  ASSERT_EQ(storeAndReplay(mv("h9g7")), 1);
  ASSERT_EQ(storeAndReplay(mv("h0g2")), 1);
  ASSERT_EQ(takeBackMove(), 1);
  // Only the moves up to the current ply; the game stays where it was, with
  // its stored moves ahead and the texts rewritten.
  std::strcpy(gameRecord[1].text, "stale");
  // Set to a wrong value, like the text above, to show that the call works out both again; the
  // opening is therefore left out of the comparison.
  currentOpening = 0;
  const GameState before = GameState::take();
  gameToFenMoves(text);
  EXPECT_EQ(text, startFen + " moves h2e2 h9g7");
  GameState after = GameState::take();
  after.currentOpening = before.currentOpening;
  expectSame(after, before, "after gameToFenMoves");
  EXPECT_EQ(gameLength, 3);
  EXPECT_STREQ(gameRecord[1].text, " h8+7");
  EXPECT_EQ(currentOpening, 1u);
  expectAtGamePosition();
}

TEST_F(GameWalkTest, GameToFenMovesFromAPositionReadFromText) {
  readFen("3k5/9/9/9/9/9/9/9/4C4/4K4 b", 1);
  refreshGameBoard();
  ASSERT_EQ(storeAndReplay(mv("d9d8")), 1);
  ASSERT_EQ(storeAndReplay(mv("e1d1")), 1);
  char text[kFenMovesTextSize];
  gameToFenMoves(text);
  EXPECT_STREQ(text, "3k5/9/9/9/9/9/9/9/4C4/4K4 b moves d9d8 e1d1");
  char small[12];
  gameToFenMoves(small);
  // The text is cut to the buffer: 11 characters and the terminating zero fill the 12 bytes.
  EXPECT_STREQ(small, "3k5/9/9/9/9");
}

TEST_F(GameWalkTest, LongGameFitsTheText) {
  std::mt19937 rng(31);
  // Kings and chariots only rarely end the game: a long record.
  test::setPosition({{1, "e0"}, {17, "e9"}, {8, "a0"}, {24, "i9"}}, Red);
  char first[kFenTextSize];
  // Written before play starts, because the moves change the board and the text must begin with
  // the first position.
  writeFen(board, first, 0, FenLetters);
  const int n = playRandomGame(rng, 1000);
  ASSERT_GT(n, 0);
  char text[kFenMovesTextSize];
  gameToFenMoves(text);
  // " moves" takes 6 characters and each move 5, a space and four for the squares, so 1000 plies
  // add 5006. This needs n above 0, since a game at ply 0 gets no " moves" part.
  EXPECT_EQ(std::strlen(text), std::strlen(first) + 6 + 5 * static_cast<std::size_t>(n));
  EXPECT_EQ(gamePly, n);
}

}  // namespace
}  // namespace cc
