/*
 * Judges endings where S has pieces and the opponent has guards and perhaps a pawn. The entry
 * point takes one snapshot of both sides and passes it down a chain of rules: lone horse, lone
 * cannon, pair of minor pieces, number of guards, then follow-ups. A rule that returns true has
 * written the shared result and ends the chain; false passes the position on. Later rules lean on
 * what earlier ones have settled, so their order matters. If no rule applies, half of the material
 * edge is kept.
 */
#include "cc_engine/evaluation/endgames/material_vs_defenders.h"

#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/evaluation/endgames/cannon_endings.h"
#include "cc_engine/evaluation/endgames/chariot_terms.h"
#include "cc_engine/evaluation/endgames/defender_cover.h"
#include "cc_engine/evaluation/endgames/horse_vs_defenders.h"
#include "cc_engine/evaluation/endgames/rule_board.h"
#include "cc_engine/evaluation/fortress_tests.h"
#include "cc_engine/evaluation/king_flight_squares.h"
#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/evaluation/material_counts.h"
#include "cc_engine/evaluation/pawn_counters.h"
#include "cc_engine/evaluation/pawn_finders.h"
#include "cc_engine/evaluation/pawn_side.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/king_neighbours.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/pinner.h"

namespace cc {

using namespace endgame;

namespace {

// What every rule against the defenders reads: the attacker S's material,
// the defender's, and the kings and "the" horse of S.
template <Side S>
struct Sides {
  // Members are initialised in the order they are declared, so g must stay below b and h below
  // horse.
  SideMaterial r = materialOf<S>();
  SideMaterial b = materialOf<opponent(S)>();
  int g = b.guards();
  // The count can be negative when pawns are blocked, so the tests "> 0", "!= 0" and "<= 1" used
  // below are not interchangeable.
  int c1 = countPawnsAbove<S>(1);
  Square king = kingSquareOf<S>();
  Square enemyKing = kingSquareOf<opponent(S)>();
  PieceIndex horse = thePiece<S>(piece::RedHorse1);
  Square h = posPiece[horse];

