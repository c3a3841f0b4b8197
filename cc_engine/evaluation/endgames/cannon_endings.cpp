/*
 * Judges endings around a cannon by matching the board against ordered rules and writing the first
 * verdict that fits into an EndgameResult. Squares and ranks are read from S's view, so rank 9 is
 * the back rank of the opponent O and one set of rules serves both colours. Most rules return at
 * once, so specific patterns must stay ahead of the general ones below them. Four of the
 * evaluators start from EG_NO_VERDICT and leave it standing when no rule fits; the other two end
 * in a draw or a win on every path. In winValue a smaller second argument means a nearer win.
 */
#include "cc_engine/evaluation/endgames/cannon_endings.h"

#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/evaluation/endgames/rule_board.h"
#include "cc_engine/evaluation/pawn_counters.h"
#include "cc_engine/evaluation/pawn_finders.h"
#include "cc_engine/evaluation/pawn_side.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/pinner.h"

namespace cc {

using namespace endgame;

namespace {

// The own king on file d (f) with nothing between it and d8 (f8).
template <Side S>
bool kingBehind(Square king, const char* target) {
  // What stands on the target itself is not tested. Callers check the pawn where it matters, and
  // in evalPawnsVsCannon d8 may even hold the enemy cannon.
  const Square t = namedSquare<S>(target);
  return fileOf(king) == fileOf(t) && isFileClear(king, t);
}

// A pawn of S on one of the files [firstFile, lastFile] at rank 5 or beyond.
template <Side S>
bool wingPawn(int firstFile, int lastFile) {
  // Rank 5 is the first rank across the river from S's side; findPawn gives 0 when no pawn passes
  // the test.
  return findPawn<S>([&](Square p) {
           return fileOf(p) >= firstFile && fileOf(p) <= lastFile && rankFor<S>(p) >= 5;
         }) != 0;
}

// Red pawns on d8 and f8 each bring the win a step nearer.
template <Side S>
int pawnsBesideE8() {
  return holds<S>("d8", S, ptype::Pawn) + holds<S>("f8", S, ptype::Pawn);
}

}  // namespace

// S has the bare cannon here and O the cannon with pawns, so the win goes to O. The named squares
// still run from S's view: e7, e8, d7 and f7 lie in O's own camp. With O's king on the central
// file and all four squares empty, v falls from 23 to 20.
template <Side S>
void evalBareCannonVsCannonPawns(EndgameResult& result) {
  constexpr Side O = opponent(S);
  if (countPawnsAbove<O>(1) < 2) {
    setDrawFor<S>(result);
    return;
  }
  int v = 23;
  if (fileOf(kingSquareOf<O>()) == kCentralFile) --v;
  if (isEmpty<S>("e7")) --v;
  if (allEmpty<S>({"e8", "d7", "f7"})) --v;
  setWinFor<O>(result, winValue(400, v));
}

// S has the cannon and pawns. The first two rules settle draws and return; the EG_MATERIAL_HALF
// rule does not, so the last rule can still replace it with a draw.
template <Side S>
void evalCannonPawnsVsCannon(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  const int pawns = countOf<S>(ptype::Pawn);
  const int enemyAdvisors = countOf<O>(ptype::Advisor);
  const int enemyElephants = countOf<O>(ptype::Elephant);
  const Square enemyKing = kingSquareOf<O>();
  // Two advisors on d9 and f9 count as open because e8 is empty, while advisors on e8 and d9 do
  // not. Any piece on these squares counts, not just an advisor.
  const bool palaceOpen = isEmpty<S>("e8") || allEmpty<S>({"d9", "f9"});
  if (enemyElephants == 2 &&
      ((enemyAdvisors == 1 && pawns <= 1) ||
       (enemyAdvisors == 2 && pawns <= 2 && enemyKing == namedSquare<S>("e9") && palaceOpen))) {
    setDrawFor<O>(result);
    return;
  }
  if (enemyAdvisors == 2 && palaceOpen && pawns <= 1) {
    setDrawFor<O>(result);
    return;
  }
  const PieceIndex cannon = thePiece<O>(piece::RedCannon1);
  const Square c = posPiece[cannon];
  // O's cannon stands on the central file between its king and S's side, no nearer to S than rank
  // 3. A captured piece has square 0, hence the test before its file is read.
  const bool cannonUnderKing = c != 0 && fileOf(c) == kCentralFile && fileOf(enemyKing) == kCentralFile &&
                               rankFor<S>(c) < rankFor<S>(enemyKing) && rankFor<S>(c) >= 3;
  if ((pawns == 0 && enemyAdvisors == 0 && cannonUnderKing) || (pawns == 1 && enemyElephants > 0)) {
    result.score = 0;
    result.kind = EG_MATERIAL_HALF;
  }
  // Files count from a = 0, so 3 and 5 are the d and f files. This overwrites both score and kind
  // set just above, for instance with one pawn against an elephant.
  if (countOf<S>(ptype::Advisor) == 0 && (fileOf(enemyKing) == 3 || fileOf(enemyKing) == 5) &&
      countPawnsAbove<S>(2) == 0 && findPinner(cannon) == 0)
    setDrawFor<O>(result);
}

template <Side S>
void evalTwoCannonsVsBareCannon(EndgameResult& result) {
  constexpr Side O = opponent(S);
  const Square c1 = posPiece[pieceOf<S>(piece::RedCannon1)];
  const Square c2 = posPiece[pieceOf<S>(piece::RedCannon2)];
  const Square enemyKing = kingSquareOf<O>();
  if (countOf<S>(ptype::Advisor) == 0) {
    // The king in front of its own cannon on a file no attacking cannon holds.
    for (const char* file : {"d", "e", "f"}) {
      // Builds the three names of one file, such as d7, d8 and d9, each closed by a 0 so that
      // namedSquare can read it as a string. The index f matches fileOf: 'd' - 'a' is 3.
      const char k7[] = {file[0], '7', 0}, k8[] = {file[0], '8', 0}, c9[] = {file[0], '9', 0};
      const int f = file[0] - 'a';
      const bool ownCannonOnFile = (c1 != 0 && fileOf(c1) == f) || (c2 != 0 && fileOf(c2) == f);
      if ((enemyKing == namedSquare<S>(k7) || enemyKing == namedSquare<S>(k8)) && holds<S>(c9, O, ptype::Cannon) &&
          !ownCannonOnFile) {
        setDrawFor<O>(result);
        return;
      }
    }
  }
  const Square king = kingSquareOf<S>();
  // With the king on e2 and the cannons on e0 and d1, v goes from 12 to 10, then 8 for two low
  // cannons, then 7 because their ranks differ. An enemy cannon on its back rank with its king off
  // that rank adds one back.
  int v = 12;
  if (king == namedSquare<S>("e2")) v = 10;
  else if (king == namedSquare<S>("e1") && isEmpty<S>("e2")) v = 11;
  // The test for 0 keeps a captured cannon from passing as one on a low rank.
  auto low = [](Square c) { return c != 0 && rankFor<S>(c) <= 1 && fileOf(c) >= 3 && fileOf(c) <= 5; };
  v -= low(c1) + low(c2);
  if (low(c1) && low(c2) && rankOf(c1) != rankOf(c2)) --v;
  const Square enemyCannon = posPiece[thePiece<O>(piece::RedCannon1)];
  if (rankFor<S>(enemyKing) != 9 && enemyCannon != 0 && rankFor<S>(enemyCannon) == 9) ++v;
  setWinFor<S>(result, winValue(400, v));
}

template <Side S>
void evalPawnsVsCannon(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  const Square king = kingSquareOf<S>();
  auto pawn = [](const char* n) { return holds<S>(n, S, ptype::Pawn); };
  if (holds<S>("e9", O, ptype::King)) {
    // Pawns on d8 and f8 cover d9, f9 and e8, every square a king on e9 could step to. One pawn
    // may stand a file further out when O's cannon occupies e8 or the square that pawn leaves
    // open.
    const bool pattern = (pawn("d8") && pawn("f8")) ||
                         (pawn("c8") && pawn("f8") && holdsAny<S>({"d8", "e8"}, O, ptype::Cannon)) ||
                         (pawn("d8") && pawn("g8") && holdsAny<S>({"f8", "e8"}, O, ptype::Cannon));
    // S's own advisors on both d0 and f0 cancel the pattern; control then goes on to the next rule
    // instead of leaving.
    const bool cornerAdvisors = holds<S>("d0", S, ptype::Advisor) && holds<S>("f0", S, ptype::Advisor);
    if (pattern && !cornerAdvisors) {
      // The condition takes in both kingBehind calls: an open file from S's king to either d8 or
      // f8 gives 197500, otherwise 197000.
      setWinFor<S>(result, kingBehind<S>(king, "d8") || kingBehind<S>(king, "f8") ? 197500 : 197000);
    } else if ((pawn("f7") && pawn("g7") && pawn("d8") && kingBehind<S>(king, "d8")) ||
               (pawn("d7") && pawn("c7") && pawn("f8") && kingBehind<S>(king, "f8"))) {
      setWinFor<S>(result, 196500);
    }
    // Leaves even when nothing matched, since the rule below is only for a king on d9 or f9.
    return;
  }
  // A pawn on e8 covers both e9 and d8, the only steps of a king on d9; the f9 pawn covers e9 as
  // well. The second half is the mirror image.
  if ((holds<S>("d9", O, ptype::King) && pawn("e8") && pawn("f9")) ||
      (holds<S>("f9", O, ptype::King) && pawn("e8") && pawn("d9")))
    setWinFor<S>(result, 197000);
}

template <Side S>
void evalCannonVsPawns(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  const int rP = countOf<S>(ptype::Pawn), rA = countOf<S>(ptype::Advisor), rE = countOf<S>(ptype::Elephant);
  const int bP = countOf<O>(ptype::Pawn), bA = countOf<O>(ptype::Advisor), bE = countOf<O>(ptype::Elephant);
  const Square king = kingSquareOf<S>();
  const Square enemyKing = kingSquareOf<O>();
  const PieceIndex cannon = thePiece<S>(piece::RedCannon1);
  const Square c = posPiece[cannon];
  auto pawn = [](const char* n) { return holds<S>(n, S, ptype::Pawn); };
  auto advisor = [](const char* n) { return holds<S>(n, O, ptype::Advisor); };
  // O may have any number of pawns here, as long as countPawnsAbove finds none past 3.
  const bool fewEnemyPawns = bP == 0 || countPawnsAbove<O>(3) == 0;

  // The cannon on the central file aims at e9 over two screens.
  if (enemyKing == namedSquare<S>("e9") && c != 0 && fileOf(c) == kCentralFile &&
      piecesBetweenOnFile(c, enemyKing) == 2) {
    // With e8 and e7 both held, those two pieces are the two screens, so nothing else stands
    // between the cannon and the king.
    const bool centreElephant = holds<S>("e7", O, ptype::Elephant);
    if (advisor("e8") && advisor("d9") && centreElephant) {
      // The limit on O's pawns follows the rank of S's king: 1 with the king on its home rank, 3
      // with it on rank 2. The mirrored d8 rule uses the fixed limit in fewEnemyPawns.
      if (pawn("f8") && (bP == 0 || countPawnsAbove<O>(rankFor<S>(king) + 1) == 0)) {
        setWinFor<S>(result, 199500);
        return;
      }
      if (fileOf(king) == 5 && fewEnemyPawns && wingPawn<S>(5, 8)) {
        setWinFor<S>(result, 199000);
        return;
      }
    } else if (advisor("e8") && advisor("f9") && centreElephant) {
      if (pawn("d8") && fewEnemyPawns) {
        setWinFor<S>(result, 199500);
        return;
      }
      if (fileOf(king) == 3 && fewEnemyPawns && wingPawn<S>(0, 2)) {
        setWinFor<S>(result, 199000);
        return;
      }
    } else if (advisor("d9") && advisor("f9") && isEmpty<S>("e7") &&
               (allEmpty<S>({"g9", "g5", "i7"}) || allEmpty<S>({"c9", "a7", "c5"}))) {
      // v stays between 0 and 3. With an advisor on e1, no elephant on e2 and the king on d1 it is
      // 3 - 1 - 1 = 1.
      int v = holdsAny<S>({"d2", "f2", "e1"}, S, ptype::Advisor) ? 3 : 2;
      if (!holds<S>("e2", S, ptype::Elephant)) --v;
      if (rankFor<S>(king) != 0) --v;
      // f8 is tried before d8, so with pawns on both and the king on the d file the result is 396,
      // not 397.
      if (pawn("f8")) {
        setWinFor<S>(result, winValue(fileOf(king) == 5 ? 397 : 396, v));
        return;
      }
      if (pawn("d8")) {
        setWinFor<S>(result, winValue(fileOf(king) == 3 ? 397 : 396, v));
        return;
      }
    }
  }

  if (rP <= 1) {
    const bool noCrossedPawn = firstPawnAbove<S>(1) == 0;
    // The choice hangs on S's advisors. Without any, a missing crossed pawn is enough for the
    // draw, as is having no elephant against elephants without advisors. With one, O also needs
    // two elephants and an advisor.
    if (rA == 0 ? (rE == 0 && bE > 0 && bA == 0) || noCrossedPawn : bE == 2 && bA > 0 && noCrossedPawn) {
      setDrawFor<O>(result);
      return;
    }
  }

  // For the king, canSlideTo is a line test and not a move: it asks whether S's king looks up an
  // open central file as far as e7.
  if (rP >= 1 && rE > 0 && bE <= 1 && pawn("e8") &&
      (holdsAny<S>({"f9", "d9"}, O, ptype::King) || canSlideTo(pieceOf<S>(piece::RedKing), namedSquare<S>("e7"))) &&
      fewEnemyPawns) {
    setWinFor<S>(result, winValue(399, bE + bP));
    return;
  }

  if (bA == 1 && bE == 1 && bP == 0) {
    if (rA > 0 && firstPawnAbove<S>(0) != 0) {
      setWinFor<S>(result, 193500);
      return;
    }
    // The cannon test is run from S's king to O's king, so it asks for exactly one piece between
    // them. That piece is the advisor on d7 or f7, which cannot leave the file without exposing
    // its king.
    if (rE == 2 && pawn("e8") &&
        ((enemyKing == namedSquare<S>("d9") && advisor("d7")) ||
         (enemyKing == namedSquare<S>("f9") && advisor("f7"))) &&
        cannonCanCapture(king, pieceOf<O>(piece::RedKing))) {
      // An elephant on e2 gives 387 * 500 = 193500, otherwise 386 * 500 = 193000.
      setWinFor<S>(result, (386 + holds<S>("e2", S, ptype::Elephant)) * 500);
      return;
    }
  }

  if (bA == 0 && bP == 0) {
    PieceIndex p = 0;
    bool graded = false;
    if (rA > 0) {
      // Against a single elephant no pawn is looked up and p stays 0, which the king's bonus below
      // accepts.
      if (bE == 1) {
        graded = true;
      } else {
        p = firstPawnAbove<S>(1);
        graded = p != 0;
      }
    }
    if (graded) {
      // v may go below zero: with no enemy elephant, the king on e2, the found pawn off the
      // central file and the cannon on rank 0 or 1, it is -2.
      int v = bE;
      if (king == namedSquare<S>("e2") && (p == 0 || fileOf(posPiece[p]) != kCentralFile)) --v;
      if (c != 0 && rankFor<S>(c) <= 1) --v;
      setWinFor<S>(result, winValue(400, v));
      return;
    }
    if (bE <= 1 && countPawnsAbove<S>(2) > 0) {
      setWinFor<S>(result, winValue(399, bE));
      return;
    }
  } else if (bA == 0 && bP == 1 && bE == 0) {
    // The lone pawn pinned in front of the cannon falls.
    const PieceIndex enemyPawn = firstPawn<O>();
    // The test runs from the pawn's square to the cannon; a single screen between two squares is
    // the same from either end.
    if (cannonCanCapture(posPiece[enemyPawn], theHigherPiece<S>(piece::RedCannon1)) &&
        findPinner(enemyPawn) != 0) {
      setWinFor<S>(result, 199000);
      return;
    }
  }

  if (rP == 0) return;
  if (bE == 1 && bA == 0 && bP <= 1 && rE > 0) {
    // An elephant on a7 can only go to c5 or c9, and one on i7 to g5 or g9. One screen between the
    // cannon and such a square means an elephant landing there can be taken. The callers test c
    // against 0 first.
    auto screenedTo = [c](const char* n) { return piecesBetweenOnFile(c, namedSquare<S>(n)) == 1; };
    const bool elephantTied =
        (holds<S>("a7", O, ptype::Elephant) && c != 0 && fileOf(c) == 2 && (screenedTo("c5") || screenedTo("c9"))) ||
        (holds<S>("i7", O, ptype::Elephant) && c != 0 && fileOf(c) == 6 && (screenedTo("g5") || screenedTo("g9")));
    if (elephantTied && countPawnsAbove<O>(3) == 0 && countPawnsAbove<S>(1) > 0) {
      setWinFor<S>(result, winValue(398, bP));
      return;
    }
  } else if (bE == 0) {
    const PieceIndex enemyPawn = firstPawn<O>();
    // From S's view the enemy pawn has come down to rank 2 or lower, and pawns never move back.
    // The rule below allows one enemy pawn at most, so the first is the only one.
    const bool pawnDeep = enemyPawn == 0 || rankFor<S>(posPiece[enemyPawn]) <= 2;
    // Only a pinned cannon on the d or f file fails this test.
    const bool cannonFree = c == 0 || (fileOf(c) != 3 && fileOf(c) != 5) || findPinner(cannon) == 0;
    if (bP <= 1 && pawnDeep && (rA > 0 || countPawnsAbove<S>(1) > 0) && cannonFree) {
      setWinFor<S>(result, winValue(399, bA + bP));
      return;
    }
  }

  if (rE > 0 && bA == 0 && fewEnemyPawns && (rA > 0 || countPawnsAbove<S>(1) > 0))
    setWinFor<S>(result, winValue(399, bP));
}

template <Side S>
void evalCannonVsDefenders(EndgameResult& result) {
  constexpr Side O = opponent(S);
  result.kind = EG_NO_VERDICT;
  const int rP = countOf<S>(ptype::Pawn), rA = countOf<S>(ptype::Advisor), rE = countOf<S>(ptype::Elephant);
  const int bP = countOf<O>(ptype::Pawn), bA = countOf<O>(ptype::Advisor), bE = countOf<O>(ptype::Elephant);
  const int g = bA + bE;
  const Square king = kingSquareOf<S>();
  const Square enemyKing = kingSquareOf<O>();
  auto pawn = [](const char* n) { return holds<S>(n, S, ptype::Pawn); };
  auto pawnAny = [](std::initializer_list<const char*> n) { return holdsAny<S>(n, S, ptype::Pawn); };
  auto cannonOn = [](const char* n) { return holds<S>(n, S, ptype::Cannon); };
  auto advisor = [](const char* n) { return holds<S>(n, O, ptype::Advisor); };
  auto kingOn = [enemyKing](const char* n) { return enemyKing == namedSquare<S>(n); };
  // Leaves out pawns on O's back rank and pawns already past the king, since they cannot turn
  // back. Against a king on d7, a pawn on rank 8 does not count.
  const int near = countPawns<S>([enemyKing](Square p) {
    return rankFor<S>(p) <= 8 && rankFor<S>(p) <= rankFor<S>(enemyKing);
  });

  // These blockades must be tested before the winning table below. King e9, cannon e8, pawns d8
  // and f8, advisors d7 and f7 with two elephants is a draw here, but would match the first row
  // there as 384.
  if (bA == 2 && bE >= 1) {
    const bool noWingElephant = !holdsAny<S>({"g9", "c9"}, O, ptype::Elephant);
    const bool fSide =
        cannonOn("f8") && (kingOn("f9") || kingOn("e9")) && noWingElephant && pawn("g8") &&
        ((pawnAny({"d8", "c8", "b8", "a8", "d9"}) && advisor("f7") && advisor("d7")) ||
         (!pawn("d8") && advisor("f7") && advisor("e8")));
    const bool centre = cannonOn("e8") && kingOn("e9") && advisor("d7") && advisor("f7") && noWingElephant &&
                        ((pawn("d8") && pawnAny({"g8", "f8"})) || (pawn("f8") && pawn("c8")));
    const bool dSide =
        cannonOn("d8") && (kingOn("d9") || kingOn("e9")) && noWingElephant && pawn("c8") &&
        ((pawnAny({"f8", "g8", "h8", "i8", "f9"}) && advisor("d7") && advisor("f7")) ||
         (!pawn("f8") && advisor("d7") && advisor("e8")));
    if (fSide || centre || dSide) {
      setDrawFor<O>(result);
      return;
    }
  }

  if (g == 4) {
    // n stays 0 when no row fits, and the later rules then decide. With the cannon on e5, S's king
    // on f1, f7 empty and f2 occupied, n is 387.
    int n = 0;
    if (kingOn("e9") && pawn("f8") && pawn("d8")) {
      if (!holdsAny<S>({"e6", "e5", "e4"}, S, ptype::Cannon)) n = 384;
      else if (fileOf(king) == 5) n = isEmpty<S>("f7") ? (isEmpty<S>("f2") ? 388 : 387) : 385;
      else if (fileOf(king) == 3) n = isEmpty<S>("d7") ? (isEmpty<S>("d2") ? 388 : 387) : 385;
      else n = isEmpty<S>("f0") || isEmpty<S>("d0") ? 386 : 385;
    } else if (kingOn("f9") && pawn("d8") && pawn("g8")) {
      n = cannonOn("c8") ? 383 : 382;
    } else if (kingOn("d9") && pawn("c8") && pawn("f8")) {
      n = cannonOn("g8") ? 383 : 382;
    } else if (kingOn("f8") && pawn("d8") && pawn("g7")) {
      n = cannonOn("c8") ? 381 : 380;
    } else if (kingOn("d8") && pawn("f8") && pawn("c7")) {
      n = cannonOn("g8") ? 381 : 380;
    }
    if (n != 0) {
      setWinFor<S>(result, winValue(n, g));
      return;
    }
  }

  // The enemy king has climbed to the top rank of its palace, and S's king on an open central file
  // denies it e7, because the two kings may not face each other.
  if (near > 0 && rP >= 2 && (kingOn("d7") || kingOn("f7")) &&
      canSlideTo(pieceOf<S>(piece::RedKing), namedSquare<S>("e7")) &&
      (countPawnsAbove<S>(3) > 0 || (kingOn("d7") && pawnAny({"c7", "b7", "a7"})) ||
       (kingOn("f7") && pawnAny({"g7", "h7", "i7"})))) {
    setWinFor<S>(result, 199000);
    return;
  }

  if (countPawnsAbove<O>(2) == 0) {
    std::int32_t wingA = 0, centre = 0, wingI = 0;
    classifyPawns<S>(wingA, centre, wingI);
    const int groups = (wingA > 0) + (centre > 0) + (wingI > 0);
    const int c4 = countPawnsAbove<S>(4);
    const int besideE8 = pawnsBesideE8<S>();
    // Two near pawns are needed in each case; besides that, two separate groups, two classified
    // pawns with one past level 4, or two past level 4 will do.
    if (near >= 2 && (groups >= 2 || (wingA + centre + wingI >= 2 && c4 >= 1) || c4 >= 2)) {
      // With four guards, the king on e9 and pawns on both d8 and f8, the second argument is 4 +
      // 14 - 2 = 16; a king elsewhere makes it 17.
      setWinFor<S>(result, winValue(400, g + (kingOn("e9") ? 14 : 15) - besideE8));
      return;
    }
    if ((near >= 2 || (rP > 0 && rA > 0 && bA == 0)) && countPawnsAbove<S>(3) > 0 && rA > 0) {
      setWinFor<S>(result, winValue(395, g + (kingOn("e9") ? 19 : 20) - besideE8));
      return;
    }
  }

  // The two colours differ on purpose: one enemy advisor against a side with none fails for red
  // but passes for black. Merging the branches would change verdicts.
  bool guardsOutnumbered;
  if constexpr (S == Red) {
    guardsOutnumbered = (bA == 0 || (bA == 1 && rA > 0)) && (bE == 0 || (bE == 1 && rE > 0));
  } else {
    // The black-named twin only caps the defender's guards at one of each.
    guardsOutnumbered = bA <= 1 && bE <= 1;
  }
  if (bP <= 1 && guardsOutnumbered && countPawnsAbove<S>(1) >= 1 && countPawnsAbove<O>(3) == 0) {
    setWinFor<S>(result, winValue(396, bP + bE + bA));
    return;
  }

  // Reached only when no win was found. With no own advisor, one crossed pawn and two enemy
  // advisors, 1 < 2 makes the ending drawish, a softer verdict than setDrawFor.
  if (countOf<S>(ptype::Cannon) == 1) {
    const int crossed = countPawnsAbove<S>(1);
    bool stuck = rankFor<S>(enemyKing) != 7 && crossed == 0;
    if constexpr (S == Black) stuck = stuck && rA > 0;  // the black-named twin also wants its own advisor
    if ((rA == 0 && crossed < bA) || stuck) setDrawishResultSixth(result);
  }
}

// The header only declares these templates while its inline wrappers call them for both colours,
// so each pair must be instantiated here or the program will not link.
template void evalBareCannonVsCannonPawns<Red>(EndgameResult&);
template void evalBareCannonVsCannonPawns<Black>(EndgameResult&);
template void evalCannonPawnsVsCannon<Red>(EndgameResult&);
template void evalCannonPawnsVsCannon<Black>(EndgameResult&);
template void evalTwoCannonsVsBareCannon<Red>(EndgameResult&);
template void evalTwoCannonsVsBareCannon<Black>(EndgameResult&);
template void evalPawnsVsCannon<Red>(EndgameResult&);
template void evalPawnsVsCannon<Black>(EndgameResult&);
template void evalCannonVsPawns<Red>(EndgameResult&);
template void evalCannonVsPawns<Black>(EndgameResult&);
template void evalCannonVsDefenders<Red>(EndgameResult&);
template void evalCannonVsDefenders<Black>(EndgameResult&);

}  // namespace cc
