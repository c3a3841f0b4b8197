/*
 * Tests one fixed home formation, written in black's squares and mirrored by rank for red, with
 * the piece counts settled before the squares are read.
 */
#include "cc_engine/evaluation/palace/classic_defence.h"

#include "cc_engine/evaluation/palace/palace_rules.h"

namespace cc {

using namespace square_names;

template <Side S>
int isClassicDefence() {
  // Squares named from black's side; red reads them on the mirrored ranks.
  auto own = [](Square blackView) { return S == Black ? blackView : rankMirrored(blackView); };
  if (countOf<S>(kind::RedAdvisor) != 2 || countOf<S>(kind::RedElephant) != 2) return 0;
  if (kingSquareOf<S>() != own("e9"_sq)) return 0;
  if (!isAdvisorOf<S>(own("e8"_sq)) || !holds<S>(own("e7"_sq), ptype::Elephant)) return 0;
  // With exactly two elephants and one already on e7, at most one of these squares can match.
  return holds<S>(own("g9"_sq), ptype::Elephant) || holds<S>(own("c9"_sq), ptype::Elephant) ? 1 : 0;
}

template int isClassicDefence<Red>();
template int isClassicDefence<Black>();

}  // namespace cc
