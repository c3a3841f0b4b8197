/*
 * Tests the text form of a window placement: ten integers separated by commas, ending with left,
 * top, right and bottom. Parsing accepts that exact form or returns nothing.
 */
#include "platform/settings/window_placement.h"

#include <gtest/gtest.h>

namespace zm {
namespace {

TEST(WindowPlacementText, FormatThenParseGivesThePlacementBack) {
  WindowPlacement w;
  w.flags = 2;
  w.showCommand = 3;
  // Negative coordinates must survive the round trip; only negative flags are refused below.
  w.minX = -32000;
  w.minY = -32000;
  w.maxX = -8;
  w.maxY = -8;
  w.left = -5;
  w.top = 10;
  w.right = 700;
  w.bottom = 690;
  const std::string text = formatPlacement(w);
  EXPECT_EQ(text, "2,3,-32000,-32000,-8,-8,-5,10,700,690");
  const auto back = parsePlacement(text);
  ASSERT_TRUE(back);
  // Formatting the parsed value again compares all ten fields at once.
  EXPECT_EQ(formatPlacement(*back), text);
}

TEST(WindowPlacementText, AnythingButTenIntegersIsRefused) {
  const char* refused[] = {
      "",
      "0,1,-1,-1,-1,-1,10,20,300",          // nine numbers
      "0,1,-1,-1,-1,-1,10,20,300,400,5",    // eleven
      "0,1,-1,-1,-1,-1,10,20,300,4oo",      // letters
      "0,1,-1,-1,-1,-1,10,20,300,400 ",     // trailing blank
      " 0,1,-1,-1,-1,-1,10,20,300,400",     // leading blank
      "0,1,-1,-1,-1,-1,10,,300,400",        // empty field
      "0;1;-1;-1;-1;-1;10;20;300;400",      // other separator
      "-1,1,-1,-1,-1,-1,10,20,300,400",     // negative flags
      "0,1,-1,-1,-1,-1,300,20,10,400",      // right left of left
      "0,1,-1,-1,-1,-1,10,400,300,400",     // no height
      "0,1,-1,-1,-1,-1,10,20,99999999999,400",  // beyond any screen
  };
  for (const char* text : refused) EXPECT_FALSE(parsePlacement(text)) << '"' << text << '"';
  // The well-formed counterpart of the lines above, 290 wide and 380 high, shows that each refusal
  // comes from the one thing changed.
  EXPECT_TRUE(parsePlacement("0,1,-1,-1,-1,-1,10,20,300,400"));
}

}  // namespace
}  // namespace zm
