// Cannons against a king on a corner of its back rank (over two screens along
// the rank) and against a king at home (along the central file).
#include "cc_engine/evaluation/cannon_terms/cannon_terms.h"
#include "cc_engine/evaluation/cannon_terms/cannon_words.h"
#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/evaluation/pawn_counters.h"
#include "cc_engine/evaluation/probe_moves.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/horse_check_squares.h"
#include "cc_engine/position/legality.h"

namespace cc {
namespace cannon_terms {
namespace {

// A piece that is off the board has square 0 and fails at once, so callers can pass either chariot
// without testing it first.
template <Side S>
bool onRankName(PieceIndex p, int rank) {
  const Square s = posPiece[p];
  return s != 0 && CannonWords<S>::rankName(s) == rank;
}

template <Side S>
bool onCentralFile(Square s) {
  return s != 0 && fileOf(s) == FileE;
}

// The square from which chariot `ch` would attack the enemy king along its
// file; 0 when there is none.
template <Side S>
Square fileAttackSquare(PieceIndex ch) {
  // Starts at 0 so that the result reads as "none" if the finder leaves it alone.
  Square t = 0;
  findFileAttackSquare(pieceOf<opponent(S)>(piece::RedKing), ch, t);
  return t;
}

// ---- the king on f9 (on d9 when the words are flipped) ------------------------

template <Side S>
void cannonAcrossBackRank(const CannonWords<S>& w, Square cs) {
  const PieceIndex first = w.chariot(0), second = w.chariot(1);
  // Doubled chariots on rank 8 earn 50, and 50 more for each of f8 and d8 they hold: 150 when they
  // stand on exactly those two squares.
  if (w.ownChariots == 2 && onRankName<S>(first, 8) && onRankName<S>(second, 8)) {
    w.sum += 50;
    if (w.own("f8", ptype::Chariot)) w.sum += 50;
    if (w.own("d8", ptype::Chariot)) w.sum += 50;
  }

  for (int i = 0; i < 2; ++i) {
    const PieceIndex ch = w.chariot(i);
    if (!onRankName<S>(ch, 8) || !w.reaches(ch, "e8")) continue;
    if (!w.attackedByEnemy("e8")) {
      // With e8 unguarded, two majors and no pawn in the zone give 50; a third major or one such
      // pawn lifts it to 150.
      w.sum += w.ownMajors <= 2 && w.pawnsInZone == 0 ? 50 : 150;
    } else if constexpr (S == Black) {
      // Black's second chariot is worth a little more against a king on d0.
      w.sum += i == 1 && w.flip ? 33 : 25;
    } else {
      w.sum += 25;
    }
  }

  loneCornerElephant(w);

  if (w.own("b9", ptype::Chariot) || w.own("c9", ptype::Chariot)) {
    // The order of the tests matters: once an enemy chariot can slide to the cannon, the larger
    // bonuses below are out of reach and only the a9 case still pays.
    if (canSlideTo(w.enemyChariot(0), cs) || canSlideTo(w.enemyChariot(1), cs)) {
      if (w.enemy("a9", ptype::Chariot)) w.sum += 50;
    } else if (w.attackedByEnemy("d9")) {
      w.sum += 100;
    } else {
      w.sum += w.toMove() ? 200 : 150;
    }
  }

  horseInTheCorner(w, cs);
}

template <Side S>
void kingOnBackRankCorner(const CannonWords<S>& w) {
  for (int i = 0; i < 2; ++i) {
    const Square cs = posPiece[w.cannon(i)];
    // The file limit keeps to the cannon's wing, left of the king by name; a mirrored caller gets
    // the other wing from the same test. From d9 only e9 lies between, so two screens need a
    // cannon further out.
    if (cs == 0 || w.rankName(cs) != 9 || w.fileName(cs) > FileD) continue;
    if (between(cs, w.enemyKing) == 2) cannonAcrossBackRank(w, cs);
  }
}

// ---- the king at home, nothing between it and the central cannon -------------

// The advisor on d9 holds, the f-side is open (flipped: the other way round).
template <Side S>
void openWing(const CannonWords<S>& w) {
  constexpr Side O = opponent(S);
  const bool pawnOpen = w.own("f8", ptype::Pawn), pawnHeld = w.own("d8", ptype::Pawn);
  int u = 0;
  // Here u counts the support gathered against e8. A pawn on d8 alone leaves it at 0 and counts
  // only once a chariot joins in.
  if (pawnOpen) {
    u = pawnHeld ? 2 : 1;
    w.sum += 50 * (w.horsesOnPost + w.ownChariots);
    // Black's copy weighs its majors at a third of a pawn each.
    w.sum += (S == Black ? 33 : 50) * w.ownMajors;
  }
  const Square e8 = w.namedSquare("e8");
  for (int i = 0; i < 2 && u < 2; ++i) {
    const PieceIndex ch = w.chariot(i), other = w.chariot(1 - i);
    const Square s = posPiece[ch];
    if (!onRankName<S>(ch, 8) || !isRankClear(s, e8)) continue;
    // One chariot with a clear rank to e8 makes u 1. A pawn on d8, or the other chariot lined up
    // behind it, makes it 2, which also ends the loop.
    u += 1 + pawnOpen + pawnHeld + (onRankName<S>(other, 8) && canSlideTo(other, s));
  }
  if (u == 1) {
    if (w.chariotOrPawn("f8")) w.sum += 100 * w.horsesStepping("e8");
    w.sum += 50;
  } else if (u >= 2) {
    w.sum += 50;
    // Two supporters are not enough for an award: the enemy must also have no legal attacker of
    // f8.
    if (legalAttackerOf<O>(w.namedSquare("f8")) == 0) w.award();
  }
}

// Both advisors at home: the chariots come to the king's file over d8 and f8.
template <Side S>
void bothAdvisorsHome(const CannonWords<S>& w, Square cs) {
  // Decides whether the side has enough force to exploit the file. It gates the heavier terms
  // below, while the zone, pawn and horse awards do not depend on it.
  const bool lever = w.ownMajors >= 2 || (w.count(kind::RedPawn) >= 2 && countPawnsAbove<S>(1) >= 2);
  // Multiplying before the integer division keeps the fraction: row 5 gives 500 / 6 = 83.
  if (lever) w.sum += 100 * w.row(cs) / 6;

  // Both flags need at least as many majors as the enemy. Four majors set i and j together, adding
  // 50 + 100; three set only i.
  const int i = w.ownMajors >= 3 && w.ownMajors >= w.enemyMajors;
  const int j = w.ownMajors >= 4 && w.ownMajors >= w.enemyMajors;
  const auto& zone = S == Red ? redChariotZone : blackChariotZone;
  // A missing chariot is looked up as square 0, so entry 0 of the table enters the sum. A cannon
  // on e7 costs 100, which cancels the bonus for having both chariots.
  w.sum += 50 * (zone[posPiece[w.chariot(0)]] + zone[posPiece[w.chariot(1)]] + i) +
           100 * ((w.ownChariots == 2) - (cs == w.namedSquare("e7")) + j) + 50 * w.horsesOnPost + 50 * w.ownChariots;
  // Black's copy counts its pawns in the zone at a third of a pawn each.
  w.sum += S == Black ? 100 * w.pawnsInZone / 3 : 25 * w.pawnsInZone;

  const Square e8 = w.namedSquare("e8");
  const bool pawnD = w.own("d8", ptype::Pawn), pawnF = w.own("f8", ptype::Pawn);
  if (pawnD || pawnF) {
    // For example, an enemy with one major and no chariot, against one posted horse and three
    // majors, gives 50 * (1 + 2 * (1 + 1) + 1) = 300.
    if (lever) w.sum += 50 * ((w.enemyMajors < 2) + 2 * ((w.enemyChariots == 0) + w.horsesOnPost) + (w.ownMajors > 2));
    if (pawnD && pawnF) w.award(w.move("d8", "e8"));
    if (w.ownChariots > 0) {
      w.sum += 100;
      for (int n = 0; n < 2; ++n) {
        const Square s = posPiece[w.chariot(n)];
        const Square t = fileAttackSquare<S>(w.chariot(n));
        // The zero test comes first because t is only a square when the finder found one; the move
        // must also be safe before it is recorded as the threat.
        if (t != 0 && w.below(t, w.enemyKing) && isMoveSafe(s, t)) w.award(makeMoveValue(s, t));
      }
    }
    if (w.horsesOnPost > 0)
      for (int n = 0; n < 2; ++n)
        if (w.steps(w.horse(n), "e8")) w.award(makeMoveValue(posPiece[w.horse(n)], e8));
  }

  if (lever) {
    // From here v counts the supporters bearing on e8. It begins with the pawns; without any,
    // chariots on rank 8 can add to it, and a horse can raise 1 to 2.
    int v = pawnD + pawnF;
    // Black's copy values its posted horses at a third of a pawn here.
    const int postValue = (S == Black ? 33 : 50) * w.horsesOnPost;
    if (w.ownChariots > 0 && v > 0) {
      for (int n = 0; n < 2; ++n) {
        const Square s = posPiece[w.chariot(n)];
        if (s == 0) continue;
        // Paid for each chariot on the board, whether or not it can reach the file. For red, two
        // chariots, one posted horse and four majors give 200 apiece.
        w.sum += 50 * (w.ownChariots == 2) + postValue + 50 + 50 * (w.ownMajors > 3);
        const Square t = fileAttackSquare<S>(w.chariot(n));
        if (t == 0 || !w.below(t, w.enemyKing) || !isMoveSafe(s, t)) continue;
        // The captures on f8 and d8 are asked with the chariot already on the central file, since
        // its move can open or close lines. The safety test has to come before this, on the
        // unchanged board. The move is taken back at the end of each pass.
        TrialMove onFile(s, t);
        if (!w.enemyCaptures("f8") && !w.enemyCaptures("d8")) w.award(makeMoveValue(s, t));
        else w.sum += 100;
      }
    } else if (w.ownChariots == 2 && v == 0) {
      for (int n = 0; n < 2; ++n) {
        const PieceIndex first = w.chariot(n), other = w.chariot(1 - n);
        const Square fs = posPiece[first], os = posPiece[other];
        if (!onRankName<S>(first, 8) || !isRankClear(fs, e8)) continue;
        v += 1;
        w.sum += 50 * (w.ownChariots == 2) + postValue + 50 + 50 * (w.ownMajors >= 4 && w.ownMajors >= w.enemyMajors);
        // With both chariots on one rank there is no second one to bring to the file, so the
        // threat is the direct move to e8, and only if nothing stands between them.
        if (rankOf(os) == rankOf(fs)) {
          if (isRankClear(fs, os)) w.award(makeMoveValue(fs, e8));
          continue;
        }
        const Square t = fileAttackSquare<S>(other);
        if (t == 0 || !w.below(t, w.enemyKing) || !isMoveSafe(os, t)) continue;
        // Unlike the pawn case above, the chariot is only taken off its square here, not set down
        // on t, while the enemy's captures are tested.
        LiftedPiece lifted(os);
        if (!w.enemyCaptures("f8") && !w.enemyCaptures("d8")) w.award(makeMoveValue(os, t));
        else w.sum += 100;
      }
    }
    // A horse that can step to e8 counts as the second supporter, but only beside an existing one;
    // alone it leaves v at 0.
    if (v == 1 && (w.steps(w.horse(0), "e8") || w.steps(w.horse(1), "e8"))) v = 2;
    if (v == 0) {
      // The squares d7 and f7 are the horses' legs: a piece there would block the leaps from d6
      // and f6 to e8.
      if (w.horsesOnPost == 2 && w.own("d6", ptype::Horse) && w.own("f6", ptype::Horse) && w.empty("d7") &&
          w.empty("f7"))
        w.sum += 300;
    } else {
      w.sum += 50 * (w.ownChariots == 2) + 50 * v;
      // Two supporters on e8 award the threat without naming a move. With both chariots the line
      // above has then added 50 + 100 = 150.
      if (v >= 2) w.award();
    }
    if (w.ownChariots > 0) {
      // With a pawn or horse already bound for e8, only a square beyond it counts.
      const int beyond = v >= 1;
      for (int n = 0; n < 2; ++n) {
        const Square t = fileAttackSquare<S>(w.chariot(n));
        // The king is on rank 9 here. With no supporter e8 itself qualifies (8 < 9); with one the
        // limit drops to 8, so e8 fails and e7 passes.
        if (t != 0 && w.rankName(t) < w.rankName(w.enemyKing) - beyond) w.sum += 50 * (w.ownChariots == 2) + 50 * v;
      }
    }
  }
  if (w.ownChariots == 2 && w.enemyMajors <= w.ownMajors) w.sum += 100;
}

// Scores a central cannon with nothing between it and the king. The remaining advisors choose the
// follow-up: one at home leaves a wing open, and the mirrored words let one routine serve both
// wings. With neither at home only the general bonuses remain.
template <Side S>
void openCentralFile(const CannonWords<S>& w, Square cs) {
  const bool advisorD = w.enemy("d9", ptype::Advisor), advisorF = w.enemy("f9", ptype::Advisor);
  if (advisorD || advisorF) {
    // The bonus is halved on e7: one posted horse and two chariots give 50 there and 100 elsewhere
    // on the file.
    if (cs == w.namedSquare("e7")) w.sum += (50 * w.horsesOnPost + 50 * (w.ownChariots == 2)) / 2;
    else w.sum += 50 * (w.ownChariots == 2) + 50 * w.horsesOnPost;
  }
  // The advisor bonus above stands even when the cannon fails this test; everything after it is
  // withheld.
  if (!w.exchangeSafe(cs)) return;
  if (advisorD && !advisorF) openWing(w);
  else if (advisorF && !advisorD) openWing(w.mirrored());
  else if (advisorD && advisorF) bothAdvisorsHome(w, cs);
  w.sum += 50 * w.horsesOnPost + 25 * w.pawnsInZone;
}

// ---- the king at home, two pieces between it and the central cannon ----------

// The advisors on e8 and d9 (flipped: e8 and f9) leave the f-side corner bare.
template <Side S>
void bareCorner(const CannonWords<S>& w) {
  // An open corner makes chariots on that wing worth 25 each, and 25 more from rank 5 on, which is
  // the enemy's side of the river.
  if (w.empty("f9") && w.empty("g9")) {
    for (int n = 0; n < 2; ++n) {
      const Square s = posPiece[w.chariot(n)];
      if (s == 0 || w.fileName(s) < FileF) continue;
      w.sum += 25;
      if (w.rankName(s) >= 5) w.sum += 25;
    }
  }
  // The flag is read once for both probes, so the one on d9 still runs whatever the one on f9 did.
  if (w.ownChariots > 0 && threatFlagOf<S>(w.r) == 0) {
    if (w.aChariotReaches("f9")) {
      const std::int32_t won = w.sequence("f9");
      w.sum += won + 50;
    }
    if (w.aChariotReaches("d9")) {
      const std::int32_t won = w.sequence("d9");
      w.sum += won + 20;
    }
  }
  const Square f9 = w.namedSquare("f9");
  const Square ownKing = posPiece[w.ownKing()];
  // Kings may not face each other on an open file, so the own king here denies f9 to the enemy
  // king.
  if (ownKing != 0 && fileOf(ownKing) == fileOf(f9) && isFileClear(ownKing, f9)) w.sum += 50;
  for (int n = 0; n < 2; ++n) {
    const PieceIndex ch = w.chariot(n), other = w.chariot(1 - n);
    if (!w.reaches(ch, "f9")) continue;
    const Square os = posPiece[other];
    const bool doubled = os != 0 && fileOf(os) == fileOf(f9) && canSlideTo(other, posPiece[ch]);
    // A chariot backed by the other on the same file earns 100. Two that reach f9 along separate
    // lines earn 33 each, 66 in all.
    w.sum += doubled ? 100 : 33;
  }
  const int j = w.aChariotReaches("f9");
  if (w.pawnsInZone > 0) {
    // With j at 1 the pawn on g7 counts 75 instead of 25, and those on g8 and f7 count 83 instead
    // of 33.
    if (w.own("g7", ptype::Pawn)) w.sum += 50 * j + 25;
    if (w.own("g8", ptype::Pawn)) w.sum += 50 * j + 33;
    if (w.own("f7", ptype::Pawn)) w.sum += 50 * j + 33;
    if (w.own("f8", ptype::Pawn)) {
      const std::int32_t won = w.sequence("f9");
      w.sum += won + 50;
    }
    // A pawn on d8 counts only when f9 is closed to the king, either filled by an enemy piece or
    // attacked by the own side.
    if (w.own("d8", ptype::Pawn) && (w.enemyPiece("f9") || w.attackedByOwn("f9"))) {
      const std::int32_t won = w.sequence("d9");
      w.sum += won + 50;
    }
  }
  // From f7 a horse bears on e9, with f8 as its leg.
  w.sum += 75 * w.horsesStepping("f7");
}

// A horse or chariot of the enemy plugs e8 in front of a king between its two
// advisors.
template <Side S>
void smotheredCentre(const CannonWords<S>& w, Square cs) {
  constexpr Side O = opponent(S);
  if (w.enemy("e8", ptype::Horse) || w.enemy("e8", ptype::Chariot)) {
    // The tests on majors overlap: equal numbers earn both the 50 and the 75, while being one
    // major short earns just the 50.
    w.sum += 50 * ((w.enemyMajors <= w.ownMajors + 1) + 2 * w.horsesOnPost) + 50 * (w.enemyChariots <= w.ownChariots) +
             75 * (w.enemyMajors <= w.ownMajors) + 50 * (w.ownMajors > 2) + 50 * w.pawnsInZone + 50 * w.ownChariots;
    if (w.enemy("e7", ptype::Cannon)) {
      w.sum += 100 * w.pawnsInZone / 3 + 33 + 50 * w.horsesOnPost + 50 * (w.enemyMajors <= w.ownMajors + 1) +
               50 * (w.enemyChariots <= w.ownChariots) + 50 * (w.ownMajors > 2);
      // The cannon now stands directly behind both plugs on e7 and e8, and nothing of the enemy
      // attacks it. This is the strongest form, so its large bonuses and the penalties for a
      // material deficit sit together here.
      if (cs == w.namedSquare("e6") && attackedBy<O>(cs) == 0) {
        // Black's copy asks only that red be short of five majors.
        const int thin = S == Red ? (w.enemyMajors < 3 || w.enemyChariots == 0) : w.enemyMajors < 5;
        // One pawn in the zone, one posted horse, three majors and a thin enemy give 33 + 300 =
        // 333.
        w.sum += 100 * w.pawnsInZone / 3 + 100 * (w.horsesOnPost + (w.ownMajors > 2) + thin);
        if (w.enemyMajors < 3 && w.ownMajors > 1) {
          // Bare cannons get the lower scale, except a pair facing no elephants, which is rated on
          // the full one. There one posted horse and one zone pawn give 50 + 100 * 9 = 950.
          const bool cannonsOnly = w.count(kind::RedHorse) == 0 && w.ownChariots == 0 && w.pawnsInZone == 0 &&
                                   !(w.count(kind::RedCannon) == 2 && w.enemyCount(kind::RedElephant) == 0);
          w.sum += cannonsOnly ? 100 * (w.horsesOnPost + 5)
                               : 50 * w.pawnsInZone + 100 * (w.horsesOnPost + 7 + w.pawnsInZone);
        } else {
          w.sum += 75 * (w.ownMajors >= w.enemyMajors && w.ownChariots >= w.enemyChariots) + 50 * w.ownChariots +
                   50 * (w.enemyCount(kind::RedHorse) < 2) + 50 * (w.ownMajors > 2) + 50 * w.horsesOnPost +
                   50 * w.pawnsInZone;
        }
        // Being two majors behind costs 200, rising to 400 with no posted horse and two enemy
        // chariots.
        if (w.ownMajors + 2 <= w.enemyMajors) w.sum -= 100 * (2 + (w.horsesOnPost == 0) + (w.enemyChariots == 2));
        if (w.enemyChariots > 0 && w.ownChariots == 0 && w.ownMajors < 3) w.sum -= 100;
        if (w.enemyMajors == 3 && w.enemyCount(kind::RedCannon) == 2 && (w.pawnsInZone > 0 || w.ownMajors > 1))
          w.sum += 100 * ((w.ownMajors > 1) + w.pawnsInZone);
      }
      // An enemy chariot that can come to the square in front of the
      // cannon's screen; black's copy watches e3 rather than e4.
      const Square front = w.namedSquare(S == Red ? "e5" : "e6");
      if (canSlideTo(w.enemyChariot(0), front) || canSlideTo(w.enemyChariot(1), front)) {
        w.sum -= 50;
        // The two penalties add up: 150 if the square is empty, 50 if something already stands
        // there.
        if (board[front] == 0) w.sum -= 100;
      }
    }
    if (w.enemy("e7", ptype::Horse) || w.enemy("e7", ptype::Chariot))
      w.sum += 50 * (w.ownMajors > 2) + 50 * w.horsesOnPost + 100 * w.pawnsInZone / 3 + 150;
    for (int n = 0; n < 2; ++n) {
      if (posPiece[w.horse(n)] == 0) continue;
      std::int32_t checks[2];
      // The array is not initialised, so the call has to fill both entries; 0 means no checking
      // square. One horse can earn up to 300.
      horseCheckSquares(w.horse(n), checks, w.enemyKing);
      w.sum += 150 * ((checks[0] != 0) + (checks[1] != 0));
    }
    // This horse and the plug on e8 are then the two pieces that stand between the cannon and the
    // king.
    if (w.own("e7", ptype::Horse) && w.empty("d8") && w.empty("f8")) w.sum += 300;
  }

  if (w.ownChariots > 0) {
    const bool opened = w.own("d8", ptype::Pawn) || w.own("f8", ptype::Pawn);
    for (int n = 0; n < 2; ++n) {
      const Square s = posPiece[w.chariot(n)];
      if (!onCentralFile<S>(s) || !w.below(s, w.enemyKing) || !w.below(cs, s)) continue;
      // The chariot's capture on e8 needs a helper: a pawn beside it on d8 or f8, or a horse that
      // can step there. The first chariot that qualifies ends the search.
      if (!opened && !w.steps(w.horse(0), "e8") && !w.steps(w.horse(1), "e8")) continue;
      w.award(makeMoveValue(s, w.namedSquare("e8")));
      break;
    }
  }

  if (w.own("d6", ptype::Pawn)) w.sum += 50;
  if (w.own("d7", ptype::Pawn)) w.sum += 75;
  if (w.own("d8", ptype::Pawn)) {
    const std::int32_t won = w.sequence("d9");
    w.sum += won + 75;
  }
  if (w.own("f6", ptype::Pawn)) w.sum += 50;
  if (w.own("f7", ptype::Pawn)) w.sum += 75;
  if (w.own("f8", ptype::Pawn)) {
    const std::int32_t won = w.sequence("f9");
    w.sum += won + 75;
  }
}

// Scores a central cannon with two pieces between it and the king, where removing one would leave
// the single screen a cannon fires over. The cases add up, so one position can collect from
// several blocks.
template <Side S>
void centralCannonOverTwo(const CannonWords<S>& w, PieceIndex cannon, Square cs) {
  constexpr Side O = opponent(S);
  if (!w.exchangeSafe(cs)) return;

  // A black pawn just above the cannon blunts it, the nearer the worse.
  if (w.ownMajors >= 2 && (cs == w.namedSquare("e5") || cs == w.namedSquare("e4"))) {
    const int up = S == Red ? -1 : 1;  // one rank toward the enemy king
    // Only the first piece met ahead counts. A pawn one step away costs 200 and two steps away
    // 150; a piece of another kind adds 50.
    for (int i = 1; i <= 4; ++i) {
      const Square s = cs + i * up;
      if (board[s] == 0) continue;
      w.sum += holds<O>(s, ptype::Pawn) ? 50 * (i - 5) : 50;
      break;
    }
  }

  if (w.ownChariots > 0) {
    for (int n = 0; n < 2; ++n) {
      const PieceIndex ch = w.chariot(n), other = w.chariot(1 - n);
      const Square s = posPiece[ch];
      if (!onCentralFile<S>(s) || !w.below(s, w.enemyKing) || !w.below(cs, s)) continue;
      // Asks whether a cannon on the chariot's square could hit the king, which holds when exactly
      // one piece stands between them. It rules out a chariot that already faces the king
      // directly.
      if (!cannonCanCapture(w.enemyKing, ch)) continue;
      w.sum += 50 * (w.ownMajors > 2) + 100 + 100 * (w.ownChariots == 2);
      const Move toE8 = makeMoveValue(s, w.namedSquare("e8"));
      // From c7 the horse reaches e8 over d7 and d9 over c8, so both legs must be empty. The award
      // also needs f9 blocked by one of the enemy's own pieces, leaving the king no way out on
      // that side.
      if (w.own("d8", ptype::Pawn) || (w.own("c7", ptype::Horse) && w.empty("d7") && w.empty("c8"))) {
        w.sum += 200;
        if (w.enemyNotKing("f9")) w.award(toE8);
      }
      // Red's pawn on f8 counts only beside a guarded d9; black's pawn on f1
      // counts alone, as its pawn on d1 does.
      const bool pawnF = w.own("f8", ptype::Pawn) && (S == Black || w.enemyNotKing("d9"));
      if (pawnF || (w.own("g7", ptype::Horse) && w.empty("g8") && w.empty("f7"))) {
        w.sum += 200;
        if (w.enemyNotKing("d9")) w.award(toE8);
      }
      if (w.ownChariots == 2 && w.reaches(other, "e8")) {
        w.sum += 200;
        if (w.enemyNotKing("d9") && (w.enemyNotKing("f9") || !w.attackedByOwn("f8"))) w.award();
        if (w.enemyNotKing("f9") && !w.attackedByOwn("d8")) w.award();
      }
    }
  }

  if (w.count(kind::RedHorse) > 0) {
    for (int n = 0; n < 2; ++n) {
      const Square s = posPiece[w.horse(n)];
      if (!onCentralFile<S>(s) || !w.below(s, w.enemyKing) || !w.below(cs, s)) continue;
      if (cannonCanCapture(w.enemyKing, w.horse(n))) w.sum += 25 * w.ownChariots + 50;
    }
  }

  if (w.enemy("e8", ptype::Advisor)) {
    // The advisor still at home decides which corner is bare; with d9 held it is the f-side, with
    // f9 held the mirrored words turn the same routine round.
    if (w.enemy("d9", ptype::Advisor)) bareCorner(w);
    if (w.enemy("f9", ptype::Advisor)) bareCorner(w.mirrored());
  }

  if (w.enemyPiece("e8") && w.ownChariots > 0) {
    for (int n = 0; n < 2; ++n) {
      const PieceIndex ch = w.chariot(n);
      const Square s = posPiece[ch];
      if (s == 0) continue;
      // A chariot pinned on its own first three ranks is not free to go to the corner, so it earns
      // nothing.
      if (w.rankName(s) <= 2 && findPinner(ch) != 0) continue;
      if (fileOf(s) == fileOf(w.namedSquare("f9")) && w.reaches(ch, "f9"))
        w.sum += 20 + 75 * w.enemy("d9", ptype::Advisor);
      if (fileOf(s) == fileOf(w.namedSquare("d9")) && w.reaches(ch, "d9"))
        w.sum += 20 + 75 * w.enemy("f9", ptype::Advisor);
    }
  }

  if (cs == w.namedSquare("e6") &&
      (w.enemy("e8", ptype::Horse) || w.enemy("e8", ptype::Chariot) || w.enemy("e7", ptype::Cannon)))
    w.sum += 50;

  const bool advisorsHome = w.enemy("d9", ptype::Advisor) && w.enemy("f9", ptype::Advisor);
  if (advisorsHome && w.enemyNotKing("e8")) smotheredCentre(w, cs);

  if (w.count(kind::RedCannon) == 2 && advisorsHome &&
      (w.enemy("e8", ptype::Horse) || w.enemy("e8", ptype::Chariot) || w.enemy("e8", ptype::Cannon))) {
    const PieceIndex other = cannon == w.cannon(0) ? w.cannon(1) : w.cannon(0);
    const Square os = posPiece[other];
    if (w.ownChariots > 0) {
      bool chariotScreen = false;
      for (int n = 0; n < 2; ++n) {
        const Square s = posPiece[w.chariot(n)];
        chariotScreen |= onCentralFile<S>(s) && w.below(s, w.namedSquare("e8")) && w.below(cs, s);
      }
      // Both cannons are then lined up on the file behind a chariot that stands in front of e8.
      if (chariotScreen && onCentralFile<S>(os) && canSlideTo(other, cs)) w.award();
    }
    if (w.enemyPiece("e7") && cannonCanCapture(w.namedSquare("e7"), other) && !w.enemyCaptures("e7")) w.award();
  }

  if (w.enemy("e8", ptype::Chariot)) w.sum += 300;
  else if (w.enemy("e8", ptype::Cannon)) w.sum -= 100;
  if (w.enemy("e7", ptype::Horse)) w.sum += 100;

  // The horse on e5 and the one on e8 are the two pieces in between. When the first leaves the
  // file, e8 remains as the cannon's only screen.
  if (w.empty("e6") && w.own("e5", ptype::Horse) && w.enemyNotKing("d9") && w.enemyNotKing("f9") &&
      w.enemy("e8", ptype::Horse) && !w.enemy("e7", ptype::Chariot)) {
    auto jump = [](const CannonWords<S>& v) {
      // From d7 the horse attacks e9 over d8, hence the empty d8. Together with the uncovered
      // cannon this is a double check.
      if (v.empty("d8") && v.emptyOrEnemy("d7")) v.award(v.move("e5", "d7"));
    };
    // The last jump named is the one the record keeps: black's copy looks at
    // the f-side first.
    if constexpr (S == Red) {
      jump(w);
      jump(w.mirrored());
    } else {
      jump(w.mirrored());
      jump(w);
    }
  }

  if (w.own("e7", ptype::Horse) && !w.enemy("e6", ptype::Horse)) {
    // An empty d7 or f7 frees the horse's leg on that side. With two chariots each free side is
    // worth 125.
    if (w.empty("d7")) w.sum += 50 * w.ownChariots + 25;
    if (w.empty("f7")) w.sum += 50 * w.ownChariots + 25;
    if (w.enemyNotKing("d9") && w.enemyNotKing("f9") &&
        (w.empty("e8") || w.enemy("e8", ptype::Horse) || w.enemy("e8", ptype::Advisor))) {
      if (w.empty("f8") && w.empty("f7") && w.emptyOrEnemy("g8")) w.award(w.move("e7", "g8"));
      // The leap to c8 passes over d7, and from there the horse attacks e9 over d8, so both must
      // be empty; the line above is the same on the other side.
      if (w.empty("d7") && w.empty("d8") && w.emptyOrEnemy("c8")) w.award(w.move("e7", "c8"));
    }
  }

  // Each posted horse is worth 50 without chariots and 100 with two.
  w.sum += 25 * (w.ownChariots + 2) * w.horsesOnPost + 50 * w.pawnsInZone;
}

template <Side S>
void centralCannons(const CannonWords<S>& w) {
  if (w.ownMajors < 2 && w.pawnsInZone == 0) return;
  for (int i = 0; i < 2; ++i) {
    const PieceIndex cannon = w.cannon(i);
    const Square cs = posPiece[cannon];
    if (!onCentralFile<S>(cs) || w.rankName(cs) > 7) continue;
    // With one piece between, the cannon already bears on the king, so that count is deliberately
    // left unscored here, as are counts above two.
    const int k = between(cs, w.enemyKing);
    if (k == 0) openCentralFile(w, cs);
    else if (k == 2) centralCannonOverTwo(w, cannon, cs);
  }
}

}  // namespace
}  // namespace cannon_terms

// Picks the pattern from the king's square, named from the attacker's side. A king on d9 is
// handled as one on f9 through the mirrored words, and a king anywhere else adds nothing.
template <Side S>
void evalCannonSideAndCentre(FullEvalState& e) {
  using cannon_terms::CannonWords;
  if (countOf<S>(kind::RedCannon) == 0) return;
  const CannonWords<S> w(e, false);
  if (w.enemyKing == w.namedSquare("f9")) cannon_terms::kingOnBackRankCorner(w);
  else if (w.enemyKing == w.namedSquare("d9")) cannon_terms::kingOnBackRankCorner(w.mirrored());
  else if (w.enemyKing == w.namedSquare("e9")) cannon_terms::centralCannons(w);
}

// The template body is defined in this source file, so both sides must be instantiated here for
// other files to link against them.
template void evalCannonSideAndCentre<Red>(FullEvalState&);
template void evalCannonSideAndCentre<Black>(FullEvalState&);

}  // namespace cc
