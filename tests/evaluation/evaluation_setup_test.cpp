#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "cc_engine/evaluation/current_evaluation_options.h"
#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/evaluation/light_evaluation.h"
#include "cc_engine/evaluation/palace/palace_table.h"
#include "cc_engine/position/tables/base_tables.h"
#include "cc_engine/position/tables/piece_square_table.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/history_tables.h"
#include "cc_engine/position/keys/search_state.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/evaluation_tables_guard.h"
#include "tests/support/random_positions.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

using test::sq;

class EvaluationSetup : public ::testing::Test {
 protected:
  const test::EvaluationTablesGuard tables_;
  test::RecordingHost host;  // keeps the set-up's diagnostics for the tests
};

// Red's pieces against a black side of the given material, both kings home.
test::Placement withKings(test::Placement pieces) {
  pieces.emplace_back(piece::RedKing, sq("e0"));
  pieces.emplace_back(piece::BlackKing, sq("e9"));
  return pieces;
}

TEST_F(EvaluationSetup, StartPositionPieceValuesWithTheDefaults) {
  test::setStartPosition();
  initEvaluation();
  for (Side side : {Red, Black}) {
    const PositionPieceValues v = positionPieceValues(side);
    EXPECT_EQ(v.pawn, 87);
    EXPECT_EQ(v.horse, 550);
    EXPECT_EQ(v.cannon, 600);
    EXPECT_EQ(v.advisor, 185);
    EXPECT_EQ(v.elephant, 195);
    EXPECT_EQ(v.chariot, 1280);
  }
  // Entries that no adjustment touches at the start: value + base entry.
  EXPECT_EQ(pieceSquareTable[piece::RedPawn1][sq("a3")], 87 + pstPawn[sq("a3")]);
  EXPECT_EQ(pieceSquareTable[piece::RedHorse1][sq("c2")], 550 + pstKnight[sq("c2")]);
  EXPECT_EQ(pieceSquareTable[piece::RedCannon1][sq("b2")], 600 + pstCanon[sq("b2")]);
  EXPECT_EQ(pieceSquareTable[piece::BlackCannon1][sq("b7")], 600 + pstCanon[sq("b2")]);
  // The chariot's corner carries the opening malus on top of its base entry.
  EXPECT_EQ(pieceSquareTable[piece::RedChariot1][sq("a0")], 1280 + pstChariot[sq("a0")] - 30);
  EXPECT_EQ(pieceSquareTable[piece::RedHorse1][sq("b0")], 550 + pstKnight[sq("b0")] - 4 * 12);
  // The start position is balanced.
  EXPECT_EQ(pieceSquareScore, 0);
}

TEST_F(EvaluationSetup, TwoMajorsAndNoEnemyPawnsRaiseThePawnAndCapTheHorse) {
  // M = 2 (a red horse, a black cannon), no black pawn.
  test::setPosition(withKings({{piece::RedHorse1, sq("c4")},
                               {piece::RedPawn1, sq("a3")},
                               {piece::BlackCannon1, sq("b7")}}),
                    Red);
  initEvaluation();
  const PositionPieceValues v = positionPieceValues(Red);
  EXPECT_EQ(v.pawn, 147);
  EXPECT_EQ(v.horse, 585);  // the formula gives 590
  EXPECT_EQ(v.cannon, 565);
}

TEST_F(EvaluationSetup, HorseNeverAboveItsCeilingNorCannonBelowItsFloor) {
  struct Case {
    std::int32_t horse, cannon;
    std::int32_t expectHorse, expectCannon;
  };
  // Start position: M = 12 and five enemy pawns, so the horse keeps the
  // user's value below the ceiling.
  const Case cases[] = {
      {550, 600, 550, 600},   // defaults
      {700, 600, 585, 565},   // horse capped, cannon follows the capped horse
      {550, 300, 550, 540},   // cannon floored
      {900, 100, 585, 540},   // both at once
      {-50, 600, -50, 1200},  // nothing stops a low horse; the cannon rises with it
  };
  test::setStartPosition();
  for (const Case& c : cases) {
    evaluationOptions.pieceValues[Black][ValueHorse] = c.horse;
    evaluationOptions.pieceValues[Black][ValueCannon] = c.cannon;
    initEvaluation();
    const PositionPieceValues v = positionPieceValues(Black);
    EXPECT_EQ(v.horse, c.expectHorse) << c.horse << "/" << c.cannon;
    EXPECT_EQ(v.cannon, c.expectCannon) << c.horse << "/" << c.cannon;
    EXPECT_EQ(pieceSquareTable[piece::BlackCannon1][sq("b7")], c.expectCannon + pstCanon[sq("b2")]);
    // Red's values are its own.
    EXPECT_EQ(positionPieceValues(Red).horse, 550);
  }
}

