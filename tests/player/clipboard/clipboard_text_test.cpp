#include "player/clipboard/clipboard_text.h"

#include <gtest/gtest.h>

#include "tests/player/gui_app.h"

namespace zm {
namespace {

TEST(ClipboardText, RoundTripKeepsTheWholeText) {
  ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
  std::string text = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w moves";
  // Over 12 000 bytes, past any small fixed buffer, and with a line break.
  for (int i = 0; i < 2500; ++i) text += " h2e2";
  text += "\r\nend";
  ASSERT_TRUE(copyTextToClipboard(text));
  const std::optional<std::string> back = pasteTextFromClipboard();
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->size(), text.size());
  EXPECT_TRUE(*back == text) << back->substr(0, 80);
}

}  // namespace
}  // namespace zm