  // Squares are named from S's side of the board: e9 is the back rank of the enemy palace for
  // either colour.
  bool enemyKingOn(const char* n) const { return enemyKing == namedSquare<S>(n); }
  bool kingOn(const char* n) const { return king == namedSquare<S>(n); }
  bool kingOnCentralFile() const { return fileOf(king) == kCentralFile; }
};

bool decided(const EndgameResult& r) { return r.kind != EG_NO_VERDICT; }

// Returns true so that a rule can write its verdict and leave in one statement. The template
// argument names the winner, which is the defender in some lone-horse rules.
template <Side S>
bool win(EndgameResult& r, std::int32_t value) {
  setWinFor<S>(r, value);
  return true;
}
// The draw is recorded for the defender, the side that gains by it, although the template argument
// is S.
template <Side S>
bool heldBy(EndgameResult& r) {
  setDrawFor<opponent(S)>(r);
  return true;
}

template <Side S>
bool ownPawn(const char* n) {
  return holds<S>(n, S, ptype::Pawn);
}
template <Side S>
bool ownPawnAny(std::initializer_list<const char*> n) {
  return holdsAny<S>(n, S, ptype::Pawn);
}
// The square is still named from S's side while the man looked for is the opponent's, so e2 here
// means a pawn deep in S's own palace.
template <Side S>
bool enemyPawn(const char* n) {
  return holds<S>(n, opponent(S), ptype::Pawn);
}
template <Side S>
bool enemyAdvisor(const char* n) {
  return holds<S>(n, opponent(S), ptype::Advisor);
}
template <Side S>
bool ownAdvisor(const char* n) {
  return holds<S>(n, S, ptype::Advisor);
}

// A cannon of S on the central file between the own palace and e6.
template <Side S>
bool cannonOnCentreUpToE6() {
  return holdsAny<S>({"e6", "e5", "e4", "e3"}, S, ptype::Cannon);
}

// The defender's lone pawn, home in S's palace beside an advisor of S, ties
// that advisor down: the palace draws. Asked whenever one cannon and an
// advisor meet a defender who still has its pawn.
template <Side S>
bool pawnTiesAdvisor(const Sides<S>& d) {
  constexpr Side O = opponent(S);
  // On e2 the pawn ties a single advisor wherever that advisor and the king stand.
  if (d.r.advisors == 1 && enemyPawn<S>("e2")) return true;
  // Beside the centre, king, pawn and advisor must all fit: king e1 and pawn d2 need the advisor
  // on d0, and on the other wing f2 goes with f0. The number of advisors does not matter here.
  return d.kingOn("e1") && ((holds<S>("d2", O, ptype::Pawn) && ownAdvisor<S>("d0")) ||
                            (holds<S>("f2", O, ptype::Pawn) && ownAdvisor<S>("f0")));
}

// The further the defender's pawn has come, the smaller the win: base, one
// more past rank 1 of its count, two more past rank 2.
template <Side S>
int pawnGrade(int base) {
  // The farther rank is tested first because a pawn past rank 2 is also past rank 1. With base 6
  // the grades are 6, 7 and 8, and a larger grade means a smaller win. Callers exclude a pawn past
  // rank 3 beforehand.
  constexpr Side O = opponent(S);
  if (firstPawnAbove<O>(2) != 0) return base + 2;
  if (firstPawnAbove<O>(1) != 0) return base + 1;
  return base;
}

// ---- a lone horse ----------------------------------------------------------

template <Side S>
bool loneHorse(EndgameResult& result, const Sides<S>& d) {
  constexpr Side O = opponent(S);
  // Both advisors, or both elephants with an advisor, hold against a lone horse, with or without a
  // pawn.
  if ((d.b.elephants == 2 && d.b.advisors >= 1) || d.b.advisors == 2) return heldBy<S>(result);
  // Without a pawn the defender has no counterplay to examine here; the rules by guards decide,
  // and they give the horse a win over a bare king.
  if (d.b.pawns == 0) return false;
  const int k1 = countPawnsAbove<O>(1);
  bool pawnCounts;
  if constexpr (S == Black) pawnCounts = k1 != 0;  // black's twin lets a blocked (negative) count through
  else pawnCounts = k1 == 1;
  // From here on the defender's pawn must count, and must not stand on e2 facing an advisor of S.
  if (!pawnCounts || (d.r.advisors > 0 && enemyPawn<S>("e2"))) return false;

  // A horse stuck in front of the enemy king with the own king behind it on
  // the same file: bare, the king is mated by the pawn; guarded, it holds.
  const bool bare = d.r.advisors == 0 && d.r.elephants == 0;
  // Shared outcome of the three stuck-horse patterns. Both results favour the defender O, and bare
  // means that S has neither advisors nor elephants.
  auto stuck = [&result, bare] {
    if (bare) setWinFor<O>(result, 193000);
    else setDrawFor<O>(result);
    return true;
  };
  const bool guarded = d.g >= 1;
  if (guarded && (d.enemyKingOn("f8") || d.enemyKingOn("f9")) && d.h == namedSquare<S>("f7") && kingUnderFile<S>('f'))
    return stuck();
  if (guarded && (d.enemyKingOn("d8") || d.enemyKingOn("d9")) && d.h == namedSquare<S>("d7") && kingUnderFile<S>('d'))
    return stuck();
  // The cannon test is borrowed to ask whether exactly one piece stands between the kings. With
  // the horse on e7 that piece is the horse, which cannot leave without exposing the kings to each
  // other. Unlike the wing patterns, this one needs no guard.
  if (d.h == namedSquare<S>("e7") && (d.enemyKingOn("e8") || (d.enemyKingOn("e9") && isEmpty<S>("e8"))) &&
      cannonCanCapture(d.king, pieceOf<O>(piece::RedKing)))
    return stuck();
  // A pinned horse beside the enemy king, with no guards at home and a pawn past rank 2, loses for
  // S: the win goes to O.
  if (guarded && bare && isNextToKing<O>(d.h) && findPinner(d.horse) != 0 && countPawnsAbove<O>(2) != 0)
    return win<O>(result, 191500);
  return false;
}

// ---- a lone cannon ---------------------------------------------------------

// The cannon aims up the central file at a king held on e9 by its own advisor
// and elephant, the own king covers file d (reflected: f): the win by where
// the pawn stands, or 0.
template <Side S>
std::int32_t centreCannonPawnWin(const Sides<S>& d, bool reflect) {
  constexpr Side O = opponent(S);
  // Reflection swaps the wings, so one table serves both: c5 in a list means g5 when reflect is
  // set. The first matching list returns, so the order of the tests decides when several pawns
  // qualify.
  auto pawnOn = [reflect](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (boardPiece[namedSquare<S>(n, reflect)] == ptype::Pawn + kindBase(S)) return true;
    return false;
  };
  auto elephantOn = [reflect](std::initializer_list<const char*> names) {
    for (const char* n : names)
      if (boardPiece[namedSquare<S>(n, reflect)] == ptype::Elephant + kindBase(O)) return true;
    return false;
  };
  // The caller has already found an elephant on e7, so this looks for the second one on the wing
  // away from S's king.
  const bool farElephant = elephantOn({"g9", "i7", "g5"});
  // A pawn on the back rank is worth this much if the e7 elephant is alone or its partner stands
  // on the far wing.
  if ((d.b.elephants == 1 || farElephant) && pawnOn({"a9", "b9", "c9"})) return 199000;
  if (pawnOn({"a3", "a4", "a5", "b5", "c5"})) return 195000;
  if (pawnOn({"a6", "b6", "c6"})) return 195500;
  if (pawnOn({"a7", "b7", "c7"})) return 196000;
  if (pawnOn({"a8", "b8", "c8"})) return 196500;
  if (pawnOn({"d8"})) return 197000;
  // Pawns on the far wing are graded only when the second elephant stands there too and a pawn of
  // S has passed rank 2.
  if (countPawnsAbove<S>(2) != 0 && farElephant) {
    if (pawnOn({"h7", "i6"})) return 199000;
    if (pawnOn({"g7", "h6", "i5"})) return 198500;
    if (pawnOn({"h5", "g6", "f7", "g5", "f6", "f5"})) return 198000;
  }
  return 0;
}

template <Side S>
bool loneCannon(EndgameResult& result, const Sides<S>& d) {
  constexpr Side O = opponent(S);
  if (d.r.pawns > 0 && d.b.pawns == 0) {
    // A single pawn on the same wing as the corner advisor cannot break both elephants and both
    // advisors: with advisors on e8 and f9, a pawn on g8 draws.
    if (d.r.pawns == 1 && d.b.elephants == 2 && enemyAdvisor<S>("e8") &&
        ((enemyAdvisor<S>("f9") && ownPawnAny<S>({"f8", "g8", "h8", "i8", "g9", "h9", "i9"})) ||
         (enemyAdvisor<S>("d9") && ownPawnAny<S>({"d8", "c8", "b8", "a8", "a9", "b9", "c9"}))))
      return heldBy<S>(result);
    const Square c = posPiece[thePiece<S>(piece::RedCannon1)];
    // The square is tested for zero first, since zero means that the cannon is off the board.
    const bool cannonAims =
        c != 0 && fileOf(c) == kCentralFile && onRanks<S>(c, 2, 6) && isFileClear(c, namedSquare<S>("e7"));
    if (d.enemyKingOn("e9") && enemyAdvisor<S>("e8") && holds<S>("e7", O, ptype::Elephant) && cannonAims) {
      for (bool reflect : {false, true}) {
        // The pattern needs S's king on one side file and the enemy advisor in the opposite
        // corner: d with f9, or f with d9. A zero from the pawn table leaves the position to later
        // rules.
        if (!kingUnderFile<S>(reflect ? 'f' : 'd') || !holds<O>(namedSquare<S>("f9", reflect), kind::RedAdvisor))
          continue;
        if (const std::int32_t v = centreCannonPawnWin<S>(d, reflect)) return win<S>(result, v);
      }
    }
  }
  if (d.r.pawns == 0) {
    const bool cornerAdvisor = enemyAdvisor<S>("d9") || enemyAdvisor<S>("f9");
    // Without an advisor of its own as a screen, S can hope only against two advisors, one of them
    // in a corner, and at most one elephant.
    if (d.r.advisors == 0 && (d.g == 4 || d.b.advisors <= 1 || !cornerAdvisor)) return heldBy<S>(result);
    if (d.b.elephants == 2) return heldBy<S>(result);
    // Both elephants were dealt with just above, so three guards here means two advisors and one
    // elephant.
    if (d.g == 3 && enemyAdvisor<S>("e8")) return heldBy<S>(result);
    if (d.r.advisors > 0 && d.b.advisors > 0 && d.b.elephants == 0 && firstPawnAbove<O>(3) == 0) {
      // A lone advisor of S beside the defender's pawn in S's own palace is
      // tied to it, unless S's king can take the pawn at once.
      const bool lowAdvisor = ownAdvisor<S>("d0") || ownAdvisor<S>("f0");
      const bool toMove = sideToMove == S;
      const bool kingTakesD = toMove && (d.kingOn("f2") || d.kingOn("f1"));
      const bool kingTakesF = toMove && (d.kingOn("d2") || d.kingOn("d1"));
      const bool tied = d.r.advisors == 1 && d.r.elephants == 0 && d.b.pawns > 0 && lowAdvisor &&
                        ((enemyPawn<S>("d2") && !kingTakesD) || (enemyPawn<S>("f2") && !kingTakesF) ||
                         enemyPawn<S>("e2"));
      if (tied) return heldBy<S>(result);
      return win<S>(result, winValue(388, d.b.pawns + d.b.advisors));
    }
    // Against fewer than two guards nothing is written, and the rules by guards judge the cannon
    // instead.
    if (d.g >= 2) {
      setDrawishResultSixth(result);
      return true;
    }
  }
  // With exactly one pawn the pawn rules have their say, but their silence is not a verdict and
  // the chain goes on.
  if (d.r.pawns == 1) {
    evalCannonVsPawns<S>(result);
    return decided(result);
  }
  return false;
}

// ---- two minor pieces without a chariot ------------------------------------

template <Side S>
bool minorPair(EndgameResult& result, const Sides<S>& d) {
  constexpr Side O = opponent(S);
  // Each guard still standing lowers the value of the win: a horse and cannon score winValue(390,
  // 0) against a bare king and winValue(390, 3) against three guards.
  const int lost = d.b.advisors + d.b.elephants;
  // A horse next to the enemy king is left out, so that case falls through to the rules by guards.
  if (d.r.horses >= 1 && d.r.cannons >= 1 && !isNextToKing<O>(d.h))
    return win<S>(result, winValue(d.b.pawns > 0 ? 389 : 390, lost));
  // Two cannons need a pawn that counts, while two horses below win without one.
  if (d.r.cannons == 2 && d.c1 > 0) return win<S>(result, winValue(d.b.pawns > 0 ? 385 : 386, lost));
  if (d.r.horses == 2) return win<S>(result, winValue(381, lost));
  return false;
}

// ---- by the defender's guards ----------------------------------------------

template <Side S>
bool noGuards(EndgameResult& result, const Sides<S>& d) {
  constexpr Side O = opponent(S);
  const SideMaterial& r = d.r;
  // A smaller second argument is a better win, so S's king on the central file is worth one step.
  if (r.horses >= 1 && d.b.pawns == 0) return win<S>(result, winValue(400, d.kingOnCentralFile() ? 3 : 4));
  if ((r.cannons >= 1 && r.horses == 2) || (r.horses >= 1 && r.cannons == 2) ||
      (r.horses >= 1 && !isNextToKing<O>(d.h)))
    return win<S>(result, 196500);
  if (r.cannons == 2) {
    const Square c10 = posPiece[pieceOf<S>(piece::RedCannon1)], c11 = posPiece[pieceOf<S>(piece::RedCannon2)];
    // Starts at 3 and drops by one for each cannon on S's two back ranks and for a king on e2
    // without exactly one piece between the kings. Cannons on ranks 0 and 1 with such a king give
    // 0, the best value; cannons sharing a rank stay at 3.
    int v = 3;
    if (!shareRank(c10, c11)) {
      if (onRanks<S>(c10, 0, 1)) v = 2;
      if (onRanks<S>(c11, 0, 1)) --v;
      if (d.kingOn("e2") && cannonCanCapture(d.enemyKing, pieceOf<S>(piece::RedKing)) == 0) --v;
    }
    return win<S>(result, winValue(395, d.b.pawns + v));
  }
  if (r.cannons == 1 && r.advisors >= 1) {
    if (d.b.pawns == 0) {
      if constexpr (S == Black) return win<S>(result, 197500);  // black's twin values this lower
      else return win<S>(result, 199500);
    }
    // The tie must be tested before the graded win, which would otherwise claim these positions.
    if (pawnTiesAdvisor<S>(d)) return heldBy<S>(result);
    // A pawn past rank 3 gets no graded win and moves on to the rules below.
    if (firstPawnAbove<O>(3) == 0) return win<S>(result, winValue(400, pawnGrade<S>(6)));
  }
  if (r.chariots >= 1) return win<S>(result, d.b.pawns > 0 ? 198500 : 199000);
  return false;
}

template <Side S>
bool oneGuard(EndgameResult& result, const Sides<S>& d) {
  constexpr Side O = opponent(S);
  const SideMaterial& r = d.r;
  const bool pawn = d.b.pawns > 0;
  if (r.chariots >= 1) return win<S>(result, pawn ? 198000 : 198500);
  // One guard and no elephants means that the guard is an advisor, which is what the pawn rules
  // called here assume. If they stay silent, the rules below still apply.
  if (r.elephants >= 1 && d.b.elephants == 0) {
    evalVsSingleDefender<S>(result);
    if (decided(result)) return true;
  }
  if (d.b.advisors == 1) {
    if (!pawn && r.cannons == 1 && r.advisors >= 1) return win<S>(result, 196500);
    if (r.horses >= 1 && !pawn) {
      // This rule reads the second horse first.
      const PieceIndex horse = theHigherPiece<S>(piece::RedHorse1);
      // The horse wins unless it is pinned inside the enemy palace.
      if (!(isPalaceOf<O>(posPiece[horse]) && findPinner(horse) != 0))
        return win<S>(result, winValue(400, d.kingOnCentralFile() ? 4 : 5));
    }
    if (r.cannons == 2 || (r.cannons == 1 && r.advisors >= 1)) {
      // One cannon with an advisor has already returned above when there is no pawn, so this value
      // is for two cannons.
      if (!pawn) return win<S>(result, 196000);
      if (firstPawnAbove<O>(3) == 0) return win<S>(result, winValue(400, pawnGrade<S>(9)));
    }
  }
  const bool elephantGuard = d.b.elephants == 1;
  if (elephantGuard && (r.cannons == 2 || (r.cannons == 1 && r.advisors >= 1 && firstPawnAbove<S>(2) != 0))) {
    if (!pawn) {
      const Square c10 = posPiece[pieceOf<S>(piece::RedCannon1)], c11 = posPiece[pieceOf<S>(piece::RedCannon2)];
      // Each favourable feature adds 50, from 195500 up to 195700. King on e2 with no cannon on e3
      // to e6, and cannons on ranks 0 and 1, collects all four.
      int v = 0;
      if (d.kingOn("e2") && !cannonOnCentreUpToE6<S>()) ++v;
      if (onRanks<S>(c10, 0, 1)) ++v;
      if (onRanks<S>(c11, 0, 1)) ++v;
      // One of the cannons may be gone here, because a single cannon with an advisor and an
      // advanced pawn also reaches this rule.
      if (c10 != 0 && c11 != 0 && !shareRank(c10, c11)) ++v;
      return win<S>(result, 195500 + 50 * v);
    }
    if (firstPawnAbove<O>(3) == 0) return win<S>(result, winValue(400, pawnGrade<S>(10)));
  }
  // Without a chariot, minorPair has already taken a horse and cannon unless the horse stands next
  // to the enemy king, so that is the case left for this line.
  if (r.horses >= 1 && r.cannons >= 1) return win<S>(result, pawn ? 196000 : 196500);
  if (elephantGuard && r.cannons == 1 && r.advisors >= 1) {
    if (pawn) {
      if (pawnTiesAdvisor<S>(d)) return heldBy<S>(result);
      if (firstPawnAbove<O>(3) == 0) return win<S>(result, winValue(400, pawnGrade<S>(7)));
      return false;
    }
    if (d.kingOn("e2") && isLineClear(d.king, namedSquare<S>("e6"))) return win<S>(result, 197000);
    // Smaller is better: 7 for an enemy king off the central file facing S's king on e2 with no
    // cannon before it, 8 for a cannon on e0 behind an advisor on e1, 9 for the rest.
    int v;
    if (fileOf(d.enemyKing) != kCentralFile && d.kingOn("e2") && !cannonOnCentreUpToE6<S>()) v = 7;
    else if (ownAdvisor<S>("e1") && holds<S>("e0", S, ptype::Cannon)) v = 8;
    else v = 9;
    return win<S>(result, winValue(400, v));
  }
  return false;
}

template <Side S>
bool twoGuards(EndgameResult& result, const Sides<S>& d) {
  const SideMaterial& r = d.r;
  const bool pawn = d.b.pawns > 0;
  if (r.chariots >= 1) return win<S>(result, pawn ? 197500 : 198000);
  // A lone cannon without pawns was settled in loneCannon, so this meets a cannon that has pawns,
  // or a horse next to the enemy king.
  if (d.b.advisors == 2 && r.cannons == 1 && r.advisors >= 1 && !pawn) return win<S>(result, 192500);
  // No advisors among two guards leaves both elephants, and they do not help a king in its back
  // corner against a cannon with an advisor on e1.
  if (d.b.advisors == 0 && r.cannons >= 1 && r.advisors >= 1 && (d.enemyKingOn("d9") || d.enemyKingOn("f9")) &&
      ownAdvisor<S>("e1"))
    return win<S>(result, 199000);
  if (r.horses >= 1 && r.cannons >= 1) return win<S>(result, pawn ? 195500 : 196000);
  return false;
}

template <Side S>
bool threeGuards(EndgameResult& result, const Sides<S>& d) {
  const SideMaterial& r = d.r;
  const bool pawn = d.b.pawns > 0;
  if (r.chariots >= 1) return win<S>(result, pawn ? 197000 : 197500);
  if (r.horses >= 1 && r.cannons >= 1) return win<S>(result, pawn ? 195000 : 195500);
  if (r.cannons == 2 && d.c1 > 0) return win<S>(result, pawn ? 193500 : 194000);
  // Chariots have returned above, so this is cannons without pawns or advisors of their own,
  // against a king that still has squares to go to.
  if (r.horses == 0 && r.pawns == 0 && r.advisors == 0 && kingHasFlightSquares<opponent(S)>()) {
    setDrawishResult(result, 2);
    return true;
  }
  return false;
}

// A lone chariot against the full palace: the crossing square on the king's
// rank wins when no defender covers it.
template <Side S>
bool chariotBreaksIn(const Sides<S>& d) {
  constexpr Side O = opponent(S);
  // The advisors must stand on the diagonal from e8 to d7 or f7.
  if (!enemyAdvisor<S>("e8") || !(enemyAdvisor<S>("d7") || enemyAdvisor<S>("f7"))) return false;
  // Again the cannon test asks for exactly one piece between the kings; while it stands there
  // alone, that piece cannot step off the file.
  if (!cannonCanCapture(d.enemyKing, pieceOf<S>(piece::RedKing))) return false;
  for (PieceIndex chariot : {pieceOf<S>(piece::RedChariot1), pieceOf<S>(piece::RedChariot2)}) {
    // Zero means that no crossing square was found, so it is reset for each chariot.
    Square cross = 0;
    findChariotCrossSquare(pieceOf<O>(piece::RedKing), chariot, cross);
    if (cross != 0 && !defendersCover<S>(cross)) return true;
  }
  return false;
}

template <Side S>
bool fourGuards(EndgameResult& result, const Sides<S>& d) {
  constexpr Side O = opponent(S);
  const SideMaterial& r = d.r;
  // What is left is cannons with no screen from pawns or advisors; either a mobile king or an
  // intact palace is enough to hold them.
  if (r.chariots == 0 && r.horses == 0 && r.pawns == 0 && r.advisors == 0 &&
      (kingHasFlightSquares<O>() || isFortressIntact<O>()))
    return heldBy<S>(result);
  if (r.chariots == 2 || (r.chariots == 1 && (r.horses >= 1 || r.cannons >= 1))) return win<S>(result, 195000);
  // A lone chariot is tried from best to worst: a pawn that counts, a break-in, any other pawn,
  // and then a draw if the palace holds. Otherwise no winner is named and the material edge is
  // cut.
  if (r.chariots == 1 && r.majors == 1) {
    if (d.c1 != 0) return win<S>(result, 194500);
    if (chariotBreaksIn<S>(d)) return win<S>(result, 192000);
    if (r.pawns > 0) return win<S>(result, 191000);
    if (isFortressHolding<O>()) return heldBy<S>(result);
    result = {0, EG_MATERIAL_CUT};
    return true;
  }
  return false;
}

template <Side S>
bool byGuards(EndgameResult& result, const Sides<S>& d) {
  switch (d.g) {
    case 0: return noGuards<S>(result, d);
    case 1: return oneGuard<S>(result, d);
    case 2: return twoGuards<S>(result, d);
    case 3: return threeGuards<S>(result, d);
    default: return fourGuards<S>(result, d);
  }
}

// ---- follow-ups ------------------------------------------------------------

template <Side S>
bool cannonFollowUps(EndgameResult& result, const Sides<S>& d) {
  constexpr Side O = opponent(S);
  const SideMaterial& r = d.r;
  if (r.cannons >= 1 && d.c1 != 0 && r.pawns >= 2) {
    evalCannonVsDefenders<S>(result);
    if (decided(result)) return true;
  }
  // The remaining rules are about one cannon without advisors of its own against both advisors and
  // a pawn.
  if (r.cannons != 1 || r.advisors != 0 || d.b.advisors != 2 || d.b.pawns == 0) return false;
  if (r.elephants > 0) {
    // Elephants alone do not save the win: with at most one pawn of S, a single counting enemy
    // pawn past rank 3 draws.
    if (r.pawns <= 1 && countPawnsAbove<O>(1) == 1 && firstPawnAbove<O>(3) != 0) return heldBy<S>(result);
    return false;
  }
  const int k = countPawnsAbove<O>(2);
  const bool e6 = ownPawn<S>("e6");
  const bool kingSeesE6 = isLineClear(d.king, namedSquare<S>("e6")) != 0;
  const bool cornered = (d.enemyKingOn("d7") && ownPawn<S>("c8")) || (d.enemyKingOn("f7") && ownPawn<S>("g8"));
  if (k <= 1 && cornered && (e6 || (kingSeesE6 && firstPawnAbove<S>(3) != 0))) {
    // Ends between 1 and 3, smaller being better. A pawn on e6, no counting enemy pawn past rank 2
    // and a clear line from the king to e6 give 3 - 1 - 1 = 1. Without the e6 pawn the line is
    // required, so 4 drops to 3 at once.
    int v = e6 ? 3 : 4;
    if (k == 0) --v;
    if (kingSeesE6) --v;
    return win<S>(result, winValue(400, v));
  }
  if (d.c1 <= 1 && k != 0) return heldBy<S>(result);
  return false;
}

template <Side S>
bool horseFollowUps(EndgameResult& result, const Sides<S>& d) {
  constexpr Side O = opponent(S);
  const SideMaterial& r = d.r;
  if (r.horses == 0) return false;
  const int k = countPawnsAbove<O>(1);
  // The horse rules run when a pawn of S counts, or when S has some pawn and the defender has none
  // that counts.
  if (d.c1 != 0 || (r.pawns > 0 && k == 0)) evalHorseVsDefenders<S>(result);
  // Whatever the horse rules found: a lone horse and at most one pawn
  // against both advisors and a counting pawn is only a material edge.
  if (r.majors == 1 && r.horses == 1 && r.pawns <= 1 && d.b.advisors == 2 && k == 1) {
    result = {0, EG_MATERIAL_CUT};
    return true;
  }
  // Reads the result even if the horse rules were not run, so its kind must be EG_NO_VERDICT on
  // entry.
  if (decided(result)) return true;
  if (enemyPawn<S>("e2") && r.advisors == 2 && fileOf(d.king) != fileOf(d.enemyKing))
    return win<S>(result, 196500);
  return false;
}

}  // namespace

template <Side S>
void evalVsDefenders(EndgameResult& result) {
  result.kind = EG_NO_VERDICT;
  const Sides<S> d;
  const SideMaterial& r = d.r;
  const bool loneHorseCase = r.horses == 1 && r.pawns == 0 && r.cannons == 0 && r.chariots == 0;
  // Unlike the lone horse, the lone cannon may have pawns; loneCannon sorts those cases itself.
  const bool loneCannonCase = r.cannons == 1 && r.horses == 0 && r.chariots == 0;
  if (loneHorseCase && loneHorse<S>(result, d)) return;
  if (loneCannonCase && loneCannon<S>(result, d)) return;
  if (r.chariots == 0 && minorPair<S>(result, d)) return;
  if (byGuards<S>(result, d)) return;
  // The follow-ups test the kind to see whether a helper has decided, so nothing left from earlier
  // rules may remain in it.
  result.kind = EG_NO_VERDICT;
  if (cannonFollowUps<S>(result, d)) return;
  if (horseFollowUps<S>(result, d)) return;
  // Without a chariot, cannons need both a pawn and an advisor of S and fewer than four guards to
  // count as a win. Each man the defender has left lowers it: a pawn, two advisors and an elephant
  // give winValue(382, 4).
  if (r.majors >= 2 &&
      (r.chariots >= 1 || (d.g < 4 && (r.cannons == 0 || (r.pawns > 0 && r.advisors > 0)))))
    return setWinFor<S>(result, winValue(382, d.b.pawns + d.b.advisors + d.b.elephants));
  result = {0, EG_MATERIAL_HALF};
}

template <Side S>
void evalVsSingleDefender(EndgameResult& result) {
  result.kind = EG_NO_VERDICT;
  if (countOf<S>(ptype::Pawn) == 0) return;
  const Square king = kingSquareOf<S>();
  const bool e7 = ownPawn<S>("e7");
  // A pawn on rank 4 or 5 settles the question here: with another on e7 it is a win, otherwise
  // there is no verdict, and the elephant patterns below are not tried.
  if (findPawn<S>([](Square p) { return onRanks<S>(p, 4, 5); }) != 0) {
    if (e7) setWinFor<S>(result, 196500);
    return;
  }
  if (!e7 || !holds<S>("e2", S, ptype::Elephant)) return;
  // A king away from e0 and e1 wins at once; on those squares the enemy advisor's place decides.
  if (king != namedSquare<S>("e1") && king != namedSquare<S>("e0")) return setWinFor<S>(result, 197000);
  if (enemyAdvisor<S>("f9")) {
    // The second pawn must stand beside e7 on the wing away from the advisor: d7 against f9, f7
    // against d9.
    if (ownPawn<S>("d7")) setWinFor<S>(result, 198500);
    return;
  }
  if (enemyAdvisor<S>("d9")) {
    if (ownPawn<S>("f7")) setWinFor<S>(result, 198500);
    return;
  }
  // An advisor on e8 leaves no verdict. With both corners handled above, the win is over one on d7
  // or f7.
  if (!enemyAdvisor<S>("e8")) setWinFor<S>(result, 197500);
}

// The templates are defined in this source file, so both colours must be instantiated here for the
// inline wrappers in the header to link.
template void evalVsDefenders<Red>(EndgameResult&);
template void evalVsDefenders<Black>(EndgameResult&);
template void evalVsSingleDefender<Red>(EndgameResult&);
template void evalVsSingleDefender<Black>(EndgameResult&);

}  // namespace cc