TEST_F(EvaluationSetup, OpponentShortOfMajorsOrAdvisorsSwitchesToTheEndgameTables) {
  // d7, c6 and d1 read differently in the endgame tables; no adjustment
  // touches a red horse on d7, a red chariot on c6, or a red king on d1.
  struct Case {
    const char* name;
    test::Placement black;
    bool endgamePieces, endgameKing;
  };
  const test::Placement blackMajors = {{piece::BlackChariot1, sq("a9")},
                                       {piece::BlackChariot2, sq("i9")},
                                       {piece::BlackHorse1, sq("b9")}};
  test::Placement withAdvisor = blackMajors;
  withAdvisor.emplace_back(piece::BlackAdvisor1, sq("d9"));
  test::Placement twoMajorsWithAdvisor(withAdvisor.begin() + 1, withAdvisor.end());
  const Case cases[] = {
      {"three majors and an advisor", withAdvisor, false, false},
      {"three majors, no advisor", blackMajors, true, false},
      {"two majors and an advisor", twoMajorsWithAdvisor, true, true},
  };
  for (const Case& c : cases) {
    test::Placement pieces = c.black;
    pieces.emplace_back(piece::RedHorse1, sq("d7"));
    pieces.emplace_back(piece::RedChariot1, sq("c6"));
    pieces.emplace_back(piece::RedAdvisor1, sq("d0"));
    pieces.emplace_back(piece::RedKing, sq("d1"));
    pieces.emplace_back(piece::BlackKing, sq("e9"));
    test::setPosition(pieces, Red);
    initEvaluation();
    const PositionPieceValues v = positionPieceValues(Red);
    const auto& horse = c.endgamePieces ? pstKnightEG : pstKnight;
    const auto& chariot = c.endgamePieces ? pstChariotEG : pstChariot;
    const auto& king = c.endgameKing ? pstKingEG : pstKing;
    EXPECT_EQ(pieceSquareTable[piece::RedHorse1][sq("d7")], v.horse + horse[sq("d7")]) << c.name;
    EXPECT_EQ(pieceSquareTable[piece::RedChariot1][sq("c6")], v.chariot + chariot[sq("c6")]) << c.name;
    EXPECT_EQ(pieceSquareTable[piece::RedKing][sq("d1")], king[sq("d1")]) << c.name;
  }
}

TEST_F(EvaluationSetup, CentralPawnGainsAgainstTheEnemyCentralPawnUnlessBothHorsesGuard) {
  test::setStartPosition();  // black's central pawn stands on e6, red's on e3
  initEvaluation();
  EXPECT_EQ(pieceSquareTable[piece::RedPawn1][sq("e3")], 87 + pstPawn[sq("e3")] + 50);
  EXPECT_EQ(pieceSquareTable[piece::BlackPawn1][sq("e6")], 87 + pstPawn[sq("e3")] + 50);
  // Black horses on c7 and g7 guard e6's file from behind: no bonus for red.
  board[sq("b9")] = board[sq("h9")] = 0;
  board[sq("c7")] = piece::BlackHorse1;
  board[sq("g7")] = piece::BlackHorse2;
  posPiece[piece::BlackHorse1] = sq("c7");
  posPiece[piece::BlackHorse2] = sq("g7");
  initEvaluation();
  EXPECT_EQ(pieceSquareTable[piece::RedPawn1][sq("e3")], 87 + pstPawn[sq("e3")]);
  EXPECT_EQ(pieceSquareTable[piece::BlackPawn1][sq("e6")], 87 + pstPawn[sq("e3")] + 50);
}

