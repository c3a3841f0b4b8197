// Cannons against a king at home: along its back rank, and crossing to the
// back rank when a piece stands in front of the king.
#include "cc_engine/evaluation/cannon_terms/cannon_tables.h"
#include "cc_engine/evaluation/cannon_terms/cannon_terms.h"
#include "cc_engine/evaluation/cannon_terms/cannon_words.h"
#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/evaluation/probe_moves.h"

namespace cc {
namespace cannon_terms {
namespace {

// A square of 0 stands for a piece off the board, and it fails here before any rank is compared.
template <Side S>
bool onRankName(PieceIndex p, int rank) {
  const Square s = posPiece[p];
  return s != 0 && CannonWords<S>::rankName(s) == rank;
}

// Relies on the two cannons having neighbouring indices. The partner may be off the board, so
// callers test its square for 0 before using it.
template <Side S>
PieceIndex otherCannon(PieceIndex cannon) {
  const PieceIndex first = pieceOf<S>(piece::RedCannon1);
  return cannon == first ? first + 1 : first;
}

// A piece that findPinner holds, when it stands where the pin matters: no
// lower than one rank in front of its own king.
template <Side S>
bool pinnedNearOwnKing(const CannonWords<S>& w, PieceIndex p) {
  const Square ownKing = posPiece[w.ownKing()];
  // With no own king to measure from, any pin counts.
  if (ownKing == 0) return findPinner(p) != 0;
  // Rows count down from the enemy's back rank, so an own king on rank 0 has row 9 and the piece
  // must have row 8 or more, that is, stand on rank 0 or 1.
  return w.row(posPiece[p]) >= w.row(ownKing) - 1 && findPinner(p) != 0;
}

// ---- a cannon facing the king along the back rank, nothing between --------------

// Chariots crossing to the back rank on the cannon's side of the king.
template <Side S>
void crossingChariots(const CannonWords<S>& w, PieceIndex cannon, Square cs) {
  constexpr Side O = opponent(S);
  const bool frontPiece = w.enemyPiece("e8");
  const int cannonFile = w.fileName(cs);
  // Black's a-side wing reads 8 and its i-side 4 where red's read 2 and 1.
  const int wing = S == Red ? (w.flip ? 1 : 2) : (w.flip ? 4 : 8);
  int count = 0;
  for (int n = 0; n < 2; ++n) {
    const PieceIndex ch = w.chariot(n), other = w.chariot(1 - n);
    const Square s = posPiece[ch];
    if (s == 0) continue;
    const int file = w.fileName(s);
    // Only chariots strictly between the cannon's file and the d-file qualify: with the cannon on
    // b9 just a c-file chariot does, with the cannon on c9 none.
    if (file > FileC || file <= cannonFile) continue;
    // Set to 0 first, because a square still 0 after the search is read as no crossing found.
    Square t = 0;
    findChariotCrossSquare(pieceOf<O>(piece::RedKing), ch, t);
    if (t == 0) continue;
    // On the i-side a pinned chariot is not trusted to cross.
    if (w.flip && findPinner(ch) != 0) continue;
    // 50 for the crossing itself, 150 when an enemy piece stands on e8.
    w.sum += 50 + 100 * frontPiece;
    const Square o = posPiece[other];
    if (w.ownChariots == 2) {
      if (o == w.namedSquare("d8")) {
        w.award(makeMoveValue(s, t));
      } else if (frontPiece && w.fileName(o) == FileD && w.reaches(other, "d9") &&
                 !pinnedNearOwnKing(w, other)) {
        // The partner is lifted from the d-file while d8 is tested, so that enemy attacks running
        // through its square are seen as well.
        LiftedPiece lifted(o);
        if (!w.enemyAttacker("d8")) w.award(makeMoveValue(s, t));
      }
    }
    // The second cannon stands behind the crossing chariot on an open file while the partner
    // chariot holds rank 8 on files a to d. The award is refused only if the enemy attacks both
    // the facing cannon and d8; one of the two alone does not stop it.
    if (w.count(kind::RedCannon) == 2 && w.ownChariots == 2 && w.rankName(o) == 8 && w.fileName(o) <= FileD) {
      const PieceIndex back = otherCannon<S>(cannon);
      const Square bs = posPiece[back];
      if (bs != 0 && fileOf(bs) == fileOf(s) && w.below(bs, s) && canSlideTo(back, s) &&
          !(attackedBy<O>(cs) != 0 && w.attackedByEnemy("d8")))
        w.award();
    }
    // From 100 with c8, d7 and d8 all occupied to 400 with all three empty. A horse on c7 also
    // lies in the wing table, so the loop below adds another 100 for it.
    if (w.own("c7", ptype::Horse)) w.sum += 100 + 100 * (w.empty("c8") + w.empty("d7") + w.empty("d8"));
    for (int h = 0; h < 2; ++h)
      if (horseWingSquare[posPiece[w.horse(h)]] == wing) w.sum += 100;
    ++count;
  }
  // These pawn terms are added once for the wing, however many chariots can cross.
  if (count > 0 && w.enemy("e8", ptype::Advisor)) {
    if (w.own("c7", ptype::Pawn)) w.sum += 100;
    if (w.own("c8", ptype::Pawn) || w.own("d7", ptype::Pawn)) w.sum += 200;
  }
  if (count == 2) w.sum += 200;
}

// The caller passes words already mirrored for an i-side cannon, so the cannon can be treated here
// as standing on the a-side with open squares up to the king. The own king's bonus comes first and
// stays even when the cannon is lost; everything after that test depends on the cannon surviving.
template <Side S>
void facingCannon(const CannonWords<S>& w, PieceIndex cannon, Square cs) {
  constexpr Side O = opponent(S);
  const Square ownKing = posPiece[w.ownKing()];
  // The own king is on the d-file or one free step from it.
  if (ownKing == w.namedSquare("d0") || (ownKing == w.namedSquare("e0") && w.empty("d0"))) w.sum += 25;

  // The cannon is worth nothing here if the defender can take it without loss.
  if (w.cannonLost(cs)) return;

  // With one horse on its post, two chariots and three majors this gives 50 * 3 + 50 * 3 = 300.
  if (w.own("d8", ptype::Pawn)) w.sum += 50 * (w.horsesOnPost + w.ownChariots) + 50 * w.ownMajors;

  const int cannonFile = w.fileName(cs);
  bool chariotBehind = false;
  // Looks at most two files outward from the cannon and stops at the edge, so a cannon on a9 finds
  // none. Two chariots there still earn a single 50.
  for (int d = 1; d <= 2 && cannonFile - d >= FileA; ++d)
    chariotBehind |= holds<S>(w.square(cannonFile - d, 9), ptype::Chariot);
  if (chariotBehind) w.sum += 50;

  if (w.enemy("e8", ptype::Advisor)) {
    if (w.ownChariots > 0) w.sum += 50;
    if (w.own("d8", ptype::Pawn)) {
      w.sum += 100;
      for (int n = 0; n < 2; ++n) {
        const Square s = posPiece[w.chariot(n)];
        if (!w.reaches(w.chariot(n), "d8")) continue;
        const int file = w.fileName(s);
        // A chariot behind the pawn on the d-file supports its step to d9. One on rank 8 between
        // the cannon's file and the d-file goes up to the back rank instead: with the cannon on
        // a9, a chariot on c8 is awarded c8 to c9. Any other chariot reaching d8 earns 100.
        if (file == FileD) w.award(w.move("d8", "d9"));
        else if (w.rankName(s) == 8 && file <= FileC && file > cannonFile)
          w.award(makeMoveValue(s, w.square(file, 9)));
        else w.sum += 100;
      }
      // The own king on the open d-file backs the pawn: the enemy king could not take on d9
      // without the two kings facing each other. An enemy chariot on the board reduces the award
      // to 100.
      if (ownKing != 0 && w.fileName(ownKing) == FileD && isFileClear(ownKing, w.namedSquare("d8"))) {
        if (w.enemyCount(kind::RedChariot) == 0) w.award(w.move("d8", "d9"));
        else w.sum += 100;
      }
    }
    if (w.own("c8", ptype::Pawn)) {
      // Adds 200 to the first two cases below but not to the third, so a chariot on d8 earns 300
      // or 500 and a pawn there 100 or 300.
      const int cornerAdvisor = 200 * w.enemy("f9", ptype::Advisor);
      if (w.own("d8", ptype::Chariot)) w.sum += 300 + cornerAdvisor;
      else if (w.own("d8", ptype::Pawn)) w.sum += 100 + cornerAdvisor;
      else
        for (int n = 0; n < 2; ++n)
          if (w.reaches(w.chariot(n), "d8")) w.sum += 200;
    }
  }

  if (w.ownChariots > 0) {
    const bool frontPiece = w.enemyPiece("e8");
    if (!frontPiece) {
      const Square a = posPiece[w.chariot(0)], b = posPiece[w.chariot(1)];
      if (w.ownChariots == 2 && w.fileName(a) == FileD && w.fileName(b) == FileD) {
        // The higher rank name is nearer the enemy's back rank. That chariot needs an open way to
        // d9 and must not be pinned, and the other must stand behind it with nothing between.
        const bool aNearer = w.rankName(a) > w.rankName(b);
        const PieceIndex nearer = aNearer ? w.chariot(0) : w.chariot(1);
        const Square ns = aNearer ? a : b, fs = aNearer ? b : a;
        if (isFileClear(ns, w.namedSquare("d9")) && isFileClear(fs, ns) && !pinnedNearOwnKing(w, nearer)) {
          // Black's doubled chariots are worth more on the f-file.
          const int doubled = S == Black && w.flip ? 800 : 600;
          w.sum += w.enemyCaptures("d8") ? 100 : doubled;
        }
      }
    } else {
      bool reached = false;
      for (int n = 0; n < 2; ++n) {
        const PieceIndex ch = w.chariot(n), other = w.chariot(1 - n);
        if (!(w.toMove() || w.enemyPiece("f9")) || !w.reaches(ch, "d9")) continue;
        reached = true;
        const Square os = posPiece[other];
        w.sum += 50 * (ownKing != 0 && w.fileName(ownKing) == FileD) +
                 50 * (os != 0 && w.fileName(os) == FileD);
        if (w.own("c8", ptype::Pawn)) w.sum += 100;
        // Run for each chariot that reaches d9, so two such chariots both add the result of the
        // sequence. It is given the record as well and may change it.
        const std::int32_t won = evalChariotCaptureSequenceThreat(w.namedSquare("d9"), S, w.r);
        w.sum += won + 50 * w.ownChariots;
      }
      // Considered only if no chariot passed the d9 test above. The two chariots must fill b9 and
      // c9 between them, in either pairing.
      if (!reached && w.ownChariots == 2 && cs == w.namedSquare("a9")) {
        const PieceIndex c0 = w.chariot(0), c1 = w.chariot(1);
        if ((w.reaches(c0, "b9") && w.reaches(c1, "c9")) || (w.reaches(c1, "b9") && w.reaches(c0, "c9")))
          w.sum += 200;
      }
    }
    if (cs == w.namedSquare("a9") && w.own("a7", ptype::Horse) && w.empty("a8") && w.empty("b8") &&
        (w.own("d8", ptype::Chariot) || w.own("c8", ptype::Chariot)))
      w.sum += 150;
    crossingChariots(w, cannon, cs);
  }

  if (w.chariotOrPawn("d8")) {
    if (w.enemy("f9", ptype::Advisor)) w.sum += 25 * (w.horsesOnPost + w.ownChariots);
    if (w.ownChariots > 0 && (cs == w.namedSquare("b9") || cs == w.namedSquare("a9"))) {
      for (int n = 0; n < 2; ++n) {
        const PieceIndex ch = w.chariot(n);
        const Square s = posPiece[ch];
        // A chariot on the cannon's own file is left out, as are those beyond the d-file.
        if (s == 0 || w.fileName(s) > FileD || fileOf(s) == fileOf(cs)) continue;
        const bool free = findPinner(ch) == 0;
        if (cs == w.namedSquare("a9") && free && w.reaches(ch, "b9")) w.award(makeMoveValue(s, w.namedSquare("b9")));
        if (free && w.reaches(ch, "c9")) w.award(makeMoveValue(s, w.namedSquare("c9")));
      }
    }
    if (w.own("c7", ptype::Horse) && w.empty("c8")) {
      if (w.empty("d7")) {
        // With c8 and d7 both empty the horse on c7 has both forward legs free and bears on d9 and
        // e8.
        w.award();
      } else if (!w.enemyAttacker(cs)) {
        LiftedPiece lifted(w.namedSquare("c7"));
        // The horse is lifted so that the c-file is open for this test. A cannon on c9 must not be
        // attacked there; for one on a9 or b9, c9 is an empty square on its line to the king, so
        // no enemy piece may be able to move to it.
        const bool shut = cs == w.namedSquare("c9") ? !w.enemyAttacker("c9") : findMoverTo<O>(w.namedSquare("c9")) == 0;
        if (shut) w.award();
      }
    }
  }

  if (w.enemyPiece("f9") && w.own("c7", ptype::Horse) && w.empty("d7")) {
    if (w.empty("c8")) {
      if ((w.fileName(cs) == FileA && w.aChariotReaches("b9")) || w.aChariotReaches("d9")) w.award();
    } else if (w.own("c8", ptype::Chariot) && (cs == w.namedSquare("b9") || cs == w.namedSquare("a9"))) {
      // The chariot's step frees the horse's leg towards d9 and puts the chariot between cannon
      // and king.
      w.award(w.move("c8", "c9"));
    }
  }
}

// ---- a cannon on the back rank over two screens ----------------------------------

template <Side S>
void cannonOverTwoScreens(const CannonWords<S>& w, PieceIndex cannon, Square cs) {
  constexpr Side O = opponent(S);
  const PieceIndex c0 = w.chariot(0), c1 = w.chariot(1);
  if (w.ownChariots == 2 && onRankName<S>(c0, 8) && onRankName<S>(c1, 8)) {
    w.sum += 33;
    // Applies when an enemy advisor is on e8 or at least one advisor is gone.
    if ((w.enemy("e8", ptype::Advisor) || w.enemyCount(kind::RedAdvisor) < 2) && w.reaches(c0, "e8") &&
        w.reaches(c1, "e8"))
      w.sum += 200;
    if (w.own("f8", ptype::Chariot)) w.sum += 50;
    if (w.own("d8", ptype::Chariot)) w.sum += 50;
  }

  loneCornerElephant(w);

  // Where the chariot-on-the-corner terms send the rest: 4 runs the horse
  // term and all after it, 5 the last two, 6 the last one.
  int next = 4;
  if (w.own("b9", ptype::Chariot) || w.own("c9", ptype::Chariot)) {
    const bool chased = canSlideTo(w.enemyChariot(0), cs) || canSlideTo(w.enemyChariot(1), cs);
    if (chased) {
      if (w.enemy("a9", ptype::Chariot)) w.sum += 50;
    } else {
      // With S to move, d9 not attacked, a pawn on d8 and one horse on its post this is 50 * (2 +
      // 2 + 2 * 3) = 500. The least it can give is 100.
      w.sum += 50 * (!w.attackedByEnemy("d9") * (1 + w.toMove()) + 2 +
                     2 * (w.own("d7", ptype::Pawn) + 2 * w.own("d8", ptype::Pawn) + w.horsesOnPost));
    }
    if (attackedBy<O>(cs) == 0) w.sum += 100;
    if (w.ownChariots == 2)
      for (int n = 0; n < 2; ++n) {
        const Square s = posPiece[w.chariot(n)];
        if (s != 0 && w.fileName(s) == FileD && w.reaches(w.chariot(n), "d9")) w.sum += 600;
      }
    if (w.count(kind::RedCannon) == 2) {
      const PieceIndex other = otherCannon<S>(cannon);
      const Square os = posPiece[other];
      // Black's second cannon on the d-file is worth more on its i-side.
      if (os != 0 && w.fileName(os) == FileD && w.reaches(other, "d9")) w.sum += S == Black && w.flip ? 300 : 200;
    }
    if (w.horsesOnPost > 0) w.sum += 400 * w.horsesStepping("f9");

    // The elephants matter because one on e7 or a7 could return to c9.
    const bool advisorsBound = w.enemy("d9", ptype::Advisor) &&
                               (w.enemy("e8", ptype::Advisor) || w.enemy("e8", ptype::Cannon) ||
                                w.enemy("e8", ptype::Chariot)) &&
                               !w.enemy("e7", ptype::Elephant) && !w.enemy("a7", ptype::Elephant);
    if (advisorsBound) {
      bool captureTest = false;
      // A chariot on b9 needs a free or capturable b8 and no enemy move to c9. Failing that, a
      // chariot on c9 needs c8 free of own pieces and of the king, and b9 either held by the
      // cannon or out of the enemy's reach.
      if (w.own("b9", ptype::Chariot) && (w.empty("b8") || w.enemyNotKing("b8")) &&
          findMoverTo<O>(w.namedSquare("c9")) == 0)
        captureTest = true;
      else if (!w.own("c9", ptype::Chariot)) next = 5;
      else if (w.ownPiece("c8") || board[w.namedSquare("c8")] == pieceOf<O>(piece::RedKing)) next = 6;
      else if (cs != w.namedSquare("b9") && findMoverTo<O>(w.namedSquare("b9")) != 0) next = 6;
      else captureTest = true;
      if (captureTest) {
        const bool cannonTaken = canSlideTo(w.enemyChariot(0), cs) || canSlideTo(w.enemyChariot(1), cs) ||
                                 cannonCanCapture(cs, w.enemyCannon(0)) || cannonCanCapture(cs, w.enemyCannon(1));
        if (cannonTaken) {
          next = 5;
        } else {
          // With the d9 advisor one of the two screens, the chariot is the other. Withdrawing it
          // leaves one screen, so the cannon attacks the king over the advisor. Only one of these
          // two awards can apply.
          if (w.own("b9", ptype::Chariot)) w.award(w.move("b9", "b8"));
          if (w.own("c9", ptype::Chariot)) w.award(w.move("c9", "c8"));
        }
      }
    } else if (w.enemy("d9", ptype::Advisor)) {
      next = 5;
    }
  }

  if (next <= 4) horseInTheCorner(w, cs);
  if (next <= 5) {
    if (w.enemy("c9", ptype::Cannon)) w.sum += 100;
    if (w.own("c9", ptype::Horse) && w.enemy("d9", ptype::Advisor) && w.empty("c8") && w.empty("d8")) {
      w.sum += 50;
      if (w.enemy("e8", ptype::Advisor) || w.chariotOrPawn("f8")) w.award();
    }
  }
  if (w.ownChariots == 2 && w.own("c7", ptype::Chariot) && w.own("d8", ptype::Chariot)) w.sum += 150;
}

// ---- after each back-rank cannon ------------------------------------------------

template <Side S>
void commonBackRankTerms(const CannonWords<S>& w, bool twoLeft, bool twoRight) {
  auto chariotsReachingE8 = [&] { return w.reaches(w.chariot(0), "e8") + w.reaches(w.chariot(1), "e8"); };
  // Example with both chariots reaching e8: 100 + 50 + 200 = 350 against a full set of corner
  // elephants and advisors, otherwise 250.
  if (twoRight && twoLeft) {
    if (w.enemy("c9", ptype::Elephant) && w.enemy("g9", ptype::Elephant) && w.enemy("d9", ptype::Advisor) &&
        w.enemy("f9", ptype::Advisor))
      w.sum += 50 * w.ownChariots + 50 + 100 * chariotsReachingE8();
    else
      w.sum += 50 + 100 * chariotsReachingE8();
  }

  if (w.chariotOrPawn("d8") && w.chariotOrPawn("f8")) {
    if (twoLeft && w.enemyPiece("d9") && !w.enemyAttacker("d9")) w.award();
    if (twoRight && w.enemyPiece("f9") && !w.enemyAttacker("f9")) w.award();
  }

  // The remaining terms are meant for positions where S has no threat recorded yet, whether from
  // the awards above or from earlier terms.
  if (threatFlagOf<S>(w.r) != 0) return;
  const bool pawnCase = (twoLeft && w.own("d8", ptype::Pawn)) || (twoRight && w.own("f8", ptype::Pawn));
  bool stopped = pawnCase;
  if (!pawnCase) {
    const Square e8 = w.namedSquare("e8");
    for (int n = 0; n < 2 && !stopped; ++n) {
      const Square s = posPiece[w.chariot(n)];
      // A chariot counts on rank 8 or on the e-file. One on b8 that is blocked from e8 adds 50 and
      // the search goes on; a second on the open e-file adds 50 and ends it.
      if (s == 0 || (w.rankName(s) != 8 && fileOf(s) != FileE)) continue;
      w.sum += 50;
      if (s == e8) {
        w.sum += 50;
        stopped = true;
      } else {
        stopped = w.reaches(w.chariot(n), "e8");
      }
    }
  }
  if (!stopped) return;
  // An exchange on e8 must bring S more than 100, the value of a pawn.
  if (seeSquare(w.namedSquare("e8"), S) > 100) w.sum += 200;
  if (twoLeft && !w.attackedByEnemy("f8")) w.sum += 200;
  if (twoRight && !w.attackedByEnemy("d8")) w.sum += 200;
  // The king's flight to the corner is shut by S's own king or a horse.
  auto cornerShut = [](const CannonWords<S>& v) {
    const Square ownKing = posPiece[v.ownKing()];
    const Square f9 = v.namedSquare("f9");
    if (ownKing != 0 && fileOf(ownKing) == fileOf(f9) && isFileClear(ownKing, f9)) return true;
    // g8 is the leg for a horse going to f9 from g7 as well as from h8, so it must be empty.
    return v.empty("g8") && (v.own("g7", ptype::Horse) || v.own("h8", ptype::Horse));
  };
  if (twoLeft && cornerShut(w)) w.award();
  else if (twoRight && cornerShut(w.mirrored())) w.award();
}

template <Side S>
void backRankCannons(const CannonWords<S>& w) {
  // The flags outlive each pass: the terms needing both wings can apply only after the second
  // cannon, and that pass also sees the flag set by the first.
  bool twoLeft = false, twoRight = false;
  for (int i = 0; i < 2; ++i) {
    const PieceIndex cannon = w.cannon(i);
    const Square cs = posPiece[cannon];
    if (cs == 0 || w.rankName(cs) != 9) continue;
    // The king is on e9 here. Other counts than 0 and 2 bring no terms of their own, but the
    // common terms still run with the flags gathered so far.
    const int k = between(cs, w.enemyKing);
    const bool aSide = fileOf(cs) < FileE;
    const CannonWords<S> side = aSide ? w : w.mirrored();
    if (k == 0) {
      facingCannon(side, cannon, cs);
    } else if (k == 2) {
      (aSide ? twoLeft : twoRight) = true;
      cannonOverTwoScreens(side, cannon, cs);
    }
    commonBackRankTerms(w, twoLeft, twoRight);
  }
}

// ---- a piece in front of the king: cannons crossing to the back rank -------------

// With the advisor on d9, cannons on the a-side (flipped: f9, the i-side).
template <Side S>
void crossingCannons(const CannonWords<S>& w) {
  constexpr Side O = opponent(S);
  const PieceIndex king = pieceOf<O>(piece::RedKing);
  const Square c9 = w.namedSquare("c9");
  for (int i = 0; i < 2; ++i) {
    const PieceIndex cannon = w.cannon(i);
    const Square cs = posPiece[cannon];
    if (cs == 0 || w.fileName(cs) > FileC || findPinner(cannon) != 0) continue;
    Square t = 0;
    findCannonCrossSquare(cannon, king, t);
    if (t != 0) {
      // Read before the trial move, which puts the cannon on this square.
      const PieceIndex taken = board[t];
      TrialMove cross(cs, t);
      if (t == c9 && isPieceOf<O>(taken, ptype::Elephant) &&
          ((w.empty("b8") && !w.enemyPiece("a7")) || (w.empty("d8") && !w.enemyPiece("e7")))) {
        w.sum += 25;
      } else if (findCapturerOf<O>(t) != 0) {
        w.sum += 25;
      } else if (!canInterpose<O>(t, w.namedSquare("d9"))) {
        // Reached only when the enemy can neither take the cannon on its new square nor put a
        // piece between it and d9. The return also skips the second cannon and the capture on c9.
        w.award(makeMoveValue(cs, t));
        return;  // the cross restores the board on the way out
      } else {
        w.sum += 50;
      }
    }
    // A separate test on the restored board, so it can add to the 25 or 50 from the crossing.
    if (w.enemyPiece("c9") && cannonCanCapture(c9, cannon)) {
      bool defended;
      {
        // The inner block ends the trial before anything is recorded; the enemy's recapture has to
        // be looked for while the cannon stands on c9.
        TrialMove capture(cs, c9);
        defended = findCapturerOf<O>(c9) != 0;
      }
      if (!defended) {
        // An award of its own: half the usual weight once a threat is known.
        std::uint8_t& flag = threatFlagOf<S>(w.r);
        threatMoveOf<S>(w.r) = makeMoveValue(cs, c9);
        // The flag is read before it is set: the first such threat earns 3500 with S to move or
        // 350 without, and a second cannon's capture then earns 175.
        w.sum += flag != 0 ? 175 : w.toMove() ? 3500 : 350;
        flag = 1;
      }
    }
  }
}

}  // namespace
}  // namespace cannon_terms

template <Side S>
void evalCannonBackRankAndFront(FullEvalState& e) {
  using cannon_terms::CannonWords;
  if (countOf<S>(kind::RedCannon) == 0) return;
  const CannonWords<S> w(e, false);
  if (w.enemyKing != w.namedSquare("e9")) return;
  // One major piece is enough only with a pawn in the zone. The crossing terms below do not ask
  // for this material.
  if (w.ownMajors >= 2 || (w.ownMajors == 1 && w.pawnsInZone > 0)) cannon_terms::backRankCannons(w);
  if (w.enemyPiece("e8")) {
    if (w.enemy("d9", ptype::Advisor)) cannon_terms::crossingCannons(w);
    if (w.enemy("f9", ptype::Advisor)) cannon_terms::crossingCannons(w.mirrored());
  }
}

// The order matters: a threat flag set by the first group cuts short the common back-rank terms
// and lowers the weight of the c9 capture in the second.
template <Side S>
void evalCannonTerms(FullEvalState& e) {
  evalCannonSideAndCentre<S>(e);
  evalCannonBackRankAndFront<S>(e);
}

// The template bodies are in this source file, so callers that include just the header need both
// sides instantiated here.
template void evalCannonBackRankAndFront<Red>(FullEvalState&);
template void evalCannonBackRankAndFront<Black>(FullEvalState&);
template void evalCannonTerms<Red>(FullEvalState&);
template void evalCannonTerms<Black>(FullEvalState&);

}  // namespace cc
