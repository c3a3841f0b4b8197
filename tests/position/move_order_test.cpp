// The generators' lists as exact sequences: the search breaks ties by list
// position, so the order of the entries is part of each generator's result.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_picker.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::sq;

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::vector<std::string> listed() {
  std::vector<std::string> out;
  const MovePicker& r = movePicker[searchPly];
  for (int i = 0; i < r.moveCount; ++i) out.push_back(test::moveText(r.moves[i].move));
  return out;
}

std::vector<std::string> generated(void (*generator)()) {
  generator();
  return listed();
}

std::int32_t scoreOf(const char* move) {
  const MovePicker& r = movePicker[searchPly];
  for (int i = 0; i < r.moveCount; ++i)
    if (r.moves[i].move == test::mv(move)) return r.moves[i].score;
  ADD_FAILURE() << move << " not listed";
  return 0;
}

std::vector<std::string> without(std::vector<std::string> list, const std::vector<std::string>& gone) {
  std::erase_if(list, [&](const std::string& m) { return std::find(gone.begin(), gone.end(), m) != gone.end(); });
  return list;
}

const char* const kRedStartMoves =
    "a0a1 a0a2 i0i1 i0i2 b0c2 b0a2 h0i2 h0g2 b2b1 b2b3 b2b4 b2b5 b2b6 b2b9 b2a2 b2c2 b2d2 "
    "b2e2 b2f2 b2g2 h2h1 h2h3 h2h4 h2h5 h2h6 h2h9 h2g2 h2f2 h2e2 h2d2 h2c2 h2i2 i3i4 g3g4 "
    "e3e4 c3c4 a3a4 c0e2 c0a2 g0i2 g0e2 d0e1 f0e1 e0e1";

class StartPositionMoves : public ::testing::Test {
 protected:
  void SetUp() override {
    clearHistoryTables();
    test::setStartPosition();
  }
  void TearDown() override { clearHistoryTables(); }
};

TEST_F(StartPositionMoves, AllMovesForRed) {
  EXPECT_EQ(generated(generateAllMoves), words(kRedStartMoves));
  EXPECT_EQ(scoreOf("b2b9"), 9950);
  EXPECT_EQ(scoreOf("h2h9"), 9950);
  EXPECT_EQ(scoreOf("a0a1"), 0);
}

TEST_F(StartPositionMoves, AllMovesForBlack) {
  sideToMove = Black;
  const auto list = generated(generateAllMoves);
  ASSERT_EQ(list.size(), 44u);
  const auto head = words("a9a8 a9a7 i9i8 i9i7 b9a7 b9c7 h9g7 h9i7 b7b6 b7b5 b7b4 b7b3 b7b0 b7b8");
  const auto tail = words("c9e7 c9a7 g9i7 g9e7 d9e8 f9e8 e9e8");
  EXPECT_EQ(std::vector(list.begin(), list.begin() + head.size()), head);
  EXPECT_EQ(std::vector(list.end() - tail.size(), list.end()), tail);
  EXPECT_EQ(scoreOf("b7b0"), 9950);
  EXPECT_EQ(scoreOf("h7h0"), 9950);
}

TEST_F(StartPositionMoves, CapturesForBothSides) {
  EXPECT_EQ(generated(generateCaptures), words("b2b9 h2h9"));
  EXPECT_EQ(scoreOf("b2b9"), -50);
  EXPECT_EQ(scoreOf("h2h9"), -50);
  sideToMove = Black;
  EXPECT_EQ(generated(generateCaptures), words("b7b0 h7h0"));
}

TEST_F(StartPositionMoves, QuietMovesAreTheAllMovesListWithoutCaptures) {
  EXPECT_EQ(generated(generateQuietMoves), without(words(kRedStartMoves), {"b2b9", "h2h9"}));
  sideToMove = Black;
  const auto all = generated(generateAllMoves);
  EXPECT_EQ(generated(generateQuietMoves), without(all, {"b7b0", "h7h0"}));
  EXPECT_EQ(listed().size(), 42u);
}

