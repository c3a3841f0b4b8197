/*
 * Checks how LogCounter decides, from line and character counts alone, when a log must be cleared
 * before the next line and how much of that line to keep.
 */
#include "player/windows/log_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zm {
namespace {

TEST(LogText, ClearsBeforeTheLineThatWouldPassFiveThousandLines) {
  LogCounter log;
  for (std::size_t i = 1; i <= kLogLineLimit; ++i) {
    const LogCounter::Step step = log.add("Book move found");
    ASSERT_FALSE(step.clearFirst) << i;
    // The text has 15 characters, so it is kept whole.
    EXPECT_EQ(step.keep, 15u);
  }
  EXPECT_EQ(log.lines(), kLogLineLimit);
  const LogCounter::Step step = log.add("one more");
  EXPECT_TRUE(step.clearFirst);
  EXPECT_EQ(log.lines(), 1u);
  // Counting restarts with the new line: 8 characters and 2 for the line end.
  EXPECT_EQ(log.chars(), 10u);
}

TEST(LogText, ClearsBeforeTheLineThatWouldPassTheCharacterLimit) {
  // 499 lines of 1000 characters and their line ends fill 499 998 characters.
  LogCounter log;
  const std::string line(1000, 'x');
  for (int i = 0; i < 499; ++i) ASSERT_FALSE(log.add(line).clearFirst) << i;
  EXPECT_EQ(log.chars(), 499u * 1002u);
  // 499 998 + 2 = 500 000, so a log may reach the limit exactly.
  EXPECT_TRUE(log.add("").clearFirst == false);  // a bare line end still fits
  const LogCounter::Step step = log.add(line);
  EXPECT_TRUE(step.clearFirst);
  EXPECT_EQ(step.keep, 1000u);
  EXPECT_EQ(log.lines(), 1u);
}

TEST(LogText, ALineLongerThanAnyLogIsCutAndCountedByItsBreaks) {
  LogCounter log;
  log.add("first");
  const LogCounter::Step step = log.add(std::string(kLogCharacterLimit + 7, 'y'));
  EXPECT_TRUE(step.clearFirst);
  // Two characters are left for the line end, which brings the total exactly to the limit.
  EXPECT_EQ(step.keep, kLogCharacterLimit - 2);
  EXPECT_EQ(log.chars(), kLogCharacterLimit);

  log.reset();
  log.add("two\nlines");
  // One break inside the text and one line end make two lines.
  EXPECT_EQ(log.lines(), 2u);
}

}  // namespace
}  // namespace zm
