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

// Only an open window hears the log: what is sent before it opens, or after
// it closed, is gone, however many lines it was.
TEST_F(LogLinesTest, LinesReachTheOpenWindowOnlyAndAreLostWhileItIsClosed) {
  for (int i = 0; i < 6000; ++i) appendLogLine("before the window " + std::to_string(i));
  std::vector<std::string> shown;
  attachLogSink([&](std::string_view line) { shown.emplace_back(line); });
  EXPECT_TRUE(shown.empty());
  appendLogLine("Book 1 loaded");
  EXPECT_EQ(shown, std::vector<std::string>{"Book 1 loaded"});

  attachLogSink(nullptr);
  appendLogLine("while closed");
  std::vector<std::string> reopened;
  attachLogSink([&](std::string_view line) { reopened.emplace_back(line); });
  appendLogLine("after reopening");
  EXPECT_EQ(shown, std::vector<std::string>{"Book 1 loaded"});
  EXPECT_EQ(reopened, std::vector<std::string>{"after reopening"});
}

}  // namespace
}  // namespace zm