TEST_F(StartPositionMoves, QuietScoresFollowTheHistory) {
  const int i = pairIndex(sq("h0"), sq("g2"));
  historyGood[kind::RedHorse][i] = 5;
  historyTried[kind::RedHorse][i] = 4;
  generateQuietMoves();
  EXPECT_EQ(scoreOf("h0g2"), 250);
  EXPECT_EQ(scoreOf("h0i2"), 0);
  generateAllMoves();
  EXPECT_EQ(scoreOf("h0g2"), 250);
  sideToMove = Black;  // black's horse is another kind
  generateQuietMoves();
  EXPECT_EQ(scoreOf("h9g7"), 0);
}

// A few pieces on an otherwise empty board; the kings stand in their corners
// unless a test needs them elsewhere.
class GeneratedOrder : public ::testing::Test {
 protected:
  void SetUp() override { clearHistoryTables(); }
};

TEST_F(GeneratedOrder, AdvisorCornerOrdersFromThePalaceCentre) {
  test::setPosition({{1, "f0"}, {2, "e1"}, {17, "d9"}, {18, "e8"}}, Red);
  EXPECT_EQ(generated(generateQuietMoves), words("e1d0 e1f2 e1d2 f0e0 f0f1"));
  EXPECT_EQ(generated(generateAllMoves), words("e1d0 e1d2 e1f2 f0e0 f0f1"));
  sideToMove = Black;
  EXPECT_EQ(generated(generateQuietMoves), words("e8f9 e8d7 e8f7 d9e9 d9d8"));
  EXPECT_EQ(generated(generateAllMoves), words("e8f9 e8d7 e8f7 d9e9 d9d8"));

  // With the king out of the way all four corners, in each list's own order.
  test::setPosition({{1, "e0"}, {2, "e1"}, {17, "e9"}, {18, "e8"}}, Red);
  EXPECT_EQ(generated(generateQuietMoves), words("e1d0 e1f0 e1f2 e1d2 e0f0 e0d0"));
  EXPECT_EQ(generated(generateAllMoves), words("e1f0 e1d0 e1d2 e1f2 e0f0 e0d0"));
  sideToMove = Black;
  EXPECT_EQ(generated(generateQuietMoves), words("e8d9 e8f9 e8d7 e8f7 e9f9 e9d9"));
  EXPECT_EQ(generated(generateAllMoves), words("e8d9 e8f9 e8d7 e8f7 e9f9 e9d9"));
}

TEST_F(GeneratedOrder, AdvisorCaptureOrderDiffersFromBothOtherLists) {
  test::setPosition(
      {{1, "e0"}, {2, "e1"}, {17, "f9"}, {28, "d0"}, {29, "f0"}, {30, "d2"}, {31, "f2"}}, Red);
  EXPECT_EQ(generated(generateCaptures), words("e1d2 e1d0 e1f2 e1f0 e0f0 e0d0"));
  EXPECT_EQ(scoreOf("e1d2"), 100 - 185);
  EXPECT_EQ(generated(generateAllMoves), words("e1f0 e1d0 e1d2 e1f2 e0f0 e0d0"));
  test::setPosition(
      {{1, "d0"}, {17, "e9"}, {18, "e8"}, {12, "d9"}, {13, "f9"}, {14, "d7"}, {15, "f7"}}, Black);
  EXPECT_EQ(generated(generateCaptures), words("e8d9 e8d7 e8f9 e8f7 e9f9 e9d9"));
}

TEST_F(GeneratedOrder, AdvisorsComeBeforeElephantsOnlyAmongCaptures) {
  test::setPosition({{1, "d0"}, {2, "f0"}, {4, "c0"}, {17, "f9"}, {28, "e1"}, {29, "e2"}}, Red);
  EXPECT_EQ(generated(generateCaptures), words("f0e1 c0e2"));
  EXPECT_EQ(generated(generateAllMoves), words("c0e2 c0a2 f0e1 d0e0 d0d1"));
}

