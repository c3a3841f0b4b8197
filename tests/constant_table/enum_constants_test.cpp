// EnumWin32Constants through the loaded library.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "constant_table/constant_record.h"
#include "tests/constant_table/dramlo_library.h"

namespace cc::test {
namespace {

// The bucket of a name by the index's rule, written here independently.
std::uint32_t bucketOf(const std::string& name) {
  // The sum is signed and each character is widened as signed char, so the result does not depend
  // on whether plain char is signed. "NULL" gives 78 + 85 + 76 + 76 = 315, which is bucket 315.
  std::int32_t sum = 0;
  for (char c : name) sum += static_cast<signed char>(c);
  // The cast comes before the remainder, so a negative sum would still give a bucket in 0..2002
  // and not a negative index.
  return static_cast<std::uint32_t>(sum) % 2003;
}

// The reference answer for the filter tests: a plain scan in table order, case-sensitive, where a
// repeated name counts once for each of its rows.
std::vector<const ConstantRecord*> rowsContaining(const std::string& text) {
  std::vector<const ConstantRecord*> rows;
  for (int i = 0; i < constantRowCount; ++i) {
    if (std::strstr(constantTable[i].name, text.c_str()) != nullptr) {
      rows.push_back(&constantTable[i]);
    }
  }
  return rows;
}

TEST(EnumWin32Constants, EveryRowOnceInBucketOrderLaterRowsFirst) {
  // Buckets 0..2002; inside a bucket the later row of the table comes first.
  std::vector<std::vector<const ConstantRecord*>> buckets(2003);
  // Going from the last row down to row 0 while appending gives the wanted order inside a bucket
  // without sorting.
  for (int i = constantRowCount - 1; i >= 0; --i) {
    buckets[bucketOf(constantTable[i].name)].push_back(&constantTable[i]);
  }
  std::vector<const ConstantRecord*> expected;
  for (const auto& bucket : buckets) {
    expected.insert(expected.end(), bucket.begin(), bucket.end());
  }

  Recorder::reset();
  EXPECT_EQ(dramlo().enumerate("", 0, &Recorder::record), constantRowCount);
  // Must hold before the loop, which uses an index of expected to read the recorded rows.
  ASSERT_EQ(Recorder::rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const VisitedRow& seen = Recorder::rows[i];
    // Stops at the first name out of place, because one shifted row would make the rest differ
    // too.
    ASSERT_EQ(seen.name, expected[i]->name) << "call " << i;
    EXPECT_EQ(seen.nameLength, static_cast<int>(seen.name.size())) << seen.name;
    EXPECT_EQ(seen.value, expected[i]->value) << seen.name;
  }
}

TEST(EnumWin32Constants, FilterMatchesAnywhereInTheName) {
  const std::vector<const ConstantRecord*> expected = rowsContaining("WM_");
  Recorder::reset();
  const int count = dramlo().enumerate("WM_", 3, &Recorder::record);
  EXPECT_EQ(count, static_cast<int>(expected.size()));
  ASSERT_EQ(Recorder::rows.size(), expected.size());
  bool inTheMiddle = false;
  for (const VisitedRow& row : Recorder::rows) {
    const std::size_t at = row.name.find("WM_");
    ASSERT_NE(at, std::string::npos) << row.name;
    // In "HELP_WM_HELP" the text is found at 5, so a library matching only the start of names
    // would leave this false.
    inTheMiddle = inTheMiddle || at > 0;
  }
  EXPECT_TRUE(inTheMiddle) << "HELP_WM_HELP and the like are passed too";
}

TEST(EnumWin32Constants, FilterIsCaseSensitiveAndTakenByLength) {
  Recorder::reset();
  EXPECT_EQ(dramlo().enumerate("wm_", 3, &Recorder::record), 0);
  EXPECT_EQ(Recorder::calls, 0);

  // Only filterLength characters count, and no terminator is needed.
  const char bytes[4] = {'T', 'M', 'E', '_'};
  Recorder::reset();
  EXPECT_EQ(dramlo().enumerate(bytes, 4, &Recorder::record),
            static_cast<int>(rowsContaining("TME_").size()));
  Recorder::reset();
  // Length 10 covers just "TME_CANCEL" and leaves out XYZ; the count of 1 also shows that no
  // second row contains that text.
  EXPECT_EQ(dramlo().enumerate("TME_CANCELXYZ", 10, &Recorder::record), 1);
  ASSERT_EQ(Recorder::rows.size(), 1u);
  EXPECT_EQ(Recorder::rows[0].name, "TME_CANCEL");
  EXPECT_EQ(Recorder::rows[0].value, INT32_MIN);

  // The filter is copied up to filterLength characters and ends at a zero.
  Recorder::reset();
  // The literal holds 4 characters, a zero and 6 more, 11 in all, so the filter in effect is
  // "TME_" and the expected count is the same as for the bare four bytes.
  EXPECT_EQ(dramlo().enumerate("TME_\0CANCEL", 11, &Recorder::record),
            static_cast<int>(rowsContaining("TME_").size()));
}

TEST(EnumWin32Constants, CallbackAnsweringZeroEndsTheWalkUncounted) {
  Recorder::reset(3);
  // Calls 1 and 2 answer 1 and are counted; call 3 answers 0, so it happens but is left out of the
  // result.
  EXPECT_EQ(dramlo().enumerate("", 0, &Recorder::record), 2);
  EXPECT_EQ(Recorder::calls, 3);

  Recorder::reset(1);
  // Stopping on the first match returns 0, the same as finding no match; the call count of 1 tells
  // the two apart.
  EXPECT_EQ(dramlo().enumerate("WM_", 3, &Recorder::record), 0);
  EXPECT_EQ(Recorder::calls, 1);
}

TEST(EnumWin32Constants, RefusedLengthsAndPointersCallNothing) {
  // These two lengths lie on either side of the limit: 255 is accepted and 256 is refused.
  const std::string longest(255, 'W');
  const std::string tooLong(256, 'W');
  struct Refused {
    const char* label;
    const char* filter;
    int filterLength;
  };
  const Refused cases[] = {
      {"negative length", "WM_", -1},
      {"most negative length", "WM_", INT32_MIN},
      {"length 256", tooLong.c_str(), 256},
      {"missing filter", nullptr, 3},
  };
  for (const Refused& c : cases) {
    // Resetting for each case keeps the call count below tied to that case alone.
    Recorder::reset();
    EXPECT_EQ(dramlo().enumerate(c.filter, c.filterLength, &Recorder::record), 0)
        << c.label;
    EXPECT_EQ(Recorder::calls, 0) << c.label;
  }
  Recorder::reset();
  EXPECT_EQ(dramlo().enumerate(longest.c_str(), 255, &Recorder::record), 0)
      << "length 255 is accepted; no name is that long";
  EXPECT_EQ(dramlo().enumerate("WM_", 3, nullptr), 0);
  Recorder::reset();
  // A null filter is refused with length 3 but accepted with length 0, where it selects every row
  // just as "" does.
  EXPECT_EQ(dramlo().enumerate(nullptr, 0, &Recorder::record), constantRowCount)
      << "no filter is needed when its length is 0";
}

}  // namespace
}  // namespace cc::test
