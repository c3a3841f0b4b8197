/*
 * Checks the display text of a search score against a table covering plain scores, mates and
 * library results, with both signs and the edges between those bands, and then the cut made when
 * the caller's buffer is too small.
 */
#include <gtest/gtest.h>

#include <string>

#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/score_text.h"

namespace cc {
namespace {

std::string text(std::int32_t score) {
  char out[32];
  scoreToText(score, out);
  return out;
}

TEST(ScoreText, EveryBandWithItsExactText) {
  // A plain score shows its remainder by 5000 as hundredths, then one # for each whole 5000, three
  // at most: -6234 leaves -1234 and one 5000, hence -12.34 and a single #.
  const struct {
    std::int32_t score;
    const char* text;
  } cases[] = {
      {0, "  0.00 "},
      {123, "  1.23 "},
      {-50, " -0.50 "},
      {5000 + 123, "  1.23 #"},
      {2 * 5000 + 123, "  1.23 ##"},
      {3 * 5000 + 123, "  1.23 ###"},
      {40 * 5000 + 123, "  1.23 ###"},
      {-(5000 + 1234), "-12.34 #"},  // remainder and folds toward zero
      {-5000, "  0.00 #"},
      {4999, " 49.99 "},
      // mates: plies halved, negative when the side to move is mated
      {MATE_SCORE - 3, " MATE in 1 "},
      {-(MATE_SCORE - 4), " MATE in -2 "},
      {kMateBound + 1, " MATE in 127 "},
      {MATE_SCORE - 1, "MATE in +0"},
      {MATE_SCORE, "MATE in +0"},
      {-(MATE_SCORE - 1), "MATE in -0"},
      {-MATE_SCORE, "MATE in -0"},
      {kMateBound, " 47.45 ###"},  // the last score that is no mate
      // library results
      {LIBRARY_WIN_SCORE - 127, "EGTB DRAW"},
      {LIBRARY_WIN_SCORE - 10, " EGTB 10 "},
      {LIBRARY_WIN_SCORE - 1, " EGTB 1 "},
      {-(LIBRARY_WIN_SCORE - 10), " EGTB -10 "},
      {-(LIBRARY_WIN_SCORE - 127), " EGTB -127 "},
      {kLibraryBound + 1, " EGTB 254 "},
      {kLibraryBound, " 47.45 ###"},
      {LIBRARY_WIN_SCORE, "  0.00 ###"},
      {-LIBRARY_WIN_SCORE, "  0.00 ###"},
  };
  for (const auto& c : cases) EXPECT_EQ(text(c.score), c.text) << c.score;
}

TEST(ScoreText, ShortBufferIsCutAndTerminated) {
  // Four characters and the terminator fit, so EGTB DRAW has to end after EGTB.
  char out[5];
  scoreToText(3099873, out);
  EXPECT_STREQ(out, "EGTB");
}

}  // namespace
}  // namespace cc
