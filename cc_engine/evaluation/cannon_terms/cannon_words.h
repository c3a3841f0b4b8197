// The words the cannon terms are told in. Each term is written once, as red's
// cannons against the black king; side S plays red's part and the other side
// O the black king's, so black's copy reads every square name across the
// river (d9 becomes d0, the file stays). Terms told once for both wings of
// the palace read the names across the e-file too (d9 becomes f9) when
// `flip` is set.
#pragma once

#include <cstdint>

#include "cc_engine/evaluation/capture_sequence_threats.h"
#include "cc_engine/evaluation/full_evaluation_state.h"
#include "cc_engine/evaluation/material_counts.h"
#include "cc_engine/evaluation/palace/palace_rules.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/evaluation/threat_award.h"
#include "cc_engine/evaluation/threat_geometry.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/movers.h"
#include "cc_engine/position/piece_reach.h"
#include "cc_engine/position/pinner.h"

namespace cc::cannon_terms {

// Exchange values (for the defender, taking on the cannon's square) that end
// a cannon's terms. A central cannon is chased away by any exchange that
// costs the defender no more than a pawn; a back-rank cannon only by one the
// defender does not lose. "No legal capture" (kSeeIllegal) passes neither.
constexpr bool chasesCentralCannon(std::int32_t exchange) { return exchange >= -100; }
constexpr bool winsBackRankCannon(std::int32_t exchange) { return exchange >= 0; }

template <Side S>
struct CannonWords {
  static constexpr Side O = opponent(S);

  CannonWords(FullEvalState& state, bool flipped)
      : e(state),
        r(state.record),
        sum(state.sum<S>()),
        enemyKing(kingSquareOf<O>()),
        ownChariots(countOf<S>(kind::RedChariot)),
        enemyChariots(countOf<O>(kind::RedChariot)),
        ownMajors(majorCount[S]),
        enemyMajors(majorCount[O]),
        pawnsInZone(state.pawnsInZone<S>()),
        horsesOnPost(state.horsesOnPost<S>()),
        flip(flipped) {}

  // The same words read across the e-file.
  CannonWords mirrored() const { return CannonWords(e, !flip); }

  FullEvalState& e;
  ScoreRecord& r;
  std::int32_t& sum;
  Square enemyKing;
  int ownChariots, enemyChariots, ownMajors, enemyMajors;
  int pawnsInZone, horsesOnPost;
  bool flip;

  // ---- squares ----
  // The square of a file and rank as the term names them.
  Square square(int file, int rank) const { return redFormSquare<S>(flip ? 8 - file : file, rank); }
  Square namedSquare(const char* name) const { return cc::namedSquare<S>(name, flip); }
  // The file of a square as the term names it (a = 0 .. i = 8).
  int fileName(Square sq) const { return flip ? 8 - fileOf(sq) : fileOf(sq); }
  // The rank as the term names it: 9 is the enemy's back rank.
  static int rankName(Square sq) { return ownRank<S>(sq); }
  // 9 minus the rank: 0 on the enemy's back rank.
  static int row(Square sq) { return 9 - ownRank<S>(sq); }
  static bool below(Square sq, Square ref) { return ownRank<S>(sq) < ownRank<S>(ref); }
  Move move(const char* from, const char* to) const { return makeMoveValue(namedSquare(from), namedSquare(to)); }

  // ---- pieces ----
  static PieceIndex chariot(int i) { return pieceOf<S>(piece::RedChariot1 + i); }
  static PieceIndex cannon(int i) { return pieceOf<S>(piece::RedCannon1 + i); }
  static PieceIndex horse(int i) { return pieceOf<S>(piece::RedHorse1 + i); }
  static PieceIndex enemyChariot(int i) { return pieceOf<O>(piece::RedChariot1 + i); }
  static PieceIndex enemyCannon(int i) { return pieceOf<O>(piece::RedCannon1 + i); }
  static PieceIndex ownKing() { return pieceOf<S>(piece::RedKing); }
  static int count(PieceKind redKind) { return countOf<S>(redKind); }
  static int enemyCount(PieceKind redKind) { return countOf<O>(redKind); }

