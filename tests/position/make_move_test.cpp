#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <random>

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/position/tables/piece_square_table.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/occupancy.h"
#include "cc_engine/position/book_key.h"
#include "cc_engine/position/computed_keys.h"
#include "tests/support/positions.h"
#include "tests/support/random_play.h"
#include "tests/support/random_positions.h"
#include "tests/support/recording_host.h"
#include "tests/support/reference_rules.h"

namespace cc {
namespace {

using test::sq;

Move mv(const char* from, const char* to) { return makeMoveValue(sq(from), sq(to)); }

// Everything a move may change, compared whole.
struct Snapshot {
  std::array<std::int8_t, kSquareTableSize> board, boardPiece;
  std::array<std::int32_t, kPieceSlots> posPiece;
  std::array<std::uint16_t, 10> rankOccupancy;
  std::array<std::uint16_t, 9> fileOccupancy;
  PositionKey key;
  std::int32_t pieceSquareScore, quietMoveCount, spareCounter, searchPly;
  std::array<std::int32_t, 14> pieceCountOfKind;
  std::array<std::int32_t, 2> majorCount, phaseMaterial;
  std::uint32_t sideToMove;

  static Snapshot take() {
    Snapshot s;
    std::memcpy(s.board.data(), cc::board, sizeof cc::board);
    std::memcpy(s.boardPiece.data(), cc::boardPiece, sizeof cc::boardPiece);
    std::memcpy(s.posPiece.data(), cc::posPiece, sizeof cc::posPiece);
    std::memcpy(s.rankOccupancy.data(), cc::rankOccupancy, sizeof cc::rankOccupancy);
    std::memcpy(s.fileOccupancy.data(), cc::fileOccupancy, sizeof cc::fileOccupancy);
    std::memcpy(s.pieceCountOfKind.data(), cc::pieceCountOfKind, sizeof cc::pieceCountOfKind);
    std::memcpy(s.majorCount.data(), cc::majorCount, sizeof cc::majorCount);
    std::memcpy(s.phaseMaterial.data(), cc::phaseMaterial, sizeof cc::phaseMaterial);
    s.key = positionKey;
    s.pieceSquareScore = cc::pieceSquareScore;
    s.quietMoveCount = cc::quietMoveCount;
    s.spareCounter = cc::spareCounter;
    s.searchPly = cc::searchPly;
    s.sideToMove = cc::sideToMove;
    return s;
  }
  bool operator==(const Snapshot&) const = default;
};

// Random piece-square values, so that a wrong sign or a missed term shows.
void fillRandomPieceSquareTable(std::uint32_t seed) {
  std::mt19937 rng(seed);
  for (auto& row : pieceSquareTable)
    for (auto& v : row) v = static_cast<std::int32_t>(rng() % 2001) - 1000;
}

// The incremental state against a recount from scratch, and the arrays
// against each other (checkBoard).
void expectConsistentWithRecount() {
  const Snapshot kept = Snapshot::take();
  computePositionKey();
  EXPECT_EQ(positionKey, kept.key);
  std::uint8_t squares[32];
  for (int p = 1; p < kPieceSlots; ++p) squares[p - 1] = static_cast<std::uint8_t>(cc::posPiece[p]);
  EXPECT_EQ(bookKey(squares), kept.key.hash());
  EXPECT_EQ(computePieceSquareScore(), kept.pieceSquareScore);
  recountPieces();  // also rebuilds boardPiece and the occupancy words
  Snapshot recounted = Snapshot::take();
  recounted.spareCounter = kept.spareCounter;  // absorbs uncounted kinds; never recounted
  EXPECT_EQ(recounted, kept);
  test::RecordingHost host;
  EXPECT_EQ(checkBoard(), 1) << (host.log.empty() ? "" : host.log[0]);
}

bool contains(const std::vector<Move>& moves, Move m) {
  return std::find(moves.begin(), moves.end(), m) != moves.end();
}

// The movement tests against the reference rules, over every pair of an own
// piece's square and a playing square: validateUserMove is exactly the rules;
// isMovePseudoLegal also lets an elephant step across the river.
void expectMovementTestsMatchTheRules(const std::vector<Move>& pseudo) {
  const bool black = sideToMove != Red;
  for (PieceIndex p = black ? 17 : 1; p <= (black ? 32 : 16); ++p) {
    const Square from = posPiece[p];
    if (from == 0) continue;
    for (Square to = kFirstPlayingSquare; to <= kLastPlayingSquare; ++to) {
      if (!onBoard[to]) continue;
      const Move m = makeMoveValue(from, to);
      const bool byRules = contains(pseudo, m);
      const int eye = pieceType[p] == ptype::Elephant ? from + (to - from) / 2 : 0;
      const bool crossing = eye != 0 && ((from & 15) >= 7) != ((to & 15) >= 7) &&
                            std::abs(fileOf(to) - fileOf(from)) == 2 &&
                            std::abs(rankOf(to) - rankOf(from)) == 2 && board[eye] == 0 &&
                            (board[to] == 0 || (board[to] > 16) != black);
      EXPECT_EQ(isMovePseudoLegal(m), byRules || crossing) << test::moveText(m);
      EXPECT_EQ(validateUserMove(m, sideToMove, board), byRules) << test::moveText(m);
    }
  }
}

// From the current position: every move the reference rules allow is judged
// by makeMove and the safety tests against the reference legality; a refused
// move changes nothing, an accepted one keeps everything consistent and is
// taken back exactly. Then a random accepted move is played, `plies` times
// over; at the end all of them are taken back.
void walkRandomGame(std::uint32_t seed, int plies) {
  std::mt19937 rng(seed);
  const Snapshot start = Snapshot::take();
  int played = 0;
  for (; played < plies; ++played) {
    const Side side = sideToMove == Red ? Red : Black;
    const std::vector<Move> pseudo = test::ref::pseudoLegalMoves(test::ref::snapshot(), side);
    const std::vector<Move> legal = test::ref::legalMoves(test::ref::snapshot(), side);
    expectMovementTestsMatchTheRules(pseudo);
    std::vector<Move> accepted;
    for (Move m : pseudo) {
      const Square from = moveFrom(m), to = moveTo(m);
      const bool expectLegal = contains(legal, m);
      EXPECT_EQ(isLegalMoveOfSideToMove(from, to), expectLegal) << test::moveText(m);
      EXPECT_EQ(isMoveSafe(from, to), expectLegal) << test::moveText(m);
      EXPECT_EQ(isMoveSafeForSide(from, to, sideToMove), expectLegal) << test::moveText(m);

      const Snapshot before = Snapshot::take();
      const PieceIndex victim = board[to];
      const int made = makeMove(m, 7);
      ASSERT_EQ(made, expectLegal ? 1 : 0) << test::moveText(m);
      if (!made) {
        ASSERT_EQ(Snapshot::take(), before) << test::moveText(m);
        continue;
      }
      const PlyRecord& r = plyRecordBase[searchPly - 1];
      EXPECT_EQ(r.move, m);
      EXPECT_EQ(r.captured, victim);
      EXPECT_EQ(r.key, before.key);
      EXPECT_EQ(r.checker, 7);
      EXPECT_EQ(r.pieceSquareScore, before.pieceSquareScore);
      EXPECT_EQ(r.quietMoveCount, before.quietMoveCount);
      EXPECT_EQ(quietMoveCount, victim != 0 ? 0 : before.quietMoveCount + 1);
      EXPECT_EQ(searchPly, before.searchPly + 1);
      EXPECT_NE(sideToMove, before.sideToMove);
      expectConsistentWithRecount();
      unmakeMove();
      ASSERT_EQ(Snapshot::take(), before) << test::moveText(m);
      accepted.push_back(m);
    }
    EXPECT_EQ(hasLegalMove(), accepted.empty() ? 0 : 1);
    if (accepted.empty()) break;
    ASSERT_EQ(makeMove(accepted[rng() % accepted.size()], inCheck(sideToMove)), 1);
  }
  for (; played > 0; --played) unmakeMove();
  EXPECT_EQ(Snapshot::take(), start);
}

class MakeMoveProperties : public ::testing::Test {
 protected:
  void TearDown() override { std::memset(pieceSquareTable, 0, sizeof pieceSquareTable); }
};

TEST_F(MakeMoveProperties, RandomGamesFromTheStartPosition) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    fillRandomPieceSquareTable(seed);
    test::setStartPosition();
    walkRandomGame(seed, 60);
    if (HasFatalFailure()) return;
  }
}

