#include "player/services/log_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zm {
namespace {

class LogLinesTest : public ::testing::Test {
 protected:
  void SetUp() override { resetLog(); }
  void TearDown() override { resetLog(); }
};

TEST_F(LogLinesTest, LinesBeforeTheWindowOpensAreHandedToItThenForwarded) {
  appendLogLine("Cannot load Qubrix.dll");
  appendLogLine("Nb total endgame files=0");
  std::vector<std::string> shown;
  const std::vector<std::string> kept =
      attachLogSink([&](std::string_view line) { shown.emplace_back(line); });
  EXPECT_EQ(kept, (std::vector<std::string>{"Cannot load Qubrix.dll", "Nb total endgame files=0"}));
  EXPECT_TRUE(keptLogLines().empty());

  appendLogLine("Book 1 loaded");
  EXPECT_EQ(shown, std::vector<std::string>{"Book 1 loaded"});
  EXPECT_TRUE(keptLogLines().empty());

  // The window closes: lines are kept again for the next one.
  EXPECT_TRUE(attachLogSink(nullptr).empty());
  appendLogLine("after close");
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(keptLogLines(), std::vector<std::string>{"after close"});
}

TEST_F(LogLinesTest, KeepsAtMost5000LinesAndEmptiesBeforeTheNext) {
  for (int i = 0; i < 5000; ++i) appendLogLine("line " + std::to_string(i));
  ASSERT_EQ(keptLogLines().size(), 5000u);
  EXPECT_EQ(keptLogLines().front(), "line 0");
  EXPECT_EQ(keptLogLines().back(), "line 4999");
  appendLogLine("line 5000");
  EXPECT_EQ(keptLogLines(), std::vector<std::string>{"line 5000"});
}

TEST_F(LogLinesTest, EmptiesBeforeALineThatWouldPassTheCharacterLimit) {
  // Each line counts its CR LF: 99 text bytes make 100.
  const std::string line(98, 'x');
  for (std::size_t i = 0; i < kLogCharacterLimit / 100; ++i) appendLogLine(line);
  ASSERT_EQ(keptLogLines().size(), kLogCharacterLimit / 100);
  appendLogLine("y");
  EXPECT_EQ(keptLogLines(), std::vector<std::string>{"y"});
}

}  // namespace
}  // namespace zm
