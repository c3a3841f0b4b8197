#include "cc_engine/evaluation/evaluation_setup.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "cc_engine/engine_host.h"
#include "cc_engine/evaluation/current_evaluation_options.h"
#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/evaluation/fortress_tests.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/evaluation/light_evaluation.h"
#include "cc_engine/evaluation/material_counts.h"
#include "cc_engine/evaluation/palace/palace_table.h"
#include "cc_engine/evaluation/pst_edits.h"
#include "cc_engine/evaluation/root_pst_adjustments.h"
#include "cc_engine/position/tables/base_tables.h"
#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/position/tables/symmetry_self_test.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/occupancy.h"
#include "cc_engine/position/keys/history_tables.h"
#include "cc_engine/position/keys/search_state.h"

namespace cc {

namespace {

// ---- piece-square table from the base tables --------------------------------

// Every base table is written from red's side; S reads the square of the same
// file on its own rank, which for black is the mirrored rank.
template <Side S>
void fillSide(const PositionPieceValues& v) {
  constexpr Side O = opponent(S);
  const bool opponentHasMajors = majorCount[O] > 2;
  // Against a side stripped of majors or of advisors the pieces play for the
  // ending: other squares matter.
  const bool middlegame = opponentHasMajors && countOf<O>(kind::RedAdvisor) > 0;
  const auto& king = opponentHasMajors ? pstKing : pstKingEG;
  const auto& pawn = hasWinningMaterial<S>() == 1 ? pstPawn : pstPawnAlt;
  const auto& horse = middlegame ? pstKnight : pstKnightEG;
  const auto& chariot = middlegame ? pstChariot : pstChariotEG;
  const auto& cannon = middlegame ? pstCanon : pstCanonEG;
  for (int file = FileA; file <= FileI; ++file) {
    for (int rank = 0; rank <= 9; ++rank) {
      const Square s = squareAt(file, rank);
      const Square own = redFormSquare<S>(file, rank);
      for (PieceIndex p = pieceBase(S) + 1; p <= pieceBase(S) + 16; ++p) {
        std::int32_t& entry = pieceSquareTable[p][s];
        switch (pieceType[p]) {
          case ptype::King: entry = king[own]; break;
          case ptype::Advisor: entry = v.advisor + pstElephant[own]; break;
          case ptype::Elephant: entry = v.elephant + pstElephant[own]; break;
          case ptype::Horse: entry = v.horse + horse[own]; break;
          case ptype::Chariot: entry = v.chariot + chariot[own]; break;
          case ptype::Cannon: entry = v.cannon + cannon[own]; break;
          default: entry = v.pawn + pawn[own]; break;
        }
      }
    }
  }
}

// ---- adjustments by material -------------------------------------------------

template <Side S>
void addOwn(int type, int file, int rank, int delta) {
  addToPst(S, type, redFormSquare<S>(file, rank), delta);
}

// While most majors are on the board: chariots leave their corners and the
// squares where they block their own pieces, horses leave home, and the
// central pawn gains on its third rank against the enemy's advanced central
// pawn unless both enemy horses guard the centre from behind.
template <Side S>
void openingTerms(int majors) {
  constexpr Side O = opponent(S);
  struct Entry {
    int file, rank, delta;
  };
  static constexpr Entry kChariot[] = {
      {FileA, 0, -30}, {FileB, 0, -20}, {FileH, 0, -20}, {FileI, 0, -30}, {FileA, 1, -15},
      {FileI, 1, -15}, {FileA, 2, -25}, {FileI, 2, -25}, {FileB, 3, -25}, {FileH, 3, -25},
  };
  for (const Entry& e : kChariot) addOwn<S>(ptype::Chariot, e.file, e.rank, e.delta);
  addOwn<S>(ptype::Horse, FileB, 0, -4 * majors);
  addOwn<S>(ptype::Horse, FileH, 0, -4 * majors);
  const bool bothHorsesGuard =
      holdsKind<S>(FileC, 7, kind::RedHorse, O) && holdsKind<S>(FileG, 7, kind::RedHorse, O);
  if (holdsKind<S>(FileE, 6, kind::RedPawn, O) && !bothHorsesGuard)
    addOwn<S>(ptype::Pawn, FileE, 3, 50);
}

// A king without advisors facing at most one major piece: its palace squares
// are all alike but the home square, which it should keep.
template <Side S>
void bareKing() {
  constexpr Side O = opponent(S);
  if (countOf<S>(kind::RedAdvisor) != 0 || majorCount[O] > 1) return;
  for (int file = FileD; file <= FileF; ++file)
    for (int rank = 0; rank <= 2; ++rank) setPst(S, ptype::King, redFormSquare<S>(file, rank), 0);
  setPst(S, ptype::King, redFormSquare<S>(FileE, 0), 1);
}

// A lone enemy horse is drawn to the centre of the board and kept out of the
// corners of S's palace, from where it has little to attack.
template <Side S>
void loneEnemyHorse() {
  constexpr Side O = opponent(S);
  const SideMaterial m = materialOf<O>();
  if (m.chariots != 0 || m.horses != 1 || m.cannons != 0) return;
  for (int file : {FileC, FileG}) addToPst(O, ptype::Horse, redFormSquare<S>(file, 1), -50);
  for (const auto& [file, rank] : {std::pair{FileE, 4}, std::pair{FileD, 4}, std::pair{FileF, 4}, std::pair{FileE, 5}})
    addToPst(O, ptype::Horse, redFormSquare<S>(file, rank), 50);
}

void adjustForMaterial() {
  const int majors = majorCount[Red] + majorCount[Black];
  if (majors > 5) {
    openingTerms<Red>(majors);
    openingTerms<Black>(majors);
  }
  bareKing<Red>();
  bareKing<Black>();
  loneEnemyHorse<Red>();
  loneEnemyHorse<Black>();
}

void buildPieceSquareTable() {
  std::memset(pieceSquareTable, 0, sizeof pieceSquareTable);
  fillSide<Red>(positionPieceValues(Red));
  fillSide<Black>(positionPieceValues(Black));
  adjustForMaterial();
  adjustPstForRootPosition();
}

// ---- history seeds -------------------------------------------------------------

// Horse routes of the opening that deserve trying first, as red plays them;
// black's seeds are the same moves across the river.
struct HistorySeed {
  int fromFile, fromRank, toFile, toRank;
  std::uint32_t add;
};

constexpr HistorySeed kHorseSeeds[] = {
    {FileB, 6, FileC, 8, 5}, {FileD, 6, FileC, 8, 5}, {FileH, 6, FileG, 8, 5},
    {FileF, 6, FileG, 8, 5}, {FileC, 4, FileB, 6, 5}, {FileC, 4, FileD, 6, 5},
    {FileG, 4, FileF, 6, 5}, {FileG, 4, FileH, 6, 5}, {FileE, 5, FileD, 7, 5},
    {FileE, 5, FileF, 7, 5}, {FileF, 1, FileD, 2, 1}, {FileD, 2, FileC, 4, 1},
    {FileD, 1, FileF, 2, 1}, {FileF, 2, FileG, 4, 1},
};

template <Side S>
void seedSide() {
  std::uint32_t* good = historyGood[kind::RedHorse + kindBase(S)];
  for (const HistorySeed& h : kHorseSeeds)
    good[pairIndex(redFormSquare<S>(h.fromFile, h.fromRank), redFormSquare<S>(h.toFile, h.toRank))] +=
        h.add;
}

// The engine's data files are named relative to the start folder; a
// dialog may have moved the current folder since.
void returnToStartFolder() {
  const std::filesystem::path& folder = evaluationOptions.startFolder;
  if (folder.empty()) return;
  std::error_code failed;
  std::filesystem::current_path(folder, failed);
}

bool engineReady = false;

}  // namespace

PositionPieceValues positionPieceValues(Side side) {
  const SidePieceValues& set = evaluationOptions.pieceValues[side];
  const int majors = majorCount[Red] + majorCount[Black];
  const int enemyPawns = pieceCountOfKind[kind::RedPawn + kindBase(opponent(side)) - 1];
  PositionPieceValues v{};
  v.pawn = set[ValuePawn] - 6 * majors + 59;
  v.advisor = set[ValueAdvisor];
  v.elephant = set[ValueElephant];
  v.horse = std::min(set[ValueHorse] + 2 * (23 - enemyPawns) - 3 * majors, kHorseValueCeiling);
  v.cannon = std::max(set[ValueCannon] - v.horse + 550, kCannonValueFloor);
  v.chariot = set[ValueChariot];
  return v;
}

void initEvaluation() {
  selfTestBaseTables();
  recountPieces();  // also each side's phase material
  buildPieceSquareTable();
  returnToStartFolder();
  selectEvaluator();
  pieceSquareScore = computePieceSquareScore();
  clearHistoryTables();
  seedHistoryTables();
  fillKingSquareEvaluators();
  hashAge = static_cast<std::uint16_t>(gamePly + 1);
  if (checkBoard() == 0) appendLogLine("***** Invalid Board !\r\n");
}

Evaluator evaluatorForLevel(std::int32_t level) {
  switch (level) {
    case kMaterialOnlyLevel: return evaluateMaterial;
    case kLightLevel: return evaluateLight;
    default: return evaluateFull;
  }
}

void selectEvaluator() { evaluator = evaluatorForLevel(evaluationOptions.evalLevel); }

void initEngineOnce() {
  if (engineReady) return;
  engineReady = true;
  selfTestPatternTables();
  initHorseRouteTables();
  // The line tables depend only on the board's shape; building them for every
  // game made loading a collection of games spend most of its time here.
  initBoardTables();
}

void seedHistoryTables() {
  seedSide<Red>();
  seedSide<Black>();
}

}  // namespace cc