TEST_F(MakeMoveProperties, RandomGamesFromRandomPositions) {
  // Crowded around a king, so that checks, pins and facing kings are common.
  std::mt19937 rng(2024);
  for (std::uint32_t seed = 100; seed < 160; ++seed) {
    fillRandomPieceSquareTable(seed);
    test::RandomPositionOptions options;
    options.toMove = seed % 2 ? Black : Red;
    options.keepProbability = 0.3 + 0.1 * (seed % 6);
    options.crowding = seed % 3 == 0 ? test::Crowding::Spread
                       : seed % 3 == 1 ? test::Crowding::AroundEnemyKing
                                       : test::Crowding::AroundOwnKing;
    options.sideToMoveInCheck = seed % 4 == 0;
    test::setRandomPosition(rng, options);
    walkRandomGame(seed, 8);
    if (HasFatalFailure()) return;
  }
}

TEST_F(MakeMoveProperties, LongPlayoutsUnwindToTheStart) {
  for (std::uint32_t seed = 7; seed <= 9; ++seed) {
    fillRandomPieceSquareTable(seed);
    test::setStartPosition();
    const Snapshot start = Snapshot::take();
    const int played = test::randomPlayout(seed, 200);
    EXPECT_EQ(searchPly, played);
    EXPECT_GT(played, 40);
    expectConsistentWithRecount();
    for (int i = 0; i < played; ++i) unmakeMove();
    EXPECT_EQ(Snapshot::take(), start);
  }
}

