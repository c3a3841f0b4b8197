/*
 * Runs a cascade of square patterns in which the first match returns, so the special cases must
 * stay ahead of the general answer at the end. With fewer than three counted pawns the outcome is
 * a draw or no verdict. With three or more, defences with an advisor on e8 come first, then the
 * fixed winning patterns, then one last draw against the plain win.
 */
#include "cc_engine/evaluation/endgames/pawns_vs_defenders.h"

#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/evaluation/endgames/rule_board.h"
#include "cc_engine/evaluation/pawn_counters.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/piece_reach.h"

namespace cc {

using namespace endgame;

template <Side S>
void evalPawnsVsDefenders(EndgameResult& result) {
  constexpr Side O = opponent(S);
  const int bA = countOf<O>(ptype::Advisor), bE = countOf<O>(ptype::Elephant);
  const int crossed = countPawnsAbove<S>(1);
  const Square king = kingSquareOf<S>();
  auto kingOn = [](const char* n) { return holds<S>(n, O, ptype::King); };
  auto pawn = [](const char* n) { return holds<S>(n, S, ptype::Pawn); };
  auto pawnAny = [](std::initializer_list<const char*> n) { return holdsAny<S>(n, S, ptype::Pawn); };
  auto advisor = [](const char* n) { return holds<S>(n, O, ptype::Advisor); };
  // Both advisors on the palace's front corners, with the king behind them.
  const bool frontAdvisors = bA == 2 && advisor("d7") && advisor("f7");

  if (crossed < 3) {
    // Set before the draw test, so a position that fails it leaves without a verdict. With the
    // king on f8, a piece on h8 is enough to fail it.
    result.kind = EG_NO_VERDICT;
    if (frontAdvisors && countPawnsAbove<S>(2) == 0 &&
        ((bE > 0 && (kingOn("f9") || kingOn("d9"))) || (kingOn("f8") && allEmpty<S>({"g8", "h8", "i8"})) ||
         (kingOn("d8") && allEmpty<S>({"c8", "b8", "a8"}))))
      setDrawFor<O>(result);
    return;
  }

  if (bA == 2 && bE == 2 && advisor("e8")) {
    if (((advisor("d9") && kingOn("f9")) || (advisor("f9") && kingOn("d9"))) && countPawnsAbove<S>(2) <= 1) {
      setDrawFor<O>(result);
      return;
    }
    const Square e7 = namedSquare<S>("e7");
    // Both elephants are on the board here; e7 is the square between a king on d7 and a pawn on
    // f7.
    const bool e7Unguarded = !elephantCanReach(pieceOf<O>(piece::RedElephant1), e7) &&
                             !elephantCanReach(pieceOf<O>(piece::RedElephant2), e7);
    if ((kingOn("d7") && (pawnAny({"a7", "b7", "c7"}) || (pawn("f7") && e7Unguarded))) ||
        (kingOn("f7") && (pawnAny({"g7", "h7", "i7"}) || (pawn("d7") && e7Unguarded)))) {
      setWinFor<S>(result, 190000);
      return;
    }
    // When countPawnsAbove(3) is not 0, such a king matches no pattern below and ends at the plain
    // win, since an advisor on e8 rules out frontAdvisors.
    if ((kingOn("d7") || kingOn("f7")) && countPawnsAbove<S>(3) == 0) {
      setDrawFor<O>(result);
      return;
    }
  }

  const bool kingOnD = fileOf(king) == 3, kingOnF = fileOf(king) == 5;
  std::int32_t win = 0;
  // The higher value goes first: with the other conditions met, pawns on both d7 and d6 give
  // 193000.
  if (kingOn("d8") && pawn("f8") && pawn("c7") && pawn("d7") && kingOnD) win = 193000;
  else if ((kingOn("d8") || kingOn("d9")) && pawn("f8") && pawn("c7") && pawn("d6") && kingOnD) win = 192500;
  else if (kingOn("f8") && pawn("d8") && pawn("g7") && pawn("f7") && kingOnF) win = 193000;
  else if ((kingOn("f8") || kingOn("f9")) && pawn("d8") && pawn("g7") && pawn("f6") && kingOnF) win = 192500;
  else if (kingOn("e9") && pawnAny({"d8", "f8"})) win = 191000;
  if (win != 0) {
    setWinFor<S>(result, win);
    return;
  }

  if (frontAdvisors && bE > 0 && (kingOn("f9") || kingOn("d9")) && countPawnsAbove<S>(2) == 0)
    setDrawFor<O>(result);
  else
    setWinFor<S>(result, 190000);
}

template void evalPawnsVsDefenders<Red>(EndgameResult&);
template void evalPawnsVsDefenders<Black>(EndgameResult&);

}  // namespace cc
