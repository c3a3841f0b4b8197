#include "cc_engine/evaluation/zone_pressure.h"

#include "cc_engine/evaluation/chariot_check_threats.h"
#include "cc_engine/evaluation/material_counts.h"
#include "cc_engine/evaluation/pawn_side.h"
#include "cc_engine/position/tables/pattern_grids.h"
#include "cc_engine/position/tables/pattern_tables.h"

namespace cc {

namespace {

// Attackers per zone code 1..6: horses and chariots by boardZone, cannons by
// cannonZone.
struct ZoneCounts {
  int pieces[7] = {};
  int pawns[7] = {};
};

template <Side S>
ZoneCounts countZones() {
  ZoneCounts z;
  for (PieceIndex p = pieceOf<S>(piece::RedHorse1); p <= pieceOf<S>(piece::RedChariot2); ++p)
    ++z.pieces[boardZone[posPiece[p]]];
  for (PieceIndex p = pieceOf<S>(piece::RedCannon1); p <= pieceOf<S>(piece::RedCannon2); ++p)
    ++z.pieces[cannonZone[posPiece[p]]];
  z.pieces[0] = 0;  // captured pieces and squares without a zone
  return z;
}

template <Side S>
void countPawnZones(ZoneCounts& z) {
  findPawn<S>([&z](Square sq) {
    if constexpr (S == Red) ++z.pawns[redPawnZone[sq]];
    else ++z.pawns[blackPawnZone[sq]];
    return false;
  });
  z.pawns[0] = 0;
}

enum class Wing { Left, Right };

// One attacking side S on one wing, written as red attacking files a..d of
// black's half. The right wing reads files mirrored (a <-> i) and zone codes
// 1 <-> 3; black reads ranks mirrored and zone codes 1, 2, 3 as 4, 5, 6.
template <Side S, Wing W>
class Section {
  static constexpr Side O = opponent(S);

 public:
  Section(const ZoneCounts& own, const ZoneCounts& enemy, const SideMaterial& m, const SideMaterial& e,
          bool pawnArgument)
      : own_(own), enemy_(enemy), m_(m), e_(e), king_(kingSquareOf<O>()), pawnArgument_(pawnArgument) {}

  std::int32_t score() const;

 private:
  // Zone code 1, 2 or 3 as this section reads it (also for cornerZone,
  // cannonZone and the pawn zones).
  static constexpr int zone(int k) {
    const int mirrored = W == Wing::Left ? k : 4 - k;
    return S == Red ? mirrored : mirrored + 3;
  }
  // flankZone 2 (files a..d of black's back ranks) as this section reads it.
  static constexpr int flankOfWing() {
    if constexpr (S == Red) return W == Wing::Left ? 2 : 1;
    else return W == Wing::Left ? 8 : 4;
  }
  static constexpr int fileSideOfWing() { return W == Wing::Left ? 1 : 2; }
  static constexpr int file(int f) { return W == Wing::Left ? f : 8 - f; }

  static Square wingSquare(int f, int rank) { return redFormSquare<S>(file(f), rank); }
  bool enemyOn(int f, int rank, PieceKind k) const {
    return boardPiece[wingSquare(f, rank)] == k + kindBase(O);
  }
  bool empty(int f, int rank) const { return board[wingSquare(f, rank)] == 0; }
  bool kingOnFile(int f) const { return fileOf(king_) == file(f); }
  bool kingOn(int f, int rank) const { return king_ == wingSquare(f, rank); }

  bool inZone(PieceIndex p, int k) const { return boardZone[posPiece[p]] == zone(k); }
  int chariotsInZone1() const {
    return inZone(pieceOf<S>(piece::RedChariot1), 1) + inZone(pieceOf<S>(piece::RedChariot2), 1);
  }
  bool horseInZone1() const {
    return inZone(pieceOf<S>(piece::RedHorse1), 1) || inZone(pieceOf<S>(piece::RedHorse2), 1);
  }
  bool cannonInCorner() const {
    return cornerZone[posPiece[pieceOf<S>(piece::RedCannon1)]] == zone(1) ||
           cornerZone[posPiece[pieceOf<S>(piece::RedCannon2)]] == zone(1);
  }

