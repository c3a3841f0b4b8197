// Pawns and guards without a major piece against a lone chariot.
#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/evaluation/endgames/chariot_terms.h"
#include "cc_engine/evaluation/endgames/endgame_evaluators.h"
#include "cc_engine/evaluation/fortress_tests.h"

namespace cc {
namespace {

using namespace endgame;

// Told for the pawn side S; O has the chariot.
template <Side S>
void pawnsVsChariot(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  const int ownPawns = pawns<S>();
  if (pawns<O>() == 0 && advisors<S>() + elephants<S>() < 4 && ownPawns == 2) {
    if (advisors<S>() <= 1 && elephants<S>() == 0) return setWinFor<O>(result, (396 - advisors<S>()) * 500);
    auto pawnOn = [](const char* a, const char* b) {
      return holdsAt<S>(a, kind::RedPawn) || holdsAt<S>(b, kind::RedPawn);
    };
    if (advisors<S>() == 2 && holdsAt<S>("e1", kind::RedAdvisor) && pawnOn("e6", "e5") &&
        ((holdsAt<S>("d2", kind::RedAdvisor) && pawnOn("d6", "d5")) ||
         (holdsAt<S>("f2", kind::RedAdvisor) && pawnOn("f6", "f5"))))
      return setDrawFor<S>(result);
  }
  if (!hasWinningMaterial<O>()) {
    // The pawns' worth against the chariot, for the pawn side: it is given
    // from the side to move's view like every other verdict, or it would
    // change sign from one ply to the next.
    const std::int32_t value = 100 - 100 * ownPawns;
    result.kind = EG_MATERIAL_CUT;
    result.score = sideToMove == S ? value : -value;
  }
}

}  // namespace

void evalRedPawnsVsChariot(EndgameResult& result) { pawnsVsChariot<Red>(result); }
void evalBlackPawnsVsChariot(EndgameResult& result) { pawnsVsChariot<Black>(result); }

}  // namespace cc