TEST_F(GeneratedOrder, AdvisorOffCentreGoesOnlyToTheCentre) {
  test::setPosition({{1, "e0"}, {3, "f2"}, {17, "e9"}, {19, "d7"}}, Red);
  EXPECT_EQ(generated(generateAllMoves), words("f2e1 e0f0 e0d0 e0e1"));
  sideToMove = Black;
  EXPECT_EQ(generated(generateAllMoves), words("d7e8 e9f9 e9d9 e9e8"));
}

TEST_F(GeneratedOrder, HorseLegOrders) {
  // A horse in the open with a piece of the other side on all eight targets.
  const char* const ring[8] = {"f7", "d7", "g4", "g6", "c6", "c4", "d3", "f3"};
  const PieceIndex blackRing[8] = {28, 29, 30, 31, 32, 18, 19, 20};
  std::vector<std::pair<PieceIndex, Square>> pieces = {{1, sq("d0")}, {17, sq("f9")}, {6, sq("e5")}};
  for (int i = 0; i < 8; ++i) pieces.push_back({blackRing[i], sq(ring[i])});
  test::setPosition(pieces, Red);
  // All moves, red: the leg toward black first, the leg toward red last.
  EXPECT_EQ(without(generated(generateAllMoves), {"d0d1", "d0e0"}),
            words("e5f7 e5d7 e5g4 e5g6 e5c6 e5c4 e5d3 e5f3"));
  EXPECT_EQ(scoreOf("e5f7"), 100 - 550 + 10000);
  // Captures: one leg order for both sides.
  EXPECT_EQ(generated(generateCaptures), words("e5d3 e5f3 e5f7 e5d7 e5g4 e5g6 e5c6 e5c4"));

  // The same for a black horse among red pieces.
  pieces = {{1, sq("d0")}, {17, sq("f9")}, {22, sq("e5")}};
  for (int i = 0; i < 8; ++i) pieces.push_back({8 + i, sq(ring[i])});  // red 8 on f7 .. 15 on f3
  test::setPosition(pieces, Black);
  EXPECT_EQ(without(generated(generateAllMoves), {"f9f8", "f9e9"}),
            words("e5d3 e5f3 e5g4 e5g6 e5c6 e5c4 e5f7 e5d7"));
  EXPECT_EQ(generated(generateCaptures), words("e5d3 e5f3 e5f7 e5d7 e5g4 e5g6 e5c6 e5c4"));
  EXPECT_EQ(scoreOf("e5f7"), 1280 - 550);
}

TEST_F(GeneratedOrder, HorseLegBlockedByEitherSide) {
  // e4 (red's own pawn) blocks d3 and f3; e6 (black's pawn) blocks f7 and d7.
  test::setPosition({{1, "d0"}, {17, "f9"}, {6, "e5"}, {12, "e4"}, {28, "e6"}}, Red);
  EXPECT_EQ(without(generated(generateAllMoves), {"e4e5", "d0e0", "d0d1"}),
            words("e5g4 e5g6 e5c6 e5c4"));
  EXPECT_EQ(generated(generateQuietMoves), generated(generateAllMoves));
}

TEST_F(GeneratedOrder, HorseOnTheEdgeStaysOnTheBoard) {
  test::setPosition({{1, "d0"}, {17, "f9"}, {6, "a0"}, {22, "i9"}}, Red);
  EXPECT_EQ(generated(generateAllMoves), words("a0b2 a0c1 d0e0 d0d1"));
  sideToMove = Black;
  EXPECT_EQ(generated(generateAllMoves), words("i9h7 i9g8 f9e9 f9f8"));
}