class MakeMove : public ::testing::Test {
 protected:
  void SetUp() override { test::ensureZobristTables(); }

  // makeMove must refuse and leave everything as it was.
  static void expectRefused(Move m) {
    const Snapshot before = Snapshot::take();
    EXPECT_EQ(makeMove(m, 0), 0) << std::hex << m;
    EXPECT_EQ(Snapshot::take(), before);
  }
};

TEST_F(MakeMove, SquaresOffTheBoardAreRefusedBeforeAnythingIsRead) {
  test::setStartPosition();
  for (Move m : {Move{0}, makeMoveValue(0x6B, 0x6C), makeMoveValue(0x21, 0x6A), Move{0xFFFFFFFFu},
                 makeMoveValue(0xFFFF, 0x6A), makeMoveValue(0x6B, 0x1000), Move{255}})
    expectRefused(m);
}

TEST_F(MakeMove, FacingKingsAreRefusedForQuietMovesAndKingSteps) {
  // The red horse on e4 is the only piece between the kings.
  test::setPosition({{1, "e0"}, {17, "e9"}, {6, "e4"}, {18, "d9"}, {24, "a9"}}, Red);
  expectRefused(mv("e4", "c5"));
  EXPECT_EQ(makeMove(mv("e0", "d0"), 0), 1);  // off the kings' column
  unmakeMove();
  // A king stepping onto the other king's open column.
  test::setPosition({{1, "d0"}, {17, "e9"}}, Red);
  expectRefused(mv("d0", "e0"));
  EXPECT_EQ(makeMove(mv("d0", "d1"), 0), 1);
}

TEST_F(MakeMove, CapturesOnAndOffTheKingsColumn) {
  // A capture onto the column from elsewhere keeps it closed.
  test::setPosition({{1, "e0"}, {17, "e9"}, {8, "a5"}, {28, "e5"}}, Red);
  EXPECT_EQ(makeMove(mv("a5", "e5"), 0), 1);
  EXPECT_EQ(board[sq("e5")], 8);
  unmakeMove();
  // The only piece between the kings leaves the column by a capture.
  test::setPosition({{1, "e0"}, {17, "e9"}, {6, "e5"}, {30, "c6"}}, Red);
  expectRefused(mv("e5", "c6"));
  // A king capturing off its column onto the other king's open column.
  test::setPosition({{1, "d1"}, {17, "e9"}, {28, "e1"}}, Red);
  expectRefused(mv("d1", "e1"));
}

