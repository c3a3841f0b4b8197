/*
 * Picks an evaluator by passing one snapshot of both sides' counts down a chain: lone chariot,
 * lone cannon, lone horse, then the chariot endings. A step whose material does not fit, or whose
 * tests all fail, hands the same counts to the next, and the last one answers null. The first
 * match wins, so narrow tests stand before the wider ones they overlap. The steps are defined in
 * reverse of the order they run, each calling one already defined above it.
 */
#include "cc_engine/evaluation/endgames/single_major_selectors.h"

#include "cc_engine/evaluation/endgames/cannon_endings.h"
#include "cc_engine/evaluation/endgames/endgame_evaluators.h"
#include "cc_engine/evaluation/endgames/horse_endings.h"
#include "cc_engine/evaluation/endgames/material_verdicts.h"
#include "cc_engine/evaluation/material_counts.h"
#include "cc_engine/evaluation/pawn_finders.h"
#include "cc_engine/evaluation/pawn_side.h"

namespace cc {

namespace {

// The evaluator of side X out of a red/black pair: the selector names each
// ending by whose material it is (its own side S or the opponent O).
template <Side X>
EndgameEvaluator of(EndgameEvaluator red, EndgameEvaluator black) {
  // With S as Red, of<S> gives the red-named function and of<O> the black-named one, so swapping S
  // and O at a call hands the ending to the wrong colour.
  if constexpr (X == Red) return red;
  else return black;
}

// The counts of S (s) and of its opponent (o).
template <Side S>
struct Counts {
  // The member initializers take the counts when the object is created, which is also what lets
  // the selector declare it const without an initializer.
  SideMaterial s = materialOf<S>();
  SideMaterial o = materialOf<opponent(S)>();
};

// Every pawn of S on file a or i (true without pawns).
template <Side S>
bool pawnsOnEdgeFilesOnly() {
  return findPawn<S>([](Square sq) { return fileOf(sq) != 0 && fileOf(sq) != 8; }) == 0;
}

// Step 4: S's one chariot, alone or with one more major.
template <Side S>
EndgameEvaluator chariotEndings(const Counts<S>& c) {
  const SideMaterial &s = c.s, &o = c.o;
  // A lone cannon or horse that no earlier step claimed arrives here without a chariot and gets
  // null.
  if (s.chariots != 1) return nullptr;
  if (s.majors == 1) {
    // Takes what the lone chariot step left over, for instance a cannon defended by one elephant
    // instead of two.
    if (o.majors == 1 && o.cannons == 1) return of<S>(evalRedChariotVsCannon, evalBlackChariotVsCannon);
    if (o.majors == 1 && o.horses == 1) return of<S>(evalRedChariotVsKnight, evalBlackChariotVsKnight);
  } else if (s.majors == 2) {
    if (s.horses == 1 && o.majors == 1 && o.chariots == 1 && o.pawns == 0 && s.pawns == 0)
      return of<S>(evalRedChariotKnightVsChariot, evalBlackChariotKnightVsChariot);
  } else {
    return nullptr;
  }
  // Pawns already at the palace give S more than a defence.
  if (s.pawns >= 2 && countDangerousPawns<S>() > 0) return nullptr;
  // Also reached with two majors, such as chariot and cannon, because only three or more have
  // returned by now.
  if (o.pawns == 0 && o.majors == 2 && o.chariots == 2 && s.advisors >= 1)
    return of<S>(evalRedChariotVsTwoChariots, evalBlackChariotVsTwoChariots);
  return nullptr;
}

// Step 3: S's only major is a horse.
template <Side S>
EndgameEvaluator horseEndings(const Counts<S>& c) {
  constexpr Side O = opponent(S);
  const SideMaterial &s = c.s, &o = c.o;
  if (s.horses != 1 || s.majors != 1) return chariotEndings<S>(c);
  if (o.advisors == 0 && s.pawns >= 1 && o.majors == 0)
    return of<S>(evalRedKnightPawnsVsPawns, evalBlackKnightPawnsVsPawns);
  if (s.pawns >= 1 && o.majors == 1 && o.horses == 1 && o.pawns == 0)
    return of<S>(evalRedKnightPawnsVsKnight, evalBlackKnightPawnsVsKnight);
  // A side without pawns facing one major must get past this block to the cannon tests below; any
  // other count of enemy majors ends inside it.
  if (s.pawns == 0 || o.majors != 1) {
    if (o.majors == 2 && o.horses == 2) {
      // Enemy pawns turn the ending over to O's evaluator. If only S has pawns, neither line
      // applies and the search moves on.
      if (o.pawns >= 1) return of<O>(evalRedTwoKnightsVsKnight, evalBlackTwoKnightsVsKnight);
      if (s.pawns == 0) return of<S>(evalRedKnightVsTwoKnights, evalBlackKnightVsTwoKnights);
    }
    if (o.majors != 1) return chariotEndings<S>(c);
  }
  if (o.majors == 1 && o.cannons == 1) {
    if (s.pawns == 0) return of<S>(evalRedKnightVsCannon, evalBlackKnightVsCannon);
    // S has one or two pawns here, as the pawnless case has just returned.
    if (s.pawns <= 2 && o.pawns == 0 && o.advisors == 2 && o.elephants >= 1)
      return of<S>(evalRedKnightPawnsVsCannonGuards, evalBlackKnightPawnsVsCannonGuards);
  }
  return chariotEndings<S>(c);
}

// Step 2: S's only major is a cannon.
template <Side S>
EndgameEvaluator cannonEndings(const Counts<S>& c) {
  constexpr Side O = opponent(S);
  const SideMaterial &s = c.s, &o = c.o;
  if (s.cannons != 1 || s.majors != 1) return horseEndings<S>(c);
  if (s.advisors == 0 && s.pawns == 0) {
    if (o.majors == 1) {
      if (o.cannons == 1 && s.elephants == 0 && o.pawns >= 2)
        return of<S>(evalRedBareCannonVsCannonPawns, evalBlackBareCannonVsCannonPawns);
      if (o.horses >= 1 && o.pawns >= 1)
        return of<O>(evalRedKnightPawnsVsBareCannon, evalBlackKnightPawnsVsBareCannon);
    }
    // With two enemy majors the later tests of this step cannot match, since they ask for one
    // major or none, so leaving early loses nothing.
    if (s.elephants == 0 && o.majors == 2) {
      if (o.cannons == 2 && o.pawns == 0)
        return of<O>(evalRedTwoCannonsVsBareCannon, evalBlackTwoCannonsVsBareCannon);
      return horseEndings<S>(c);
    }
    if (s.elephants == 2 && o.majors == 2) {
      if (o.cannons == 1 && o.horses == 1 && o.pawns == 0)
        return of<S>(evalRedCannonVsKnightCannon, evalBlackCannonVsKnightCannon);
      return horseEndings<S>(c);
    }
  }
  if (s.advisors == 0) {
    if (o.majors == 0) return of<O>(evalRedPawnsVsCannon, evalBlackPawnsVsCannon);
    // S has exactly one pawn here: without pawns, the lone horse and its pawn were already claimed
    // by the bare cannon test above.
    if (o.majors == 1 && o.horses >= 1 && o.pawns == 1 && s.pawns <= 1 && s.elephants >= 1)
      return of<O>(evalRedKnightPawnVsCannonPawn, evalBlackKnightPawnVsCannonPawn);
  } else if (o.majors == 0 && o.pawns <= 3) {
    // With an advisor at home S's own evaluator is used, but only up to three enemy pawns; a
    // fourth leaves the ending to the later steps.
    return of<S>(evalRedCannonVsPawns, evalBlackCannonVsPawns);
  }
  if (o.majors == 1 && o.cannons == 1 && s.pawns <= 2 && o.pawns == 0)
    return of<S>(evalRedCannonPawnsVsCannon, evalBlackCannonPawnsVsCannon);
  return horseEndings<S>(c);
}

// Step 1: S's only major is a chariot.
template <Side S>
EndgameEvaluator loneChariotEndings(const Counts<S>& c) {
  constexpr Side O = opponent(S);
  const SideMaterial &s = c.s, &o = c.o;
  if (s.chariots != 1 || s.majors != 1) return cannonEndings<S>(c);
  if (o.chariots >= 1 && (o.majors >= 2 || o.pawns >= 1)) {
    if (s.advisors == 0 && s.elephants == 0 && pawnsOnEdgeFilesOnly<S>()) {
      // Tested before the pawn case, so an enemy chariot, cannon and pawn together count as a
      // chariot and cannon ending.
      if (o.cannons == 1) return of<O>(evalRedChariotCannonVsBareChariot, evalBlackChariotCannonVsBareChariot);
      if (o.pawns >= 1 && s.pawns == 0)
        return of<S>(evalRedBareChariotVsChariotPawns, evalBlackBareChariotVsChariotPawns);
    }
    if (s.elephants >= 1 && o.cannons == 1 && o.chariots == 1 && o.horses == 0 && s.pawns == 0 && o.pawns == 0)
      return of<O>(evalRedChariotCannonVsChariot, evalBlackChariotCannonVsChariot);
  }
  if (s.pawns == 0 && o.pawns <= 1 && o.majors == 1) {
    if (o.horses == 1 && o.elephants == 2 && o.advisors == 1)
      return of<S>(evalRedChariotVsKnightGuards, evalBlackChariotVsKnightGuards);
    if (o.cannons == 1 && o.elephants == 2)
      return of<S>(evalRedChariotVsCannonElephants, evalBlackChariotVsCannonElephants);
    // Defences with other guards go down the chain: a pawnless cannon with one elephant passes the
    // cannon and horse steps and is caught in chariotEndings.
    return cannonEndings<S>(c);
  }
  if (s.pawns == 1 && o.pawns <= 1 && o.majors == 1) {
    if (o.cannons == 1 && o.elephants == 2 && o.advisors == 2)
      return of<S>(evalRedChariotPawnVsCannon, evalBlackChariotPawnVsCannon);
    return cannonEndings<S>(c);
  }
  if (o.majors == 0 && o.pawns >= 1) return of<O>(evalRedPawnsVsChariot, evalBlackPawnsVsChariot);
  if (o.majors == 2 && o.cannons == 2 && s.pawns == 0 && o.pawns == 0)
    return of<O>(evalRedTwoCannonsVsChariot, evalBlackTwoCannonsVsChariot);
  return cannonEndings<S>(c);
}

}  // namespace

template <Side S>
EndgameEvaluator selectSingleMajorEvaluator() {
  const Counts<S> c;
  if (c.s.majors == 0) return nullptr;
  // The three lone-piece steps each require a single major, so they are skipped; chariotEndings
  // itself turns away three or more majors.
  if (c.s.majors >= 2) return chariotEndings<S>(c);
  return loneChariotEndings<S>(c);
}

// The body is visible only in this source file, so both colours are instantiated here for the
// header's inline selectors to link against.
template EndgameEvaluator selectSingleMajorEvaluator<Red>();
template EndgameEvaluator selectSingleMajorEvaluator<Black>();

}  // namespace cc
