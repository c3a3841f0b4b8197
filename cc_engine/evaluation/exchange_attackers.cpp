// The attacker stages of the exchange evaluation, least valuable first.
#include <bit>
#include <iterator>

#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/movement_rules.h"

namespace cc {
namespace {

enum class Probe : std::uint8_t {
  PawnBehind,
  PawnSideA,  // the pawn one file toward a
  PawnSideI,  // the pawn one file toward i
  // The advisors on the four diagonal neighbours: toward a, then toward i,
  // each first from behind the square (toward the side's own back rank).
  AdvisorABehind,
  AdvisorAFront,
  AdvisorIBehind,
  AdvisorIFront,
  Elephant1,
  Elephant2,
  Horse1,
  Horse2,
  Cannon1,
  Cannon2,
  Chariot1,
  Chariot2,
  King,
};

constexpr Probe kAllStages[] = {
    Probe::PawnBehind,    Probe::PawnSideA,     Probe::PawnSideI,      Probe::AdvisorABehind,
    Probe::AdvisorAFront, Probe::AdvisorIBehind, Probe::AdvisorIFront, Probe::Elephant1,
    Probe::Elephant2,     Probe::Horse1,        Probe::Horse2,         Probe::Cannon1,
    Probe::Cannon2,       Probe::Chariot1,      Probe::Chariot2,       Probe::King};
constexpr Probe kPawnRookStages[] = {Probe::PawnBehind, Probe::PawnSideA, Probe::PawnSideI,
                                     Probe::Chariot1, Probe::Chariot2};
constexpr Probe kRookStages[] = {Probe::Chariot1, Probe::Chariot2};
static_assert(std::size(kAllStages) < kSeeNoAttacker);

template <Side S>
bool hasKind(int redKind) {
  return pieceCountOfKind[redKind + kindBase(S) - 1] > 0;
}

// A pawn of S on `from` that steps onto `to`.
template <Side S>
Square pawnOn(Square from) {
  return boardPiece[from] == kind::RedPawn + kindBase(S) ? from : 0;
}

template <Side S>
Square advisorOn(Square from, Square to) {
  const auto& palace = palaceOf<S>();
  if (!palace[to]) return 0;
  return boardPiece[from] == kind::RedAdvisor + kindBase(S) ? from : 0;
}

template <Side S>
Square elephantAttacker(PieceIndex p, Square to) {
  const Square from = posPiece[p];
  if (from == 0 || from == to) return 0;
  // The eye table lets a river-bank elephant step across; it never may.
  if (!elephantSquares<S>()[to]) return 0;
  return elephantStepsTo(from, to) ? from : 0;
}

Square horseAttacker(PieceIndex p, Square to) {
  const Square from = posPiece[p];
  if (from == 0 || from == to) return 0;
  return horseJumpsTo(from, to) ? from : 0;
}

Square cannonAttacker(PieceIndex p, Square to) {
  const Square from = posPiece[p];
  if (from == 0 || from == to) return 0;
  return cannonCanCapture(to, p) ? from : 0;
}

Square chariotAttacker(PieceIndex p, Square to) {
  const Square from = posPiece[p];
  if (from == 0 || from == to) return 0;
  return canSlideTo(p, to) ? from : 0;
}

template <Side S>
Square kingAttacker(Square to) {
  const auto& palace = palaceOf<S>();
  const Square from = posPiece[piece::RedKing + pieceBase(S)];
  if (!palace[to]) return 0;
  const int d = to - from;
  return (d == 1 || d == -1 || d == 16 || d == -16) ? from : 0;
}

// Inlined into the stage loop, whose every pass would otherwise pay a call.
template <Side S>
[[gnu::always_inline]] inline Square probe(Probe which, Square to) {
  const PieceIndex base = pieceBase(S);
  // One rank toward the side's own back rank: a red pawn steps to sq - 1, a
  // black one to sq + 1.
  int behind = 1;
  if constexpr (S == Black) behind = -1;  // black's pawns advance the other way
  switch (which) {
    case Probe::PawnBehind:
      return hasKind<S>(kind::RedPawn) ? pawnOn<S>(to + behind) : 0;
    case Probe::PawnSideA:
      return hasKind<S>(kind::RedPawn) && acrossRiver<S>(to) ? pawnOn<S>(to + 16) : 0;
    case Probe::PawnSideI:
      return hasKind<S>(kind::RedPawn) && acrossRiver<S>(to) ? pawnOn<S>(to - 16) : 0;
    case Probe::AdvisorABehind:
      return hasKind<S>(kind::RedAdvisor) ? advisorOn<S>(to + 16 + behind, to) : 0;
    case Probe::AdvisorAFront:
      return hasKind<S>(kind::RedAdvisor) ? advisorOn<S>(to + 16 - behind, to) : 0;
    case Probe::AdvisorIBehind:
      return hasKind<S>(kind::RedAdvisor) ? advisorOn<S>(to - 16 + behind, to) : 0;
    case Probe::AdvisorIFront:
      return hasKind<S>(kind::RedAdvisor) ? advisorOn<S>(to - 16 - behind, to) : 0;
    case Probe::Elephant1:
      return hasKind<S>(kind::RedElephant) ? elephantAttacker<S>(base + piece::RedElephant1, to) : 0;
    case Probe::Elephant2:
      return hasKind<S>(kind::RedElephant) ? elephantAttacker<S>(base + piece::RedElephant2, to) : 0;
    case Probe::Horse1:
      return hasKind<S>(kind::RedHorse) ? horseAttacker(base + piece::RedHorse1, to) : 0;
    case Probe::Horse2:
      return hasKind<S>(kind::RedHorse) ? horseAttacker(base + piece::RedHorse2, to) : 0;
    case Probe::Cannon1:
      return hasKind<S>(kind::RedCannon) ? cannonAttacker(base + piece::RedCannon1, to) : 0;
    case Probe::Cannon2:
      return hasKind<S>(kind::RedCannon) ? cannonAttacker(base + piece::RedCannon2, to) : 0;
    case Probe::Chariot1:
      return hasKind<S>(kind::RedChariot) ? chariotAttacker(base + piece::RedChariot1, to) : 0;
    case Probe::Chariot2:
      return hasKind<S>(kind::RedChariot) ? chariotAttacker(base + piece::RedChariot2, to) : 0;
    case Probe::King:
      return kingAttacker<S>(to);
  }
  return 0;
}

constexpr std::uint32_t bit(Probe p) { return 1u << static_cast<int>(p); }

// The full list runs in probe order, so a stage is its probe's number.
constexpr bool stagesInProbeOrder() {
  for (std::size_t k = 0; k < std::size(kAllStages); ++k)
    if (static_cast<std::size_t>(kAllStages[k]) != k) return false;
  return true;
}
static_assert(stagesInProbeOrder());

// The probes that can find anything on `to` at all: the side still has the
// kind, and the kind may stand on the square. Every other probe gives 0.
template <Side S>
std::uint32_t possibleProbes(Square to) {
  std::uint32_t m = 0;
  if (hasKind<S>(kind::RedPawn)) {
    m |= bit(Probe::PawnBehind);
    if (acrossRiver<S>(to)) m |= bit(Probe::PawnSideA) | bit(Probe::PawnSideI);
  }
  const bool inPalace = palaceOf<S>()[to];
  if (inPalace && hasKind<S>(kind::RedAdvisor))
    m |= bit(Probe::AdvisorABehind) | bit(Probe::AdvisorAFront) | bit(Probe::AdvisorIBehind) |
         bit(Probe::AdvisorIFront);
  if (elephantSquares<S>()[to] && hasKind<S>(kind::RedElephant)) m |= bit(Probe::Elephant1) | bit(Probe::Elephant2);
  if (hasKind<S>(kind::RedHorse)) m |= bit(Probe::Horse1) | bit(Probe::Horse2);
  if (hasKind<S>(kind::RedCannon)) m |= bit(Probe::Cannon1) | bit(Probe::Cannon2);
  if (hasKind<S>(kind::RedChariot)) m |= bit(Probe::Chariot1) | bit(Probe::Chariot2);
  if (inPalace) m |= bit(Probe::King);
  return m;
}

// The full list, stepping over the probes that cannot find anything.
template <Side S>
Square nextOfAllStages(Square square, int& stage) {
  if (stage >= 0 && static_cast<std::size_t>(stage) < std::size(kAllStages)) {
    std::uint32_t live = possibleProbes<S>(square) & (~0u << stage);
    while (live != 0) {
      const int k = std::countr_zero(live);
      live &= live - 1;
      stage = k + 1;
      if (const Square from = probe<S>(static_cast<Probe>(k), square)) return from;
    }
  }
  stage = kSeeNoAttacker;
  return 0;
}

template <Side S, std::size_t N>
Square nextAttacker(const Probe (&stages)[N], Square square, int& stage) {
  while (stage >= 0 && static_cast<std::size_t>(stage) < N) {
    const Square from = probe<S>(stages[stage++], square);
    if (from != 0) return from;
  }
  stage = kSeeNoAttacker;
  return 0;
}

template <std::size_t N>
Square nextAttackerOf(Side side, const Probe (&stages)[N], Square square, int& stage) {
  if (!isPlayingSquare(square)) {
    stage = kSeeNoAttacker;
    return 0;
  }
  return side == Red ? nextAttacker<Red>(stages, square, stage)
                     : nextAttacker<Black>(stages, square, stage);
}

}  // namespace

Square seeNextAttacker(Side side, Square square, int& stage) {
  if (!isPlayingSquare(square)) {
    stage = kSeeNoAttacker;
    return 0;
  }
  return side == Red ? nextOfAllStages<Red>(square, stage) : nextOfAllStages<Black>(square, stage);
}

Square seeNextAttackerPawnRook(Side side, Square square, int& stage) {
  return nextAttackerOf(side, kPawnRookStages, square, stage);
}

Square seeNextAttackerRook(Side side, Square square, int& stage) {
  return nextAttackerOf(side, kRookStages, square, stage);
}

}  // namespace cc
