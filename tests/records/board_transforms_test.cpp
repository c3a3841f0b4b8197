/*
 * Checks the two whole-game transforms, revertColors and mirrorPosition, on the engine's global
 * board, game record and key. Helpers copy those globals into plain values, since the next move or
 * transform overwrites them. A typical case sets a start position, plays seeded random moves,
 * takes some back, transforms, and compares the result with an expectation worked out from piece
 * squares alone. The transformed record is then taken back and replayed, so stored moves and
 * captures are tested as well as the current position. The globals outlive a test, so each one
 * must set its position and starting side first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/computed_keys.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_walk/board_transforms.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"
#include "tests/support/reference_rules.h"

namespace cc {
namespace {

using test::sq;

using Pieces = std::array<std::int32_t, kPieceSlots>;

// Returns a copy, so it keeps its values when posPiece changes. A piece that has been captured has
// square 0.
Pieces pieceSquares() {
  Pieces p{};
  std::memcpy(p.data(), posPiece, sizeof posPiece);
  return p;
}

// What the transform makes of a position, computed from the pieces alone.
Pieces colourTwinOf(const Pieces& in) {
  Pieces out{};
  // Both the slot and the square change: a piece in slot 8 on a9 is expected in slot 24 on a0.
  // Slot 0 holds no piece and stays 0.
  for (PieceIndex p = 1; p < kPieceSlots; ++p) out[test::colourTwin(p)] = test::rankMirror(in[p]);
  return out;
}

Pieces fileMirrorOf(const Pieces& in) {
  Pieces out{};
  // Pieces keep their slot and only change file. Square 0 means captured and must stay 0 instead
  // of going through the table.
  for (PieceIndex p = 1; p < kPieceSlots; ++p) out[p] = in[p] == 0 ? 0 : mirrorSquare[in[p]];
  return out;
}

// The whole game as the user can step through it.
struct GameSnapshot {
  std::vector<std::uint8_t> board, gameBoard;
  Pieces pieces;
  std::uint32_t sideToMove, gameSideToMove, gameStartSide;
  std::int32_t gamePly, gameLength;
  PositionKey key;
  std::vector<Move> moves;
  std::vector<int> captured;
  std::vector<PositionKey> keys;
  std::vector<std::string> texts;

  static GameSnapshot take() {
    GameSnapshot s;
    s.board.assign(cc::board, cc::board + kSquareTableSize);
    s.gameBoard.assign(cc::gameBoard, cc::gameBoard + kSquareTableSize);
    s.pieces = pieceSquares();
    s.sideToMove = cc::sideToMove;
    s.gameSideToMove = cc::gameSideToMove;
    s.gameStartSide = cc::gameStartSide;
    s.gamePly = cc::gamePly;
    s.gameLength = cc::gameLength;
    s.key = positionKey;
    // Only the first gameLength records count as the game; whatever lies behind them in the array
    // does not affect a comparison.
    for (int k = 0; k < cc::gameLength; ++k) {
      s.moves.push_back(gameRecord[k].move);
      s.captured.push_back(gameRecord[k].captured);
      s.keys.push_back(gameRecord[k].key);
      s.texts.push_back(gameRecord[k].text);
    }
    return s;
  }

  // Compares member by member, so a new field is compared too, but it also has to be filled in
  // take().
  bool operator==(const GameSnapshot&) const = default;
};

class BoardTransformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::setStartPosition();
    gameStartSide = Red;
    currentOpening = 0;
    ponderMove = 0;
  }

  // Stores and replays random legal moves as the game-file readers do; fewer
  // when the game ends. The game then stands at ply `standAt`.
  static void playRandomGame(std::uint32_t seed, int plies, int standAt) {
    // A fixed seed makes the game repeatable, so a failure named by its seed can be played again.
    std::mt19937 rng(seed);
    for (int i = 0; i < plies; ++i) {
      const auto moves = test::ref::legalMoves(test::ref::snapshot(), static_cast<Side>(sideToMove));
      // Must come before the draw: with no moves, size() - 1 would wrap round to a huge upper
      // bound.
      if (moves.empty()) break;
      gameRecord[gamePly].move = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)];
      // The new move becomes the last of the game, and has to be in the record before replayMove
      // plays it from there.
      gameLength = gamePly + 1;
      // A failed ASSERT leaves only this helper, not the calling test, and needs the function to
      // return void.
      ASSERT_EQ(replayMove(), 1);
    }
    while (gamePly > standAt) ASSERT_EQ(takeBackMove(), 1);
  }

  // The pieces at every ply of the game, the current ply left as it was.
  static std::vector<Pieces> piecesAtEveryPly() {
    // Entry k of the result is the position after k moves, so a game that replays fully gives
    // gameLength + 1 entries.
    const int ply = gamePly;
    std::vector<Pieces> out;
    takeBackAll();
    out.push_back(pieceSquares());
    while (replayMove()) out.push_back(pieceSquares());
    while (gamePly > ply) takeBackMove();
    return out;
  }

  // From the first position to the last and back: the records must describe
  // the game, so every position is sound and its key is the one computed from
  // scratch. Gives the pieces at each ply.
  static std::vector<Pieces> walkCheckingEveryPly(const std::string& what) {
    test::RecordingHost host;
    const auto expectSound = [&](const char* step) {
      EXPECT_EQ(checkBoard(), 1) << what << ' ' << step << " at ply " << gamePly;
      // Saved first, because computePositionKey puts its result into positionKey itself.
      const PositionKey incremental = positionKey;
      computePositionKey();
      EXPECT_EQ(incremental, positionKey) << what << ' ' << step << " at ply " << gamePly;
      EXPECT_EQ(std::memcmp(gameBoard, board, sizeof board), 0) << what;
      EXPECT_EQ(gameSideToMove, sideToMove) << what;
    };
    const int ply = gamePly;
    while (takeBackMove()) expectSound("taking back");
    EXPECT_EQ(sideToMove, gameStartSide) << what;
    std::vector<Pieces> out{pieceSquares()};
    while (replayMove()) {
      expectSound("replaying");
      out.push_back(pieceSquares());
    }
    // Falls short if a stored move refused to replay, which would otherwise just end the loop
    // early.
    EXPECT_EQ(gamePly, gameLength) << what;
    while (gamePly > ply) takeBackMove();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(host.log.empty()) << what << ": " << host.log.front();
    return out;
  }
};

TEST_F(BoardTransformTest, TheStartPositionIsItsOwnColourTwinAndMirror) {
  const GameSnapshot start = GameSnapshot::take();
  revertColors();
  GameSnapshot twin = GameSnapshot::take();
  EXPECT_EQ(twin.board, start.board);
  // The key stays equal although the side to move has changed, so it must not depend on the side
  // here.
  EXPECT_EQ(twin.key, start.key);
  EXPECT_EQ(twin.sideToMove, static_cast<std::uint32_t>(Black));
  EXPECT_EQ(twin.gameSideToMove, static_cast<std::uint32_t>(Black));
  EXPECT_EQ(twin.gameStartSide, static_cast<std::uint32_t>(Black));

  // The mirror exchanges twin pieces (the two horses, ...): the kinds on the
  // squares and the key stay.
  test::setStartPosition();
  gameStartSide = Red;
  // Compares kinds and not the slot numbers in board, which do change when twin pieces swap
  // squares.
  std::vector<std::int8_t> kinds(boardPiece, boardPiece + kSquareTableSize);
  mirrorPosition();
  EXPECT_EQ(std::vector<std::int8_t>(boardPiece, boardPiece + kSquareTableSize), kinds);
  EXPECT_EQ(positionKey, start.key);
  EXPECT_EQ(posPiece[6], startSquare[7]);
  EXPECT_EQ(sideToMove, static_cast<std::uint32_t>(Red));
  EXPECT_EQ(gameStartSide, static_cast<std::uint32_t>(Red));
}

TEST_F(BoardTransformTest, MirrorMovesAHorseFromC2ToG2) {
  // Files a to i are reversed: c becomes g and a becomes i, while the kings on the middle file e
  // stay put.
  test::setPosition({{1, "e0"}, {17, "e9"}, {6, "c2"}, {24, "a9"}}, Red);
  mirrorPosition();
  EXPECT_EQ(posPiece[6], sq("g2"));
  EXPECT_EQ(board[sq("g2")], 6);
  EXPECT_EQ(board[sq("c2")], 0);
  EXPECT_EQ(posPiece[24], sq("i9"));
  EXPECT_EQ(sideToMove, static_cast<std::uint32_t>(Red));
}

// `plies` is an upper limit, as a random game may end sooner; `standAt` is the ply to take back to
// before the transform.
struct GameCase {
  std::uint32_t seed;
  int plies, standAt;
  Side firstSide;
};

// Covers standing at the end, in the middle and at the start of a game, Black moving first, a
// single move and no move at all.
const std::vector<GameCase> kGames = {
    {11, 60, 60, Red}, {12, 80, 35, Red}, {13, 70, 0, Red},
    {14, 90, 45, Black}, {15, 1, 1, Red}, {16, 0, 0, Black},
};

std::string describe(const GameCase& g, const char* transform) {
  return std::string(transform) + " of game " + std::to_string(g.seed);
}

void startGame(const GameCase& g) {
  test::setStartPosition();
  // Set before the refresh, because the walk later expects gameSideToMove to agree with
  // sideToMove.
  sideToMove = gameStartSide = g.firstSide;
  refreshGameBoard();
}

TEST_F(BoardTransformTest, EachTransformTwiceRestoresTheGame) {
  for (const GameCase& g : kGames) {
    // The first pair spells out its type so that the list's element type can be deduced; the
    // second converts to it.
    for (auto [name, transform] : {std::pair{"colours", &revertColors}, {"mirror", &mirrorPosition}}) {
      startGame(g);
      playRandomGame(g.seed, g.plies, g.standAt);
      const GameSnapshot before = GameSnapshot::take();
      transform();
      transform();
      EXPECT_EQ(GameSnapshot::take(), before) << describe(g, name);
    }
  }
}

TEST_F(BoardTransformTest, TheTransformedGameIsSoundAtEveryPly) {
  for (const GameCase& g : kGames) {
    for (bool colours : {true, false}) {
      const std::string what = describe(g, colours ? "colours" : "mirror");
      startGame(g);
      playRandomGame(g.seed, g.plies, g.standAt);
      // Taken before the transform, as the expected position for each ply is derived from it.
      const std::vector<Pieces> original = piecesAtEveryPly();
      const GameSnapshot before = GameSnapshot::take();

      colours ? revertColors() : mirrorPosition();

      const GameSnapshot after = GameSnapshot::take();
      EXPECT_EQ(after.gamePly, before.gamePly) << what;
      EXPECT_EQ(after.gameLength, before.gameLength) << what;
      // Exchanging colours flips the side with xor 1; the mirror uses xor 0 and leaves it alone.
      EXPECT_EQ(after.sideToMove, before.sideToMove ^ (colours ? 1u : 0u)) << what;
      EXPECT_EQ(after.gameStartSide, before.gameStartSide ^ (colours ? 1u : 0u)) << what;
      EXPECT_EQ(after.gameBoard, after.board) << what;
      EXPECT_EQ(searchPly, 0) << what;
      // The record pointer must match the current ply, or later moves would be taken back from the
      // wrong entry.
      EXPECT_EQ(plyRecordBase, gameRecord + gamePly) << what;

      const std::vector<Pieces> walked = walkCheckingEveryPly(what);
      // Stops here on a mismatch, since the loop below indexes both vectors by the same ply.
      ASSERT_EQ(walked.size(), original.size()) << what;
      for (std::size_t k = 0; k < walked.size(); ++k)
        EXPECT_EQ(walked[k], colours ? colourTwinOf(original[k]) : fileMirrorOf(original[k]))
            << what << " at ply " << k;
      EXPECT_EQ(GameSnapshot::take(), after) << what << ": walking changed the game";
    }
  }
}

TEST_F(BoardTransformTest, ColourTwinOfACaptureGivesBackTheOtherSidesPiece) {
  // Red's chariot takes black's; taken back after the exchange, the piece that
  // reappears must be red's chariot, not a second black one.
  test::setPosition({{1, "e0"}, {17, "d9"}, {8, "a0"}, {24, "a9"}}, Red);
  gameStartSide = Red;
  gameRecord[0].move = test::mv("a0a9");
  gameLength = 1;
  ASSERT_EQ(replayMove(), 1);
  revertColors();
  // After a0a9, slot 8 stands on a9 and slot 24 is off the board. The exchange turns that into
  // slot 24 on a0 and slot 8 off the board, with the move now a9a0.
  EXPECT_EQ(posPiece[24], sq("a0"));
  EXPECT_EQ(posPiece[8], 0);
  EXPECT_EQ(gameRecord[0].move, test::mv("a9a0"));
  // The captured slot needs the exchange too, from 24 to 8, because taking the move back restores
  // the piece named here.
  EXPECT_EQ(gameRecord[0].captured, 8);
  ASSERT_EQ(takeBackMove(), 1);
  EXPECT_EQ(posPiece[8], sq("a0"));
  EXPECT_EQ(posPiece[24], sq("a9"));
  EXPECT_EQ(sideToMove, static_cast<std::uint32_t>(Black));
}

TEST_F(BoardTransformTest, AStoredMoveThatNoLongerPlaysCutsTheGame) {
  playRandomGame(3, 6, 6);
  // A stored tail the game never reached, with a move that plays nowhere.
  gameRecord[6].move = test::mv("e0e5");
  // Claims two moves beyond ply 6. The first cannot be played, so the length drops from 8 to 6
  // while the six played moves remain.
  gameLength = 8;
  mirrorPosition();
  EXPECT_EQ(gamePly, 6);
  EXPECT_EQ(gameLength, 6);
}

TEST_F(BoardTransformTest, AnUnsoundPositionIsTransformedAndReported) {
  // Black's king stands in check with red to move.
  test::setPosition({{1, "e0"}, {17, "d9"}, {8, "d4"}}, Red);
  test::RecordingHost host;
  mirrorPosition();
  // The mirror is still carried out, d4 to f4; the report comes in addition to it and does not
  // replace it.
  EXPECT_EQ(posPiece[8], sq("f4"));
  ASSERT_FALSE(host.log.empty());
  EXPECT_EQ(host.log.back(), "***** Invalid Board !\r\n");
}

}  // namespace
}  // namespace cc
