/*
 * Draws random placements in two ways. The version taking options puts both kings down first, then
 * the other pieces on random free squares their rules allow, and throws the whole board away when
 * the check conditions fail; setRandomPosition hands its result to the position set-up. The
 * version without options tests no such condition, so it returns its first draw, and it takes its
 * allowed squares from the engine's tables instead of the arithmetic here.
 */
#include "tests/support/random_positions.h"

#include "cc_engine/position/advisor_elephant_squares.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "tests/support/reference_rules.h"

namespace cc::test {

namespace {

// Lets one set of rank limits serve both sides: Black's back rank 9 becomes 0 and its rank 5
// becomes 4.
int ownRank(Side s, int rank) { return s == Red ? rank : 9 - rank; }

// Squares a piece of this type and side can ever stand on.
bool canStand(int type, Side s, int f, int r) {
  const int own = ownRank(s, r);
  switch (type) {
    case ptype::King:
      return f >= 3 && f <= 5 && own <= 2;
    case ptype::Advisor:
      // The odd sum leaves the five advisor points: d0 gives 3 + 0 and e1 gives 4 + 1, while e0
      // gives 4 and is refused.
      return f >= 3 && f <= 5 && own <= 2 && (f + own) % 2 == 1;
    case ptype::Elephant:
      // Halving both coordinates leaves seven points: c0 gives 1 + 0 and a2 gives 0 + 1, but a0
      // gives 0.
      return own <= 4 && f % 2 == 0 && own % 2 == 0 && (f / 2 + own / 2) % 2 == 1;
    case ptype::Pawn:
      // Before the river a pawn has only moved straight ahead, so it is still on a file it started
      // from.
      return own >= 5 || (own >= 3 && f % 2 == 0);
    default:
      return true;
  }
}

// Squares near a king: its palace and the files c..g of the four ranks in
// front of it, where most attacking patterns live.
bool nearKing(Square king, int f, int r) {
  const int kr = rankOf(king);
  const int dr = kr <= 2 ? r - kr : kr - r;  // ranks in front of the king
  return f >= 2 && f <= 6 && dr >= -2 && dr <= 5;
}

}  // namespace

Placement randomPlacement(std::mt19937& rng, const RandomPositionOptions& o) {
  std::uniform_real_distribution<double> coin(0.0, 1.0);
  for (;;) {
    Placement pieces;
    ref::Board b;
    auto place = [&](PieceIndex p, Square centre) {
      const Side s = ref::sideOf(p);
      const int type = ref::typeOf(p);
      const bool crowd = centre != 0 && coin(rng) < 0.7;
      std::vector<Square> choices;
      for (int f = 0; f < 9; ++f)
        for (int r = 0; r < 10; ++r) {
          const Square sq = squareAt(f, r);
          if (b[sq] == 0 && canStand(type, s, f, r) && (!crowd || nearKing(centre, f, r)))
            choices.push_back(sq);
        }
      // A piece with no free square is left out, so the placement may lack a piece that was drawn.
      if (choices.empty()) return;
      const Square sq = choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(rng)];
      b.at[sq] = static_cast<std::int8_t>(p);
      pieces.emplace_back(p, sq);
    };
    place(piece::RedKing, 0);
    place(piece::BlackKing, 0);
    // Both kings have found a square, as nothing else was on the board yet, so these entries
    // exist, red's first.
    const Square kings[2] = {pieces[0].second, pieces[1].second};
    for (PieceIndex p = 2; p <= 32; ++p) {
      if (p == piece::BlackKing || coin(rng) >= o.keepProbability) continue;
      const Side s = ref::sideOf(p);
      Square centre = 0;
      if (o.crowding == Crowding::AroundEnemyKing && s == o.toMove) centre = kings[opponent(s)];
      if (o.crowding == Crowding::AroundOwnKing && s != o.toMove) centre = kings[o.toMove];
      place(p, centre);
    }
    // kingInCheck also reports facing kings, so this one test refuses both.
    if (ref::kingInCheck(b, opponent(o.toMove))) continue;
    // Kings alone can never meet this, so the loop needs a keepProbability above 0 to end.
    if (o.sideToMoveInCheck && !ref::kingInCheck(b, o.toMove)) continue;
    return pieces;
  }
}

void setRandomPosition(std::mt19937& rng, const RandomPositionOptions& options) {
  setPositionKeepingTables(randomPlacement(rng, options), options.toMove);
}

Placement randomPlacement(std::mt19937& rng) {
  bool taken[kSquareTableSize] = {};
  Placement out;
  const double density = std::uniform_real_distribution<double>(0.2, 0.9)(rng);
  auto pick = [&](PieceIndex p, auto allowed) {
    std::vector<Square> free;
    for (Square s = kFirstPlayingSquare; s <= kLastPlayingSquare; ++s)
      if (onBoard[s] && !taken[s] && allowed(s)) free.push_back(s);
    if (free.empty()) return;
    const Square s = free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(rng)];
    taken[s] = true;
    out.emplace_back(p, s);
  };
  pick(piece::RedKing, [](Square s) { return redPalace[s] != 0; });
  pick(piece::BlackKing, [](Square s) { return blackPalace[s] != 0; });
  std::bernoulli_distribution present(density);
  for (PieceIndex p = 2; p <= 32; ++p) {
    if (p == piece::BlackKing || !present(rng)) continue;
    const bool black = p > 16;
    switch (pieceType[p]) {
      case ptype::Advisor:
        pick(p, [black](Square s) { return (black ? blackAdvisorSquares : redAdvisorSquares)[s] != 0; });
        break;
      case ptype::Elephant:
        pick(p, [black](Square s) { return (black ? blackElephantSquares : redElephantSquares)[s] != 0; });
        break;
      default:
        pick(p, [](Square) { return true; });
    }
  }
  return out;
}

}  // namespace cc::test