TEST_F(GeneratedOrder, ChariotRaysInOrder) {
  // +1 toward rank 0, -1 toward rank 9, -16 toward file i, +16 toward file a;
  // each ray ends at its first piece, taken when it is an enemy.
  test::setPosition({{1, "f0"}, {17, "d9"}, {8, "e4"}, {12, "e2"}, {28, "e6"}, {29, "b4"}}, Red);
  EXPECT_EQ(without(generated(generateAllMoves), {"e2e3", "f0e0", "f0f1"}),
            words("e4e3 e4e5 e4e6 e4f4 e4g4 e4h4 e4i4 e4d4 e4c4 e4b4"));
  EXPECT_EQ(scoreOf("e4e6"), 100 - 1280 + 10000);
  EXPECT_EQ(generated(generateCaptures), words("e4e6 e4b4"));
  EXPECT_EQ(scoreOf("e4b4"), 100 - 1280);
  EXPECT_EQ(without(generated(generateQuietMoves), {"e2e3", "f0e0", "f0f1"}),
            words("e4e3 e4e5 e4f4 e4g4 e4h4 e4i4 e4d4 e4c4"));
}

TEST_F(GeneratedOrder, ChariotCaptureOnlyWhereTheNearestPieceIsAnEnemy) {
  // Along the file: own pawn nearest toward rank 0, enemy nearest toward rank 9.
  test::setPosition({{1, "f0"}, {17, "d9"}, {8, "a4"}, {12, "a3"}, {28, "a7"}, {29, "a8"}}, Red);
  EXPECT_EQ(generated(generateCaptures), words("a4a7"));
  // Black: own chariot nearest toward rank 0, enemies toward rank 9 and file a.
  test::setPosition({{1, "f0"}, {17, "d9"}, {24, "i5"}, {25, "i2"}, {12, "i6"}, {13, "h5"}}, Black);
  EXPECT_EQ(generated(generateCaptures), words("i5i6 i5h5"));
}

TEST_F(GeneratedOrder, CannonRaysScreensAndCaptures) {
  // Rays +1, -1, +16, -16: quiet squares up to the screen, then the first
  // piece behind it when it is an enemy.
  test::setPosition({{1, "f1"}, {17, "f9"}, {10, "e4"}, {12, "e2"}, {28, "e0"}, {29, "e7"},
                     {30, "e8"}, {31, "d4"}, {13, "g4"}},
                    Red);
  const std::vector<std::string> others = {"e2e3", "g4g5", "f1e1", "f1f2", "f1f0"};
  EXPECT_EQ(without(generated(generateAllMoves), others), words("e4e3 e4e0 e4e5 e4e6 e4e8 e4f4"));
  EXPECT_EQ(scoreOf("e4e0"), 100 - 600 + 10000);
  EXPECT_EQ(generated(generateCaptures), words("e4e0 e4e8"));
  EXPECT_EQ(without(generated(generateQuietMoves), others), words("e4e3 e4e5 e4e6 e4f4"));
}

TEST_F(GeneratedOrder, CannonNeedsAPieceBehindItsScreen) {
  // a1: the adjacent enemy a2 has nothing behind it, so it is only a screen.
  // i4: right behind its screen h4 it still takes f4, but not e4 further on.
  test::setPosition({{1, "d0"}, {17, "f9"}, {10, "a1"}, {28, "a2"}, {11, "i4"}, {12, "h4"},
                     {29, "f4"}, {30, "e4"}},
                    Red);
  EXPECT_EQ(generated(generateCaptures), words("i4f4"));
  const auto all = generated(generateAllMoves);
  EXPECT_EQ(std::count(all.begin(), all.end(), "a1a2"), 0);
  EXPECT_EQ(std::count(all.begin(), all.end(), "i4f4"), 1);
  EXPECT_EQ(std::count(all.begin(), all.end(), "i4e4"), 0);
  // Empty squares behind a screen are no targets.
  test::setPosition({{1, "d0"}, {17, "f9"}, {10, "e4"}, {28, "e6"}}, Red);
  const auto quiet = generated(generateQuietMoves);
  EXPECT_EQ(std::count(quiet.begin(), quiet.end(), "e4e5"), 1);
  EXPECT_EQ(std::count(quiet.begin(), quiet.end(), "e4e7"), 0);
  EXPECT_EQ(generated(generateAllMoves), quiet);
}