  int kingStatus() const;
  bool concentrated() const;
  std::int32_t doubleCannon() const;
  std::int32_t outnumbered(int status, bool f) const;

  const ZoneCounts& own_;
  const ZoneCounts& enemy_;
  const SideMaterial &m_, &e_;
  Square king_;
  bool pawnArgument_;  // the caller's pawns-in-zone count is nonzero
};

// How open the enemy king is on this wing: 0 closed, 1 partly, 2 open.
template <Side S, Wing W>
int Section<S, W>::kingStatus() const {
  if (kingOnFile(FileF)) return 0;
  const Square beside = king_ + (W == Wing::Left ? -16 : 16);  // toward file i (a on the right)
  const bool besideHeld = board[beside] != 0 && belongsTo(board[beside], O);
  if (e_.guards() <= 2 || (empty(FileD, 9) && empty(FileC, 9) && besideHeld) ||
      kingOnFile(FileD) || kingOn(FileE, 8) || kingOn(FileE, 7))
    return 2;
  if (enemyOn(FileE, 8, kind::RedAdvisor) && enemyOn(FileF, 9, kind::RedAdvisor)) return 2;
  if (enemyOn(FileE, 8, kind::RedAdvisor) && enemyOn(FileD, 9, kind::RedAdvisor) &&
      enemyOn(FileC, 9, kind::RedElephant) && enemyOn(FileE, 7, kind::RedElephant) &&
      empty(FileD, 8))
    return 0;
  return 1;
}

template <Side S, Wing W>
bool Section<S, W>::concentrated() const {
  const Square r1 = posPiece[pieceOf<S>(piece::RedChariot1)];
  const Square r2 = posPiece[pieceOf<S>(piece::RedChariot2)];
  if (own_.pieces[zone(1)] >= 3 && chariotsInZone1() == 2 && fileOf(r1) != fileOf(r2)) {
    // A enemy cannon on the king's rank from the far wing, with no cannon of
    // ours in the corner on that rank to meet it, spoils the attack.
    bool ownCornerCannon = false, enemyFarCannon = false;
    for (PieceIndex c : {piece::RedCannon1, piece::RedCannon2}) {
      const Square mine = posPiece[pieceOf<S>(c)], theirs = posPiece[pieceOf<O>(c)];
      if (mine != 0 && cornerZone[mine] == zone(1) && shareRank(mine, king_))
        ownCornerCannon = true;
      if (theirs != 0 && cannonZone[theirs] == zone(3) && shareRank(theirs, king_))
        enemyFarCannon = true;
    }
    if (!(!ownCornerCannon && enemyFarCannon)) return true;
  }
  return chariotsInZone1() > 0 && horseInZone1() && cannonInCorner();
}

template <Side S, Wing W>
std::int32_t Section<S, W>::doubleCannon() const {
  if (m_.chariots == 0) return 0;
  const Square c1 = posPiece[pieceOf<S>(piece::RedCannon1)];
  const Square c2 = posPiece[pieceOf<S>(piece::RedCannon2)];
  if (cornerZone[c1] != zone(1) || cornerZone[c2] != zone(1) || shareFile(c1, c2)) return 0;
  bool chariotPlaced = false;
  for (PieceIndex r = pieceOf<S>(piece::RedChariot1); r <= pieceOf<S>(piece::RedChariot2); ++r) {
    const Square sq = posPiece[r];
    if (sq == 0) continue;
    if (flankZone[sq] == flankOfWing() ||
        (fileSide[sq] == fileSideOfWing() && chariotHasUnblockableCheck<S>(r) == 1)) {
      chariotPlaced = true;
      break;
    }
  }
  if (!chariotPlaced) return 0;
  const int a = enemyOn(FileD, 9, kind::RedAdvisor) || enemyOn(FileD, 7, kind::RedAdvisor) ||
                        enemyOn(FileE, 8, kind::RedAdvisor)
                    ? 0
                    : 1;
  const int b = enemyOn(FileC, 9, kind::RedElephant) || enemyOn(FileE, 7, kind::RedElephant) ||
                        enemyOn(FileA, 7, kind::RedElephant)
                    ? 0
                    : 1;
  std::int32_t v = 0;
  if (enemy_.pieces[zone(1)] <= 1) v += 100;
  if (a == 1 && b == 1) v += 100;
  return v + 50 * a + 50 * b;
}

// The attackers in and next to the wing outnumber its defenders.
template <Side S, Wing W>
std::int32_t Section<S, W>::outnumbered(int status, bool f) const {
  const int rz1 = own_.pieces[zone(1)], bz1 = enemy_.pieces[zone(1)];
  const int t = own_.pieces[zone(2)] + rz1;
  const bool open = status == 2 && f;
  const bool kingFileE = kingOnFile(FileE) && empty(FileC, 9);
  const bool cornerFree = empty(FileD, 9) || kingOn(FileD, 9);
  const bool horse = kingOnFile(FileD) && horseInZone1();
  const int chariots = chariotsInZone1();
  std::int32_t v = 0;
  const auto guardTerm = [&] {
    if (rz1 > 2 || (m_.chariots > 0 && m_.cannons == 0))
      v += 100 * (2 - e_.elephants) / 4 + 100 * (2 - e_.advisors) / 4;
  };
  if (t == bz1 + 1) {
    if (open && rz1 > 1) v += 33 * rz1;
    if (kingFileE || e_.elephants < 2 || e_.advisors == 0 || kingOnFile(FileD))
      v += cornerFree ? 50 : 33;
    else
      v += 25;
  } else if (t == bz1 + 2) {
    guardTerm();
    if (rz1 > 2) v += open ? 150 : 50;
    const bool weak = kingFileE || e_.elephants < 2 || e_.advisors == 0 || kingOnFile(FileD);
    if ((m_.majors < 3 && m_.chariots == 0) || !weak) v += 33;
    else v += cornerFree ? 75 : 50;
    if (bz1 == 0) v += 33;
    if (horse) v += chariots == 2 ? 183 : chariots == 1 ? 108 : 33;
  } else if (t > bz1 + 2) {
    guardTerm();
    if (rz1 > 2) v += open ? 200 : 100;
    if (e_.advisors == 0) {
      v += 100;
    } else if (enemyOn(FileE, 8, kind::RedAdvisor)) {
      v += enemyOn(FileF, 9, kind::RedAdvisor) && !enemyOn(FileC, 9, kind::RedElephant) ? 100 : 25;
    } else {
      v += 50;
    }
    const bool alone = bz1 == 0 && f;
    if (kingFileE || e_.elephants < 2 || e_.advisors < 2 || kingOnFile(FileD)) {
      if (status == 2 && cornerFree) v += alone ? 150 : 75;
      else v += alone ? 118 : 100;
    } else {
      v += alone ? 141 : 66;
    }
    if (horse) v += (chariots == 2 ? 200 : chariots == 1 ? 100 : 0) + 75;
    if (chariots > 0) v += 25;
    if (e_.advisors < 2) v += 50 * (2 - e_.advisors);
  }
  return v;
}

template <Side S, Wing W>
std::int32_t Section<S, W>::score() const {
  const int rz1 = own_.pieces[zone(1)], bz1 = enemy_.pieces[zone(1)];
  const Square c1 = posPiece[pieceOf<S>(piece::RedCannon1)];
  const Square c2 = posPiece[pieceOf<S>(piece::RedCannon2)];
  // With no attacker in the wing or next to it every term below is 0, but for
  // the two that ask for both cannons on the wing.
  if (rz1 == 0 && own_.pieces[zone(2)] == 0 && !(cornerZone[c1] == zone(1) && cornerZone[c2] == zone(1)) &&
      !(boardZone[c1] == zone(1) && boardZone[c2] == zone(1)))
    return 0;
  const int chariots = chariotsInZone1();
  std::int32_t v = 0;
  if (rz1 > 2 || (rz1 > 1 && own_.pawns[zone(1)] > 0)) v += chariots > 0 ? 50 : 25;
  const int status = kingStatus();
  if (status == 0) {
    if (rz1 >= 2 && rz1 == bz1 + 1) v += 25;
    else if (rz1 == bz1 + 2) v += 50;
    else if (rz1 > bz1 + 2) v += 100;
    return v;
  }
  v += doubleCannon();
  if ((m_.majors >= 3 || m_.chariots > 0) && pawnArgument_ && own_.pawns[zone(1)] > 0 && rz1 > 1)
    v += 100 * rz1 / 3;
  if (m_.cannons == 2 && boardZone[c1] == zone(1) && boardZone[c2] == zone(1) && shareFile(c1, c2))
    v -= 50;  // cannons stacked on one file of the wing
  const bool f = concentrated();
  const bool enemyChariotThere = boardZone[posPiece[pieceOf<O>(piece::RedChariot1)]] == zone(1) ||
                                 boardZone[posPiece[pieceOf<O>(piece::RedChariot2)]] == zone(1);
  if (rz1 > 2 && !enemyChariotThere && status == 2 && f) v += 100;
  return v + outnumbered(status, f);
}

// Maluses that do not depend on the wing, written for S = red: a chariot on
// the enemy's third rank of a wing it holds alone, stuck behind a piece; and a
// wing held by a single piece that is not a horse.
template <Side S>
std::int32_t lonelyAttackers(const ZoneCounts& own, const SideMaterial& m, const SideMaterial& e) {
  constexpr int base = S == Red ? 0 : 3;  // zone codes 1..3 of red, 4..6 of black
  std::int32_t v = 0;
  if (e.majors > 1 && m.chariots > 0) {
    for (int f : {FileG, FileC}) {
      const int z = (f == FileG ? 3 : 1) + base;
      if (own.pieces[z] != 1) continue;
      const bool chariotThere = holdsKind<S>(f, 8, kind::RedChariot, S) ||
                                holdsKind<S>(f, 7, kind::RedChariot, S);
      const PieceIndex blocker = board[redFormSquare<S>(f, 6)];
      if (!chariotThere || blocker == 0) continue;
      v -= belongsTo(blocker, S) ? 33 : 75;
    }
  }
  if (m.majors < 5) {
    for (int z : {3 + base, 1 + base}) {
      if (own.pieces[z] != 1) continue;
      const bool horse = boardZone[posPiece[pieceOf<S>(piece::RedHorse1)]] == z ||
                         boardZone[posPiece[pieceOf<S>(piece::RedHorse2)]] == z;
      if (!horse) v -= 20;
    }
  }
  return v;
}

// Enemy guards already gone are worth more when three attackers stand on two
// neighbouring zones of the enemy half.
template <Side S>
std::int32_t missingGuards(const ZoneCounts& own, const SideMaterial& e) {
  constexpr int base = S == Red ? 0 : 3;
  if (own.pieces[1 + base] + own.pieces[2 + base] <= 2 &&
      own.pieces[2 + base] + own.pieces[3 + base] <= 2)
    return 0;
  return (e.elephants == 0 ? 50 : 0) + (e.advisors == 0 ? 50 : 0);
}

}  // namespace

void evalZonePressure(std::int32_t& redResult, std::int32_t& blackResult, int redPawnArgument,
                      int blackPawnArgument) {
  const SideMaterial red = materialOf<Red>(), black = materialOf<Black>();
  if (red.majors < 3 && black.majors < 3 && !(red.majors >= 2 && red.pawns > 0) &&
      !(black.majors >= 2 && black.pawns > 0))
    return;
  ZoneCounts rz = countZones<Red>(), bz = countZones<Black>();
  if (redPawnArgument != 0 && (rz.pieces[1] > 1 || rz.pieces[3] > 1)) countPawnZones<Red>(rz);
  if (blackPawnArgument != 0 && (bz.pieces[4] > 1 || bz.pieces[6] > 1)) countPawnZones<Black>(bz);
  const bool redArg = redPawnArgument != 0, blackArg = blackPawnArgument != 0;
  // The material is read once here and shared by every section and term.
  redResult += Section<Red, Wing::Left>(rz, bz, red, black, redArg).score();
  redResult += Section<Red, Wing::Right>(rz, bz, red, black, redArg).score();
  blackResult += Section<Black, Wing::Left>(bz, rz, black, red, blackArg).score();
  blackResult += Section<Black, Wing::Right>(bz, rz, black, red, blackArg).score();
  blackResult += missingGuards<Black>(bz, red);
  redResult += missingGuards<Red>(rz, black);
  redResult += lonelyAttackers<Red>(rz, red, black);
  blackResult += lonelyAttackers<Black>(bz, black, red);
}

}  // namespace cc
