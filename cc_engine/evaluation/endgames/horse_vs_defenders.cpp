/*
 * Judges a side S with a horse, and perhaps more, against an enemy left with guards and pawns. The
 * rules form a ladder of numbered steps over one set of counts and squares taken at the start; the
 * first rule that fits writes its verdict and returns, so a later step may rely on the earlier
 * ones having failed. Draws go to the defenders, wins to S. When nothing fits, the result keeps
 * EG_NO_VERDICT.
 */
#include "cc_engine/evaluation/endgames/horse_vs_defenders.h"

#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/evaluation/endgames/defender_cover.h"
#include "cc_engine/evaluation/endgames/rule_board.h"
#include "cc_engine/evaluation/pawn_counters.h"
#include "cc_engine/evaluation/pawn_finders.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/king_neighbours.h"
#include "cc_engine/position/piece_reach.h"
#include "cc_engine/position/pinner.h"

namespace cc {

using namespace endgame;

namespace {

// Win values that grow as the own king leaves the centre file less guarded.
template <Side S>
std::int32_t byKingShelter(std::int32_t offCentre) {
  // The tests run in order, so an advisor on e1 decides even if an elephant stands on e2. From a
  // base of 192500 the results are 192500 off the centre file, 193000 with the advisor, 193500
  // with only the elephant and 194000 with neither.
  if (fileOf(kingSquareOf<S>()) != kCentralFile) return offCentre;
  if (holds<S>("e1", S, ptype::Advisor)) return offCentre + 500;
  if (holds<S>("e2", S, ptype::Elephant)) return offCentre + 1000;
  return offCentre + 1500;
}

}  // namespace

template <Side S>
void evalHorseVsDefenders(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  const int rP = countOf<S>(ptype::Pawn), rA = countOf<S>(ptype::Advisor), rH = countOf<S>(ptype::Horse);
  const int bP = countOf<O>(ptype::Pawn), bA = countOf<O>(ptype::Advisor), bE = countOf<O>(ptype::Elephant);
  const bool noHeavy = countOf<S>(ptype::Cannon) == 0 && countOf<S>(ptype::Chariot) == 0;
  const int g = bA + bE;
  const int c1 = countPawnsAbove<S>(1);
  const int k1 = countPawnsAbove<O>(1);
  const PieceIndex horse = thePiece<S>(piece::RedHorse1);
  const Square h = posPiece[horse];
  const Square king = kingSquareOf<S>();
  const Square enemyKing = kingSquareOf<O>();
  // These short helpers read square names from S's side, so each pattern below is written once and
  // holds for both colours.
  auto kingOn = [enemyKing](const char* n) { return enemyKing == namedSquare<S>(n); };
  auto horseOn = [h](const char* n) { return h == namedSquare<S>(n); };
  auto pawn = [](const char* n) { return holds<S>(n, S, ptype::Pawn); };
  auto pawnAny = [](std::initializer_list<const char*> n) { return holdsAny<S>(n, S, ptype::Pawn); };
  auto advisor = [](const char* n) { return holds<S>(n, O, ptype::Advisor); };
  auto elephant = [](const char* n) { return holds<S>(n, O, ptype::Elephant); };
  auto drawn = [&result] { setDrawFor<O>(result); };

  // Step 1: a lone horse and one pawn.
  if (noHeavy && rH == 1 && rP == 1) {
    // A pawn on g3 or g4 can only go straight ahead until it crosses the river at g5. If the
    // defenders cover g5, it cannot cross unharmed; the c file is the same on the other wing.
    const bool pawnStopped = bE == 2 && ((pawnAny({"g3", "g4"}) && defendersCover<S>(namedSquare<S>("g5"))) ||
                                         (pawnAny({"c3", "c4"}) && defendersCover<S>(namedSquare<S>("c5"))));
    const bool wingsHeld = bA == 2 || bE > 0;
    // The horse stands on the f file between the two kings, with the own king below it and the way
    // open up to rank 2.
    const bool fWing = (kingOn("f8") || kingOn("f9")) && horseOn("f7") && wingsHeld && kingUnderFile<S>('f') &&
                       advisor("e8");
    const bool dWing = (kingOn("d8") || kingOn("d9")) && horseOn("d7") && wingsHeld && kingUnderFile<S>('d') &&
                       advisor("e8");
    // Handing the enemy king to the cannon test asks whether exactly one piece stands between the
    // kings. With the horse on e7 that piece is the horse, which cannot leave without letting the
    // kings face each other.
    const bool horseScreensKings = bE > 0 && horseOn("e7") && (kingOn("e8") || (kingOn("e9") && isEmpty<S>("e8"))) &&
                                   cannonCanCapture(king, pieceOf<O>(piece::RedKing)) &&
                                   holdsAny<S>({"c9", "g9", "c5", "g5"}, O, ptype::Elephant);
    if (pawnStopped || fWing || dWing || horseScreensKings) return drawn();
  }

  // Step 2: crossed pawns on two wings.
  std::int32_t wingA = 0, centre = 0, wingI = 0;
  classifyPawns<S>(wingA, centre, wingI);
  // Each comparison adds 0 or 1, so the sum is the number of zones that hold a pawn, not the
  // number of pawns.
  if (c1 >= 2 && (wingA > 0) + (centre > 0) + (wingI > 0) >= 2) {
    if (fileOf(king) != kCentralFile) return setWinFor<S>(result, 190000);
    // A smaller v means a nearer win. With no enemy advisor, neither own guard on e1 or e2, the
    // enemy king on e9 and one pawn on d8, it is 17 - 1 - 1 - 1 - 1 = 13.
    int v = bA + 17;
    if (!holds<S>("e1", S, ptype::Advisor)) --v;
    if (!holds<S>("e2", S, ptype::Elephant)) --v;
    if (kingOn("e9")) --v;
    v -= pawn("d8") + pawn("f8");
    for (int df : {-1, 1}) {
      // These are the squares diagonally behind the enemy king. With the king on rank 9 they would
      // lie on rank 10, off the board, which is why s is tested before the board is read.
      const Square s = squareFor<S>(fileOf(enemyKing) + df, rankFor<S>(enemyKing) + 1);
      if (s != 0 && boardPiece[s] == ptype::Pawn + kindBase(S)) --v;
    }
    return setWinFor<S>(result, winValue(400, v));
  }

  // Step 3: no elephant left and no enemy pawn that counts.
  if (bE == 0 && c1 >= 1 && k1 == 0 && countPawnsAbove<O>(0) == 0)
    return setWinFor<S>(result, byKingShelter<S>(192500));

  // Step 4: one pawn and no cannon or chariot.
  if (rP == 1 && noHeavy) {
    if (bE > 0 && bA == 2) {
      const bool pawnTaken = pawn("e7") && (elephantCanReach(pieceOf<O>(piece::RedElephant1), namedSquare<S>("e7")) ||
                                            elephantCanReach(pieceOf<O>(piece::RedElephant2), namedSquare<S>("e7")));
      // An enemy pawn on e0 does not count as counterplay while S still has an advisor.
      const bool counterPawn = countPawnsAbove<O>(0) != 0 && !(holds<S>("e0", O, ptype::Pawn) && rA > 0);
      // The king in the d corner is matched with a pawn on the other wing, or with one on f8 or
      // further out that the advisors hold off. fCorner is the mirror image and must be kept in
      // step.
      const bool dCorner = (kingOn("d9") || kingOn("d8")) &&
                           (pawnAny({"g8", "h8", "i8", "i9", "h9"}) ||
                            (pawn("f8") && advisor("e8") && (advisor("f7") || advisor("f9"))) ||
                            (pawnAny({"g7", "h7", "i7"}) && advisor("e8") && advisor("f9")));
      const bool fCorner = (kingOn("f9") || kingOn("f8")) &&
                           (pawnAny({"c8", "b8", "a8", "a9", "b9"}) ||
                            (pawn("d8") && advisor("e8") && (advisor("d7") || advisor("d9"))) ||
                            (pawnAny({"c7", "b7", "a7"}) && advisor("e8") && advisor("d9")));
      if (pawnTaken || counterPawn || dCorner || fCorner) return drawn();
    }
    if (c1 == 1) {
      const bool cornerPair = ((kingOn("d9") && pawn("f8") && advisor("f9")) ||
                               (kingOn("f9") && pawn("d8") && advisor("d9"))) &&
                              (advisor("d7") || advisor("f7"));
      const bool crossedPair = (kingOn("e9") || kingOn("d8")) &&
                               ((pawn("d8") && advisor("d9") && advisor("f7")) ||
                                (pawn("f8") && advisor("f9") && advisor("d7")));
      // A horse on f9 has every way out blocked: the king on e9 shuts d8, the elephant on g9 shuts
      // h8, and its own pawn on f8 shuts both e7 and g7.
      const bool horseCornered =
          kingOn("e9") && bE == 2 && isEmpty<S>("e7") &&
          ((holds<S>("f9", S, ptype::Horse) && pawn("f8") && elephant("g9")) ||
           (holds<S>("d9", S, ptype::Horse) && pawn("d8") && elephant("c9")));
      if (cornerPair || crossedPair || horseCornered) return drawn();

      if (rH == 1 && isNextToKing<O>(h) && findPinner(horse) != 0 && defendersCover<S>(h)) return drawn();
      if (countPawnsAbove<S>(3) == 0 && bE > 0) {
        // A pinned-down horse beside a pawn on the same wing still plays on.
        const bool playsOn = (horseOn("d7") && pawnAny({"a7", "b7", "c7", "a8", "b8", "c8"})) ||
                             (horseOn("f7") && pawnAny({"i7", "h7", "g7", "i8", "h8", "g8"})) ||
                             (horseOn("d8") && pawnAny({"a8", "b8", "c8"})) ||
                             (horseOn("f8") && pawnAny({"i8", "h8", "g8"}));
        // Returning without a verdict also keeps the later steps, with their own draws, from
        // judging this position.
        if (playsOn) return;
        return drawn();
      }
    }
  }

  // Step 5: one pawn, not yet across.
  if (c1 == 0 && rP == 1 && countPawnsAbove<S>(0) != 0) {
    if (bE == 2 && elephant("e7")) return drawn();
    if (g > 0 && rankFor<S>(enemyKing) != 9) {
      auto clearTo = [king](const char* n) { return isFileClear(king, namedSquare<S>(n)) != 0; };
      if (bE == 1) {
        // A king on e8 could fall back to e9, so the win is worth more when S already attacks that
        // square.
        const std::int32_t e9Hit = attackedBy<S>(namedSquare<S>("e9")) != 0 ? 197500 : 197000;
        // From c6 the horse bears on d8 over c7 and on e7 over d6, if those legs are empty. With
        // the own king holding the e file, a king on d7 has no free step.
        if (elephant("c5") && holds<S>("c6", S, ptype::Horse)) {
          if ((kingOn("d9") || kingOn("d7")) && clearTo("e8")) return setWinFor<S>(result, 197500);
          if (kingOn("e8") && clearTo("f8")) return setWinFor<S>(result, e9Hit);
        }
        if (elephant("g5") && holds<S>("g6", S, ptype::Horse)) {
          if ((kingOn("f9") || kingOn("f7")) && clearTo("e8")) return setWinFor<S>(result, 197500);
          if (kingOn("e8") && clearTo("d8")) return setWinFor<S>(result, e9Hit);
        }
        if (elephant("e7") && attackedBy<S>(namedSquare<S>("e7")) != 0) {
          if (clearTo("e7")) return setWinFor<S>(result, 198000);
          // The own king may also come to the e file along its rank, say from d1 to e1. If it
          // already stands there, its own square is not free and the rule fails.
          const Square centreOfRank = squareFor<S>(kCentralFile, rankFor<S>(king));
          if (freeOf(centreOfRank, S) && isLineClear(centreOfRank, namedSquare<S>("e7")))
            return setWinFor<S>(result, 197500);
        }
      }
      // A horse on b8 bears on d9 and d7 over c8, and the own king holds e8, so a king on d8 has
      // nowhere to step. The g9, h8 and f8 pattern mirrors it.
      if (((elephant("c9") && holds<S>("b8", S, ptype::Horse) && kingOn("d8")) ||
           (elephant("g9") && holds<S>("h8", S, ptype::Horse) && kingOn("f8"))) &&
          clearTo("e8"))
        return setWinFor<S>(result, advisor("e8") ? 198000 : 197500);
    }
    if (noHeavy) {
      const int kingFile = fileOf(enemyKing);
      if (advisor("e8") && bE > 0 &&
          ((kingFile == 5 && isEmpty<S>("f7")) || kingOn("f7") || (kingFile == 3 && isEmpty<S>("d7")) ||
           kingOn("d7")))
        return drawn();
      if (bP > 0) {
        const PieceIndex p = firstPawnAbove<O>(0);
        const Square ps = p != 0 ? posPiece[p] : 0;
        // With a pawn in k1, the draw needs the first pawn to be outside the palace of S. Without
        // one, that pawn must be off the elephant squares of S too.
        if (k1 != 0) {
          if (!isPalaceOf<S>(ps)) return drawn();
        } else if (countPawnsAbove<O>(0) != 0 && !isPalaceOf<S>(ps) && !elephantSquares<S>()[ps]) {
          return drawn();
        }
      }
    }
  }

  // Step 6.
  if (findPinner(horse) != 0 &&
      (noHeavy || (isPalaceOf<O>(h) && c1 == 0) ||
       (holds<S>("e1", O, ptype::Pawn) && (king == namedSquare<S>("d0") || king == namedSquare<S>("f0")) &&
        countPawnsAbove<S>(3) == 0)))
    return drawn();
  // Without a pawn counted in c1, this needs a bare enemy king. With no enemy pawn left, the value
  // runs from 191000 with the own king off the centre file to 192500 with it unguarded on that
  // file.
  if (k1 == 0 && countPawnsAbove<O>(0) == 0 && (c1 != 0 || (rP > 0 && g == 0 && bP == 0)) && g <= 2)
    return setWinFor<S>(result, byKingShelter<S>(bP > 0 ? 190500 : 191000));
  if (c1 != 0) {
    if (bA == 1 && k1 <= 1) {
      // A horse one jump away counts as already there if S is to move, or if the enemy king is not
      // on e9.
      const bool mayJump = sideToMove == S || !kingOn("e9");
      auto horseGets = [&](const char* n) {
        const Square t = namedSquare<S>(n);
        return holds<S>(n, S, ptype::Horse) ||
               (mayJump && (horseCanReach(pieceOf<S>(piece::RedHorse1), t) ||
                            horseCanReach(pieceOf<S>(piece::RedHorse2), t)));
      };
      // A horse on c7 bears on d9 over c8, so the advisor there is struck by both the horse and
      // the pawn on d8.
      if ((pawn("d8") && advisor("d9") && horseGets("c7")) || (pawn("f8") && advisor("f9") && horseGets("g7")))
        return setWinFor<S>(result, 195000);
    }
    if (bA == 0 && k1 <= 1 && !holdsAny<S>({"e3", "e4"}, O, ptype::Pawn)) {
      const bool centrePawn = pawn("e8") && (kingOn("f9") || kingOn("d9"));
      return setWinFor<S>(result, winValue(400, centrePawn ? 8 : 9));
    }
  }
  // The last resort is a draw, given when S has no pawn, or just one against all four enemy
  // guards.
  if (noHeavy && k1 <= 1 && (rP == 0 || (bA == 2 && bE == 2 && rP == 1))) return drawn();
}

// The template body lives in this source file, so both colours are instantiated here for callers
// elsewhere to link against.
template void evalHorseVsDefenders<Red>(EndgameResult&);
template void evalHorseVsDefenders<Black>(EndgameResult&);

}  // namespace cc