TEST_F(GeneratedOrder, PawnsBeforeAndAfterTheRiver) {
  // Red pawn on its own half: forward only. Across: sideways first (toward
  // file a, then i), then forward. On the last rank: sideways only. On file a
  // or i one side is missing.
  test::setPosition({{1, "d0"}, {17, "d9"}, {12, "c4"}, {13, "e5"}, {14, "g9"}, {15, "a6"}}, Red);
  EXPECT_EQ(without(generated(generateAllMoves), {"d0d1", "d0e0"}),
            words("c4c5 e5d5 e5f5 e5e6 g9f9 g9h9 a6b6 a6a7"));
  // Black mirrors it: across the river means ranks 0..4, forward is toward rank 0.
  test::setPosition({{1, "d0"}, {17, "f9"}, {28, "c5"}, {29, "e4"}, {30, "g0"}, {31, "i3"}}, Black);
  EXPECT_EQ(without(generated(generateAllMoves), {"f9f8", "f9e9"}),
            words("c5c4 e4d4 e4f4 e4e3 g0f0 g0h0 i3h3 i3i2"));
}

TEST_F(GeneratedOrder, PawnCapturesAndOwnPieces) {
  test::setPosition({{1, "d0"}, {17, "f9"}, {12, "e5"}, {28, "d5"}, {24, "e6"}, {13, "f5"}}, Red);
  EXPECT_EQ(without(generated(generateAllMoves), {"d0d1", "d0e0", "f5g5", "f5f6"}),
            words("e5d5 e5e6"));
  EXPECT_EQ(scoreOf("e5e6"), 11180);
  EXPECT_EQ(generated(generateCaptures), words("e5d5 e5e6"));
  EXPECT_EQ(scoreOf("e5e6"), 1180);
}

TEST_F(GeneratedOrder, ElephantsKeepToTheirHalfAndNeedAnOpenEye) {
  // c4: e6 and a6 lie across the river, e2 holds its own elephant. e2: the
  // eye f1 of g0 is blocked (by an enemy), so g0's enemy cannot be taken.
  test::setPosition({{1, "d0"}, {17, "f9"}, {4, "c4"}, {5, "e2"}, {28, "f1"}, {29, "g0"}}, Red);
  EXPECT_EQ(generated(generateAllMoves), words("c4a2 e2g4 e2c0 d0e0 d0d1"));
  EXPECT_EQ(generated(generateCaptures), words(""));
  // Black's elephant on its river bank.
  test::setPosition({{1, "d0"}, {17, "f9"}, {20, "c5"}}, Black);
  EXPECT_EQ(generated(generateAllMoves), words("c5e7 c5a7 f9e9 f9f8"));
}

TEST_F(GeneratedOrder, LoneKingHasAtMostFourMoves) {
  test::setPosition({{1, "e1"}, {17, "d9"}}, Red);
  EXPECT_EQ(generated(generateAllMoves), words("e1f1 e1d1 e1e2 e1e0"));
  test::setPosition({{1, "d0"}, {17, "e8"}}, Black);
  EXPECT_EQ(generated(generateAllMoves), words("e8f8 e8d8 e8e9 e8e7"));
}

TEST_F(GeneratedOrder, EmptyListsKeepTheOldEntries) {
  // The red king e0 is hemmed in by its advisors and a pawn that can only take.
  test::setPosition({{1, "e0"}, {2, "d0"}, {3, "f0"}, {12, "e1"}, {17, "d9"}, {28, "e2"}}, Red);
  EXPECT_EQ(generated(generateCaptures), words("e1e2"));
  EXPECT_EQ(generated(generateQuietMoves), words(""));
  EXPECT_EQ(movePicker[0].moves[0].move, test::mv("e1e2"));  // left from before
  test::setPosition({{1, "e0"}, {17, "d9"}}, Red);
  generateAllMoves();
  generateCaptures();
  EXPECT_EQ(movePicker[0].moveCount, 0);
  EXPECT_NE(movePicker[0].moves[0].move, 0u);
}

}  // namespace
}  // namespace cc