TEST_F(EvaluationSetup, BareKingKeepsHomeAndALoneHorseIsDrawnToTheCentre) {
  // Red without advisors against a lone black horse (one major, no chariot,
  // no cannon).
  test::setPosition(withKings({{piece::RedChariot1, sq("a4")},
                               {piece::RedHorse1, sq("b4")},
                               {piece::RedElephant1, sq("c0")},
                               {piece::BlackHorse1, sq("h7")},
                               {piece::BlackAdvisor1, sq("d9")}}),
                    Red);
  initEvaluation();
  for (const char* palace : {"d0", "e0", "f0", "d1", "e1", "f1", "d2", "e2", "f2"})
    EXPECT_EQ(pieceSquareTable[piece::RedKing][sq(palace)], palace == std::string("e0") ? 1 : 0) << palace;
  const std::int32_t horse = positionPieceValues(Black).horse;
  for (const auto& [square, delta] : {std::pair{"c1", -50}, std::pair{"g1", -50}, std::pair{"e4", 50},
                                      std::pair{"d4", 50}, std::pair{"f4", 50}, std::pair{"e5", 50},
                                      std::pair{"e3", 0}}) {
    // Red has two majors: black's horse reads the endgame table.
    const Square s = sq(square);
    EXPECT_EQ(pieceSquareTable[piece::BlackHorse2][s], horse + pstKnightEG[test::rankMirror(s)] + delta)
        << square;
  }
  // Black keeps an advisor: its king's palace is as the table has it.
  EXPECT_EQ(pieceSquareTable[piece::BlackKing][sq("e8")], pstKingEG[sq("e1")]);
}

// Every piece's table as seen from its own side, piece by piece: the table of
// a position and that of its colour twin must agree.
void expectColourTwinTables(const test::Placement& red, Side toMove) {
  test::setPosition(red, toMove);
  initEvaluation();
  std::vector<std::int32_t> own(&pieceSquareTable[0][0], &pieceSquareTable[0][0] + sizeof pieceSquareTable / 4);
  const std::int32_t score = pieceSquareScore;
  test::setPosition(test::colourMirrored(red), opponent(toMove));
  initEvaluation();
  ASSERT_EQ(pieceSquareScore, -score);
  for (PieceIndex p = 1; p < kPieceSlots; ++p)
    for (int file = 0; file < 9; ++file)
      for (int rank = 0; rank < 10; ++rank) {
        const Square s = squareAt(file, rank);
        ASSERT_EQ(pieceSquareTable[test::colourTwin(p)][test::rankMirror(s)],
                  own[p * kPieceSquareColumns + s])
            << "piece " << p << " on " << file << rank;
      }
}

TEST_F(EvaluationSetup, ColourTwinsGetTwinTables) {
  std::mt19937 rng(20261214);
  for (int i = 0; i < 150; ++i) {
    test::RandomPositionOptions options;
    options.keepProbability = i < 50 ? 0.9 : i < 100 ? 0.5 : 0.2;
    options.crowding = test::Crowding::Spread;
    expectColourTwinTables(test::randomPlacement(rng, options), i % 2 ? Red : Black);
  }
}

TEST_F(EvaluationSetup, TwoSetUpsInARowGiveTheSameTablesAndSeedTheHistoryOnce) {
  test::setStartPosition();
  initEvaluation();
  std::vector<std::int32_t> first(&pieceSquareTable[0][0], &pieceSquareTable[0][0] + sizeof pieceSquareTable / 4);
  const std::int32_t score = pieceSquareScore;
  historyGood[kind::RedChariot][pairIndex(sq("a0"), sq("a1"))] = 77;  // a search's leftovers
  historyTried[kind::RedChariot][pairIndex(sq("a0"), sq("a1"))] = 9;
  initEvaluation();
  EXPECT_TRUE(std::equal(first.begin(), first.end(), &pieceSquareTable[0][0]));
  EXPECT_EQ(pieceSquareScore, score);
  EXPECT_EQ(historyGood[kind::RedChariot][pairIndex(sq("a0"), sq("a1"))], 0u);
  EXPECT_EQ(historyTried[kind::RedChariot][pairIndex(sq("a0"), sq("a1"))], 1u);
  EXPECT_EQ(historyGood[kind::RedHorse][pairIndex(sq("b6"), sq("c8"))], 5u);
  EXPECT_EQ(historyGood[kind::RedHorse][pairIndex(sq("f2"), sq("g4"))], 1u);
  EXPECT_EQ(historyGood[kind::BlackHorse][pairIndex(sq("e4"), sq("f2"))], 5u);
  EXPECT_EQ(historyGood[kind::BlackHorse][pairIndex(sq("f7"), sq("g5"))], 1u);
  // Seeding again on its own adds again.
  seedHistoryTables();
  EXPECT_EQ(historyGood[kind::RedHorse][pairIndex(sq("b6"), sq("c8"))], 10u);
  EXPECT_EQ(historyGood[kind::BlackHorse][pairIndex(sq("d8"), sq("f7"))], 2u);
}