  bool own(const char* name, int type) const { return holds<S>(namedSquare(name), type); }
  bool enemy(const char* name, int type) const { return holds<O>(namedSquare(name), type); }
  bool ownPiece(const char* name) const { return holdsPieceOf<S>(namedSquare(name)); }
  bool enemyPiece(const char* name) const { return holdsPieceOf<O>(namedSquare(name)); }
  bool enemyNotKing(const char* name) const {
    const PieceIndex p = board[namedSquare(name)];
    return belongsTo(p, O) && p != pieceOf<O>(piece::RedKing);
  }
  bool empty(const char* name) const { return board[namedSquare(name)] == 0; }
  bool emptyOrEnemy(const char* name) const { return isEmptyOrHeldBy<O>(namedSquare(name)); }
  // A chariot or a pawn of S.
  bool chariotOrPawn(const char* name) const {
    return own(name, ptype::Chariot) || own(name, ptype::Pawn);
  }

  bool reaches(PieceIndex p, const char* name) const { return canSlideTo(p, namedSquare(name)) != 0; }
  bool aChariotReaches(const char* name) const {
    return reaches(chariot(0), name) || reaches(chariot(1), name);
  }
  bool steps(PieceIndex h, const char* name) const { return horseCanReach(h, namedSquare(name)) != 0; }
  int horsesStepping(const char* name) const { return steps(horse(0), name) + steps(horse(1), name); }

  bool attackedByEnemy(const char* name) const { return attackedBy<O>(namedSquare(name)) != 0; }
  bool attackedByOwn(const char* name) const { return attackedBy<S>(namedSquare(name)) != 0; }
  bool enemyCaptures(const char* name) const { return findCapturerOf<O>(namedSquare(name)) != 0; }
  // Any attacker of O, advisors and elephants included.
  bool enemyAttacker(Square sq) const { return attackerIgnoring<O>(sq, -1) != 0; }
  bool enemyAttacker(const char* name) const { return enemyAttacker(namedSquare(name)); }

  // A central cannon's square that O neither attacks nor can exchange on
  // cheaply.
  static bool exchangeSafe(Square sq) {
    return attackedBy<O>(sq) == 0 || !chasesCentralCannon(seeSquare(sq, O));
  }
  // A back-rank cannon's square on which O wins the cannon.
  static bool cannonLost(Square sq) { return attackedBy<O>(sq) != 0 && winsBackRankCannon(seeSquare(sq, O)); }
  // The capture sequence of S's pawns and chariots on the square; may award.
  std::int32_t sequence(const char* name) const { return evalCaptureSequenceThreat(namedSquare(name), S, r); }

  static bool toMove() { return sideToMove == S; }
  void award(Move m = 0) const { awardThreat<S>(r, m); }
};

// Pieces strictly between two squares of one file or rank; -1 off a line.
inline int between(Square a, Square b) {
  if (!isPlayingSquare(a) || !isPlayingSquare(b)) return -1;
  if (detail::onOneFile(a, b)) return detail::piecesBetweenOnFile(a, b);
  if (detail::onOneRank(a, b)) return detail::piecesBetweenOnRank(a, b);
  return -1;
}

// A lone black elephant on c9 (or one left without its partner on e7 or a7)
// that a chariot of S can take undefended: told for the cannon on the a-side
// of the back rank, read across the e-file for the i-side.
template <Side S>
void loneCornerElephant(const CannonWords<S>& w) {
  if (!w.enemy("c9", ptype::Elephant)) return;
  if (w.enemyCount(kind::RedElephant) != 1 && (w.enemy("e7", ptype::Elephant) || w.enemy("a7", ptype::Elephant)))
    return;
  if (!w.aChariotReaches("c9") || w.attackedByEnemy("c9")) return;
  w.sum += 100;
  if (w.enemy("d9", ptype::Advisor) && w.enemy("e8", ptype::Advisor)) w.sum += 100;
}

// A black horse on d9 blocks its own king's corner, unless S's own horse or
// chariot already screens the cannon from it.
template <Side S>
void horseInTheCorner(const CannonWords<S>& w, Square cannonSquare) {
  if (!w.enemy("d9", ptype::Horse)) return;
  auto screen = [&](const char* name) { return w.own(name, ptype::Horse) || w.own(name, ptype::Chariot); };
  if (cannonSquare == w.namedSquare("b9") && screen("c9")) return;
  if (cannonSquare == w.namedSquare("a9") && (screen("b9") || screen("c9"))) return;
  w.sum += 100;
}

}  // namespace cc::cannon_terms
