/*
 * Ties each palace square to its evaluator and guards the way there. fillKingSquareEvaluators has
 * to run first; until then the table is all null and every lookup finds nothing. A call through
 * the hook then goes to evalAttackOnKing, which takes the king's current square, has it checked
 * against that king's own palace, and runs the evaluator found, or returns false without touching
 * the record.
 */
#include "cc_engine/evaluation/palace/palace_table.h"

#include "cc_engine/evaluation/palace/black_king_evaluators.h"
#include "cc_engine/evaluation/palace_attack_hook.h"
#include "cc_engine/evaluation/palace/palace_rules.h"
#include "cc_engine/evaluation/palace/red_king_evaluators.h"
#include "cc_engine/position/board.h"

namespace cc {

using namespace square_names;

KingSquareEvaluator kingSquareEvaluators[kKingSquareSlots];

namespace {

struct Slot {
  Square square;
  KingSquareEvaluator evaluator;
};

// Black's palace: red attacks the black king.
constexpr Slot kBlackKingSlots[] = {
    {"d9"_sq, evalAttackOnBlackKingD9}, {"e9"_sq, evalAttackOnBlackKingE9},
    {"f9"_sq, evalAttackOnBlackKingF9}, {"d8"_sq, evalAttackOnBlackKingD8},
    {"e8"_sq, evalAttackOnBlackKingE8}, {"f8"_sq, evalAttackOnBlackKingF8},
    {"d7"_sq, evalAttackOnBlackKingD7}, {"e7"_sq, evalAttackOnBlackKingE7},
    {"f7"_sq, evalAttackOnBlackKingF7},
};

// Red's palace: black attacks the red king (red_king_*.cpp).
constexpr Slot kRedKingSlots[] = {
    {"d0"_sq, evalAttackOnRedKingD0}, {"e0"_sq, evalAttackOnRedKingE0},
    {"f0"_sq, evalAttackOnRedKingF0}, {"d1"_sq, evalAttackOnRedKingD1},
    {"e1"_sq, evalAttackOnRedKingE1}, {"f1"_sq, evalAttackOnRedKingF1},
    {"d2"_sq, evalAttackOnRedKingD2}, {"e2"_sq, evalAttackOnRedKingE2},
    {"f2"_sq, evalAttackOnRedKingF2},
};

template <Side K>
bool inOwnPalace(Square square) {
  // This test has to come first, since it keeps a square off the board from indexing the palace
  // arrays.
  if (!isPlayingSquare(square)) return false;
  if constexpr (K == Black) return blackPalace[square] != 0;
  else return redPalace[square] != 0;
}

}  // namespace

// The fill below writes without a bounds check, so a listed square beyond the table must stop the
// build here; d0, 0x7B = 123, just fits into 124 slots.
static_assert([] {
  for (const Slot& s : kBlackKingSlots)
    if (s.square < 0 || s.square >= kKingSquareSlots) return false;
  for (const Slot& s : kRedKingSlots)
    if (s.square < 0 || s.square >= kKingSquareSlots) return false;
  return true;
}(), "every palace square has a slot");

void fillKingSquareEvaluators() {
  // Clearing first means a repeated fill gives the same table.
  for (KingSquareEvaluator& slot : kingSquareEvaluators) slot = nullptr;
  for (const Slot& s : kBlackKingSlots) kingSquareEvaluators[s.square] = s.evaluator;
  for (const Slot& s : kRedKingSlots) kingSquareEvaluators[s.square] = s.evaluator;
  // The evaluations reach the table through their hook, one entry per king.
  palaceAttackOn[Black] = [](ScoreRecord& record) { evalAttackOnKing<Black>(record); };
  palaceAttackOn[Red] = [](ScoreRecord& record) { evalAttackOnKing<Red>(record); };
}

template <Side K>
KingSquareEvaluator kingSquareEvaluatorFor(Square square) {
  // The palace test keeps the index inside the table and the king to its
  // own side's evaluators.
  if (!inOwnPalace<K>(square) || square >= kKingSquareSlots) return nullptr;
  return kingSquareEvaluators[square];
}

template <Side K>
bool evalAttackOnKing(ScoreRecord& record) {
  const KingSquareEvaluator evaluate = kingSquareEvaluatorFor<K>(kingSquareOf<K>());
  if (evaluate == nullptr) return false;
  evaluate(record);
  return true;
}

// The template bodies are visible only in this source file, so other files can link only to the
// sides instantiated here.
template KingSquareEvaluator kingSquareEvaluatorFor<Red>(Square);
template KingSquareEvaluator kingSquareEvaluatorFor<Black>(Square);
template bool evalAttackOnKing<Red>(ScoreRecord&);
template bool evalAttackOnKing<Black>(ScoreRecord&);

}  // namespace cc
