// The classic defence of a king at home: both advisors and both elephants,
// an advisor in the palace centre and an elephant in front of it.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// 1 when side S has two advisors and two elephants, its king on its home
// square (e9 / e0), an advisor on the palace centre (e8 / e1), an elephant on
// e7 / e2 and the other elephant on c9 or g9 (c0 or g0); else 0.
template <Side S>
int isClassicDefence();

inline int isBlackClassicDefence() { return isClassicDefence<Black>(); }
inline int isRedClassicDefence() { return isClassicDefence<Red>(); }

}  // namespace cc
