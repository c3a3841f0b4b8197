/*
 * Checks the recognisers of one set defence, with the king at home, an advisor in the palace
 * centre and an elephant in front, by placing each formation for black and then, colour mirrored,
 * for red, and expecting the same 1 or 0.
 */
#include <gtest/gtest.h>

#include "cc_engine/evaluation/palace/classic_defence.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

constexpr PieceIndex RK = 1, BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BE2 = 21;

TEST(ClassicDefence, AdvisorInTheCentreElephantInFront) {
  struct Case {
    const char* what;
    test::NamedPlacement black;
    int expected;
  };
  // The first two rows vary the free advisor and elephant; the other four each spoil one part: the
  // second elephant's square, the centre advisor, the king's square, the second advisor.
  const Case cases[] = {
      {"advisors e8 and d9, elephants e7 and g9", {{BK, "e9"}, {BA1, "e8"}, {BA2, "d9"}, {BE1, "e7"}, {BE2, "g9"}}, 1},
      {"the other elephant on c9", {{BK, "e9"}, {BA1, "e8"}, {BA2, "f9"}, {BE1, "e7"}, {BE2, "c9"}}, 1},
      {"the other elephant on a7", {{BK, "e9"}, {BA1, "e8"}, {BA2, "f9"}, {BE1, "e7"}, {BE2, "a7"}}, 0},
      {"no advisor on e8", {{BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BE1, "e7"}, {BE2, "g9"}}, 0},
      {"the king stepped to e8's side", {{BK, "d9"}, {BA1, "e8"}, {BA2, "f9"}, {BE1, "e7"}, {BE2, "g9"}}, 0},
      {"one advisor short", {{BK, "e9"}, {BA1, "e8"}, {BE1, "e7"}, {BE2, "g9"}}, 0},
  };
  for (const Case& c : cases) {
    test::Placement black = test::placement(c.black);
    test::Placement withRed = black;
    withRed.emplace_back(RK, test::sq("d0"));
    test::placePieces(withRed, Red);
    EXPECT_EQ(isBlackClassicDefence(), c.expected) << c.what;
    // The same defence for red is the colour mirror.
    test::Placement red = test::colourMirrored(black);
    // The red king went into a copy, so the mirror holds no black king yet and this adds the only
    // one.
    red.emplace_back(BK, test::sq("d9"));
    test::placePieces(red, Red);
    EXPECT_EQ(isRedClassicDefence(), c.expected) << c.what << " (red)";
  }
}

}  // namespace
}  // namespace cc
