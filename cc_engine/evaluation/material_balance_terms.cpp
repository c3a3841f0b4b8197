#include "cc_engine/evaluation/material_terms.h"
#include "cc_engine/evaluation/zone_pressure.h"

namespace cc {

namespace {

// Each side weak in majors: a chariot against none, and cannons without
// advisors.
void weakMajors(FullEvalState& e) {
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  if (r.chariots > 0 && b.chariots == 0) e.record.blackSum -= 50;
  if (b.chariots > 0 && r.chariots == 0) e.record.redSum -= 50;
  if (b.advisors == 0 && b.majors > 0 && b.cannons == b.majors) e.record.blackSum -= 50;
  if (r.advisors == 0 && r.majors > 0 && r.cannons == r.majors) e.record.redSum -= 50;
}

// Extra pawns. The two sides differ in one test: black's value drops to 16
// when it has fewer majors than red, red's when it has less phase material.
void extraPawns(FullEvalState& e, int k) {
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  if (b.majors > 0 && b.pawns > r.pawns &&
      !(b.weight < r.weight && (b.majors < 2 || (b.chariots == 0 && r.chariots > 0))))
    e.record.blackSum += (b.pawns - r.pawns) * (r.chariots > 0 || b.majors < r.majors ? 16 : k + 33);
  if (r.majors > 0 && r.pawns > b.pawns &&
      !(r.weight < b.weight && (r.majors < 2 || (r.chariots == 0 && b.chariots > 0))))
    e.record.redSum += (r.pawns - b.pawns) * (b.chariots > 0 || r.weight < b.weight ? 16 : k + 33);
}

// The side with more phase material, when it can still win.
template <Side S>
void materialAdvantage(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial &m = e.mat<S>(), &o = e.mat<O>();
  if (e.winning[S] != 1 || m.weight <= o.weight) return;
  std::int32_t& sum = e.sum<S>();
  if (m.majors == 2 && o.majors > 2) {
    // Two minor pieces of one kind against three majors hardly win.
    if ((m.cannons == 2 || m.horses == 2) && (o.advisors > 0 || o.elephants > 0)) {
      sum += m.pawns == 0 ? -450 : m.pawns * 100 / 3 - 200;
      return;
    }
    if (m.pawns == 0 && o.hasFullGuards()) {
      sum -= 450;
      return;
    }
  }
  sum += 50 + (m.chariots > 0 && m.chariots >= o.chariots ? 50 : 0);
  if (m.weight >= o.weight + 4) {
    const int c1 = m.majors >= 3 || (m.majors == 2 && m.chariots > 0);
    const int c2 = m.majors >= 3 || (m.majors == 2 && m.horses > 0) || m.chariots > 0;
    const int c3 = o.guards() == 4 && m.chariots == 0;
    sum += 50 * c1 + (o.chariots == 0 ? 66 : 0) +
           ((((m.majors > 1 ? 40 : 30) - o.weight) * c2 / 7) * 100) / 3 -
           (m.majors <= 2 ? 100 * c3 : 0);
    const int t = (40 - o.weight) / 7;
    if (m.weight >= o.weight + 9) sum += t * 100 / 3 + 75;
    if (m.weight >= o.weight + 14) sum += t * 100 / 2 + 150;
    if (m.weight >= o.weight + 19) sum += (t + 2) * 100;
  }
}

// The light evaluation counts any chariot beside the two cannons; the full
// one asks for exactly one.
template <Side S>
void twoCannonsAndChariot(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial &m = e.mat<S>(), &o = e.mat<O>();
  const bool chariots = e.terms == TermSet::Light ? m.chariots > 0 : m.chariots == 1;
  if (m.cannons == 2 && chariots && o.cannons == 0 && o.chariots == 2)
    e.sum<S>() += 50 * ((m.guards() == 4) + (o.pawns == 0));
}

}  // namespace

void evalMaterialBalance(FullEvalState& e) {
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  if (e.phase == 0 || r.chariots == 0 || b.chariots == 0) {
    const int k = e.phase == 0 ? 33 : 0;
    const bool redWeak = (r.majors <= 4 && r.chariots == 0) || r.majors <= 2;
    const bool blackWeak = (b.majors <= 4 && b.chariots == 0) || b.majors <= 2;
    if (redWeak && blackWeak) weakMajors(e);
    else extraPawns(e, k);
  }
  if ((r.majors >= 1 || b.majors >= 1) && r.weight != b.weight) {
    materialAdvantage<Red>(e);
    materialAdvantage<Black>(e);
  }
  // The same entry test as zone pressure's own: a side with 3 majors, or 2
  // with pawns.
  if (r.majors >= 3 || b.majors >= 3 || (r.majors >= 2 && r.pawns > 0) ||
      (b.majors >= 2 && b.pawns > 0)) {
    std::int32_t red = 0, black = 0;
    evalZonePressure(red, black, e.record.redPawnsInZone, e.record.blackPawnsInZone);
    e.record.redSum += red;
    e.record.blackSum += black;
  }
  if (r.horses == 0 && b.horses == 0) {
    twoCannonsAndChariot<Red>(e);
    twoCannonsAndChariot<Black>(e);
  }
}

}  // namespace cc
