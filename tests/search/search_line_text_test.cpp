/*
 * Builds iteration records by hand and compares the log line made from each, padding included:
 * finished iterations with and without library probes, fail-high and fail-low entries, and entries
 * that carry a score.
 */
#include <gtest/gtest.h>

#include <string>

#include "cc_engine/search/root_search.h"
#include "cc_engine/search/search_line_text.h"

namespace cc {
namespace {

// kind is either a log marker or the score itself, and value changes meaning with it: under
// kLogFailLow, -5123 is the score shown as -1.23 #, while under kind 3199997, shown as MATE in 1,
// the 5 is the depth.
IterationRecord record(std::int32_t kind, std::int32_t value, std::uint32_t nodes,
                       std::uint32_t probes, float seconds) {
  IterationRecord r{};
  r.kind = kind;
  r.value = value;
  r.nodes = nodes;
  r.libraryProbes = probes;
  r.seconds = seconds;
  return r;
}

TEST(SearchLineText, EachKindOfRecord) {
  const struct {
    IterationRecord r;
    const char* text;
  } cases[] = {
      {record(kLogIterationEnd, 7, 123456, 0, 1.5f), "7     ( Nodes 123456 ) =========> 1.50"},
      {record(kLogIterationEnd, 12, 99, 4, 0.25f),
       "12     (EG 4) (Nodes 99 ) =========> 0.25"},
      {record(kLogFailHigh, 123, 0, 0, 2.0f), "        ++ [   1.23  ]     2.00"},
      {record(kLogFailLow, -5123, 0, 0, 0.5f), "        -- [  -1.23 # ]     0.50"},
      {record(3199997, 5, 0, 0, 3.0f), "  5       [  MATE in 1  ]      3.00   "},
      {record(3099873, 1, 0, 0, 0.0f), "  1       [ EGTB DRAW ]      0.00   "},
      {record(-40, 10, 0, 0, 12.5f), " 10       [  -0.40  ]      12.50   "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::string(formatSearchLine(c.r)), c.text);
  }
}

}  // namespace
}  // namespace cc