TEST_F(EvaluationSetup, HistorySeedsAreTheFourteenHorseRoutesOfEachSide) {
  test::setStartPosition();
  initEvaluation();
  std::uint32_t total = 0;
  int seeded = 0;
  for (int k = 0; k < kind::Count; ++k)
    for (int i = 0; i < kPairTableSize; ++i)
      if (historyGood[k][i] != 0) {
        EXPECT_TRUE(k == kind::RedHorse || k == kind::BlackHorse) << k;
        total += historyGood[k][i];
        ++seeded;
      }
  EXPECT_EQ(seeded, 28);
  EXPECT_EQ(total, 2u * (10 * 5 + 4 * 1));
}

TEST_F(EvaluationSetup, KnowledgeLevelChoosesTheEvaluator) {
  struct Case {
    std::int32_t level;
    Evaluator expected;
  };
  const Case cases[] = {{0, evaluateMaterial}, {1, evaluateLight}, {2, evaluateFull}, {6, evaluateFull},
                        {7, evaluateFull},     {-1, evaluateFull},   {12, evaluateFull}};
  test::setStartPosition();
  for (const Case& c : cases) {
    evaluationOptions.evalLevel = c.level;
    evaluator = nullptr;
    selectEvaluator();
    EXPECT_EQ(evaluator, c.expected) << c.level;
    evaluator = nullptr;
    initEvaluation();
    EXPECT_EQ(evaluator, c.expected) << c.level;
  }
}

TEST_F(EvaluationSetup, HashAgeFollowsTheGamePlyInSixteenBits) {
  test::setStartPosition();
  for (const auto& [ply, age] : {std::pair{0, 1}, std::pair{41, 42}, std::pair{65535, 0}}) {
    gamePly = ply;
    initEvaluation();
    EXPECT_EQ(hashAge, age) << ply;
  }
  gamePly = 0;
}

TEST_F(EvaluationSetup, RebuildsTheCountersAndPalaceEvaluatorsFromTheBoard) {
  test::setStartPosition();
  std::memset(pieceCountOfKind, 0, sizeof pieceCountOfKind);
  majorCount[Red] = majorCount[Black] = 0;
  phaseMaterial[Red] = phaseMaterial[Black] = 0;
  boardPiece[sq("e5")] = kind::RedChariot;  // a stale kind on an empty square
  for (KingSquareEvaluator& slot : kingSquareEvaluators) slot = nullptr;
  initEvaluation();
  EXPECT_EQ(pieceCountOfKind[kind::BlackPawn - 1], 5);
  EXPECT_EQ(majorCount[Red], 6);
  EXPECT_EQ(phaseMaterial[Black], 2 * 10 + 2 * 5 + 2 * 5);
  EXPECT_EQ(boardPiece[sq("e5")], 0);
  EXPECT_NE(kingSquareEvaluators[sq("e0")], nullptr);
  EXPECT_NE(kingSquareEvaluators[sq("f7")], nullptr);
  EXPECT_TRUE(host.log.empty());  // base tables symmetric, board sound
}

TEST_F(EvaluationSetup, InconsistentBoardIsLoggedOnceAndStillSetUp) {
  test::setStartPosition();
  posPiece[piece::RedPawn1] = sq("e5");  // board still holds the pawn on its start square
  initEvaluation();
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "***** Invalid Board !\r\n"), 1);
  EXPECT_EQ(evaluator, evaluateFull);
  EXPECT_EQ(hashAge, 1);
  ScoreRecord record{};
  evaluator(record);  // evaluated all the same
}

TEST_F(EvaluationSetup, ReturnsToTheStartFolderUnlessItIsEmpty) {
  const std::filesystem::path before = std::filesystem::current_path();
  const std::filesystem::path start = std::filesystem::temp_directory_path();
  test::setStartPosition();
  evaluationOptions.startFolder = start;
  initEvaluation();
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(start));
  std::filesystem::current_path(before);
  evaluationOptions.startFolder.clear();
  initEvaluation();
  EXPECT_EQ(std::filesystem::current_path(), before);
  // A folder that has gone away leaves the current folder as it is.
  evaluationOptions.startFolder = start / "no-such-folder-of-the-engine";
  initEvaluation();
  EXPECT_EQ(std::filesystem::current_path(), before);
}

}  // namespace
}  // namespace cc