TEST_F(MakeMove, SelfCheckIsRefusedForQuietMovesAndCaptures) {
  // The red chariot on e2 is pinned by the black chariot on e7.
  test::setPosition({{1, "e0"}, {17, "d9"}, {8, "e2"}, {24, "e7"}, {28, "a2"}}, Red);
  expectRefused(mv("e2", "d2"));
  expectRefused(mv("e2", "a2"));  // a capture leaving the line
  EXPECT_EQ(makeMove(mv("e2", "e7"), 0), 1);  // taking the pinner is fine
  unmakeMove();
  // The king in check from a pawn: taking it steps into a horse's jump, and
  // the quiet step to d1 into a chariot's file.
  test::setPosition({{1, "e1"}, {17, "e9"}, {18, "e8"}, {22, "f4"}, {24, "d5"}, {28, "e2"}}, Red);
  expectRefused(mv("e1", "e2"));
  expectRefused(mv("e1", "d1"));
  EXPECT_EQ(makeMove(mv("e1", "f1"), 0), 1);
}

TEST_F(MakeMove, AKingIsNeverTaken) {
  // Red to move while the black king stands in check: a broken position.
  test::setPosition({{1, "d0"}, {17, "e9"}, {8, "e5"}}, Red);
  expectRefused(mv("e5", "e9"));
}

TEST_F(MakeMove, QuietMoveCountAndRecord) {
  test::setPosition({{1, "e0"}, {17, "d9"}, {8, "a0"}, {24, "a9"}}, Red);
  quietMoveCount = 5;
  ASSERT_EQ(makeMove(mv("a0", "a1"), 0), 1);
  EXPECT_EQ(quietMoveCount, 6);
  ASSERT_EQ(makeMove(mv("a9", "a1"), 0), 1);
  EXPECT_EQ(quietMoveCount, 0);
  EXPECT_EQ(pieceCountOfKind[kind::RedChariot - 1], 0);
  EXPECT_EQ(majorCount[Red], 0);
  EXPECT_EQ(phaseMaterial[Red], 0);
  unmakeMove();
  EXPECT_EQ(quietMoveCount, 6);
  EXPECT_EQ(majorCount[Red], 1);
  EXPECT_EQ(phaseMaterial[Red], 10);
  unmakeMove();
  EXPECT_EQ(quietMoveCount, 5);
}

TEST_F(MakeMove, NullMoveClearsItsRecordAndKeepsTheKey) {
  test::setStartPosition();
  PlyRecord& r = gameRecord[0];
  r.move = 123;
  r.captured = 4;
  r.checker = 5;
  r.extension = 16;
  r.reduction = 8;
  r.threatFlag = 1;
  r.key.hashLo = 99;
  const PositionKey key = positionKey;
  makeNullMove();
  EXPECT_EQ(sideToMove, 1u);
  EXPECT_EQ(searchPly, 1);
  EXPECT_EQ(r.move, 0u);
  EXPECT_EQ(r.captured | r.checker | r.threatFlag, 0);
  EXPECT_EQ(r.extension | r.reduction, 0);
  EXPECT_EQ(r.key.hashLo, 99u);
  EXPECT_EQ(positionKey, key);
}

TEST_F(MakeMove, ProbesLiftAndPutBackPieces) {
  test::setStartPosition();
  const Snapshot start = Snapshot::take();
  removePiece(sq("e0"));
  EXPECT_EQ(board[sq("e0")], 0);
  EXPECT_EQ(boardPiece[sq("e0")], 0);
  EXPECT_EQ(posPiece[piece::RedKing], sq("e0"));  // a lifted king keeps its square
  EXPECT_EQ(fileOccupancy[columnOf(sq("e0"))] & fileBitOfSquare[sq("e0")], 0);
  putPiece(sq("e0"), piece::RedKing);
  EXPECT_EQ(Snapshot::take(), start);
  removePiece(sq("a0"));
  EXPECT_EQ(posPiece[piece::RedChariot1], 0);
  removePiece(sq("a0"));  // clearing an empty square is harmless
  putPiece(sq("a0"), piece::RedChariot1);
  EXPECT_EQ(Snapshot::take(), start);
}

TEST_F(MakeMove, InCheckNamesTheChecker) {
  test::setPosition({{1, "e0"}, {17, "d9"}, {8, "d5"}}, Black);
  EXPECT_EQ(inCheck(Black), 8);
  EXPECT_EQ(inCheck(5), 8);  // any side but 0 is black
  EXPECT_EQ(inCheck(Red), 0);
  test::setPosition({{1, "e0"}, {17, "e9"}}, Red);
  EXPECT_EQ(inCheck(Red), 17);
  EXPECT_EQ(inCheck(Black), 1);
}

}  // namespace
}  // namespace cc
