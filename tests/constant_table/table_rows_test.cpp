// The generated table against the facts known of the Windows SDK's table, and
// its own figures, so that a regenerated or hand-edited table is noticed.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <algorithm>
#include <string>
#include <vector>

#include "constant_table/constant_record.h"

namespace cc {
namespace {

// An expected row. The value is unsigned so that 0xFFFFFFFF and 0x80000000 can be written as they
// are; as std::int32_t they would be narrowing errors inside braces.
struct Row {
  const char* name;
  std::uint32_t value;
};

// Converts a stored signed value to its 32-bit pattern for comparison with Row: -1 becomes
// 0xFFFFFFFF and INT32_MIN becomes 0x80000000.
std::uint32_t valueBits(const ConstantRecord& row) {
  return static_cast<std::uint32_t>(row.value);
}

TEST(ConstantTableRows, FirstAndLastTenRowsAreTheKnownOnes) {
  const std::vector<Row> first = {
      {"WINVER", 0x400},
      {"EXCEPTION_EXECUTE_HANDLER", 1},
      {"EXCEPTION_CONTINUE_SEARCH", 0},
      {"EXCEPTION_CONTINUE_EXECUTION", 0xFFFFFFFF},
      {"MAX_PATH", 260},
      {"NULL", 0},
      {"FALSE", 0},
      {"TRUE", 1},
      {"WEOF", 0xFFFF},
      {"ANYSIZE_ARRAY", 1},
  };
  const std::vector<Row> last = {
      {"GDT_ERROR", 0xFFFFFFFF},
      {"GDT_VALID", 0},
      {"GDT_NONE", 1},
      {"WM_MOUSEHOVER", 0x2A1},
      {"WM_MOUSELEAVE", 0x2A3},
      {"TME_HOVER", 1},
      {"TME_LEAVE", 2},
      {"TME_QUERY", 0x40000000},
      {"TME_CANCEL", 0x80000000},
      {"HOVER_DEFAULT", 0xFFFFFFFF},
  };
  // Keeps the two lists of ten from overlapping and the subtraction for tail from wrapping around,
  // since a count below 10 would give a huge unsigned index.
  ASSERT_GE(constantRowCount, 20);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_STREQ(constantTable[i].name, first[i].name) << "row " << i;
    EXPECT_EQ(valueBits(constantTable[i]), first[i].value) << first[i].name;
  }
  // With 15092 rows the tail starts at row 15082 and ends at row 15091.
  const std::size_t tail = static_cast<std::size_t>(constantRowCount) - 10;
  for (std::size_t i = 0; i < last.size(); ++i) {
    EXPECT_STREQ(constantTable[tail + i].name, last[i].name) << "row " << tail + i;
    EXPECT_EQ(valueBits(constantTable[tail + i]), last[i].value) << last[i].name;
  }
}

TEST(ConstantTableRows, EndsWithOneAllZeroRecord) {
  // The count leaves out the closing record, so this index is one past the last real row and still
  // inside the array.
  const ConstantRecord& end = constantTable[constantRowCount];
  EXPECT_EQ(end.next, nullptr);
  EXPECT_EQ(end.name, nullptr);
  EXPECT_EQ(end.value, 0);
  for (int i = 0; i < constantRowCount; ++i) {
    ASSERT_NE(constantTable[i].name, nullptr) << "row " << i;
    // The rows must carry no links in the table as this program sees it; only name and value are
    // filled in.
    EXPECT_EQ(constantTable[i].next, nullptr) << "row " << i;
  }
}

TEST(ConstantTableRows, NamesHaveFourToFortyCapitalsDigitsOrUnderscores) {
  for (int i = 0; i < constantRowCount; ++i) {
    const std::string name = constantTable[i].name;
    // Both limits are inclusive: "NULL", "TRUE" and "WEOF" have exactly four characters.
    EXPECT_GE(name.size(), 4u) << name;
    EXPECT_LE(name.size(), 40u) << name;
    // Digits and underscores are allowed later in a name but not as its first character.
    EXPECT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
    for (char c : name) {
      EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') << name;
    }
  }
}

TEST(ConstantTableRows, KnownRepeatedNamesOccurTwiceWithOneValue) {
  const std::vector<std::string> repeated = {
      "DM_UPDATE",   "DM_COPY",        "DM_PROMPT",          "DM_MODIFY",
      "DM_IN_BUFFER", "DM_IN_PROMPT",  "DM_OUT_BUFFER",      "DM_OUT_DEFAULT",
      "DC_FIELDS",   "DC_PAPERS",      "DC_PAPERSIZE",       "DC_MINEXTENT",
      "DC_MAXEXTENT", "DC_BINS",       "DC_DUPLEX",          "DC_SIZE",
      "DC_EXTRA",    "DC_VERSION",     "DC_DRIVER",          "DC_BINNAMES",
      "DC_ENUMRESOLUTIONS", "DC_FILEDEPENDENCIES", "DC_TRUETYPE",
      "DC_PAPERNAMES", "DC_ORIENTATION", "DC_COPIES",        "MOD_ALT",
      "MOD_CONTROL", "MOD_SHIFT",      "MF_END",             "CDN_FIRST",
      "CDN_LAST",
  };
  // Collects the values of each name in table order, so the length of a list is the number of rows
  // with that name.
  std::map<std::string, std::vector<std::int32_t>> values;
  for (int i = 0; i < constantRowCount; ++i) {
    values[constantTable[i].name].push_back(constantTable[i].value);
  }
  for (const std::string& name : repeated) {
    // Looking up an absent name creates an empty list, which fails here with size 0 before the
    // next line can index it.
    ASSERT_EQ(values[name].size(), 2u) << name;
    EXPECT_EQ(values[name][0], values[name][1]) << name;
  }
  // The headers at hand repeat a few more names; every repeat keeps its value.
  for (const auto& [name, seen] : values) {
    // A name with a single row compares only with itself, so this loop matters just for repeated
    // names.
    for (std::int32_t value : seen) EXPECT_EQ(value, seen.front()) << name;
  }
}

TEST(ConstantTableRows, SpotValues) {
  const std::map<std::string, std::uint32_t> expected = {
      {"WM_USER", 0x400},       {"WM_COMMAND", 0x111},
      {"ERROR_ACCESS_DENIED", 5}, {"E_FAIL", 0x80004005},
      {"INFINITE", 0xFFFFFFFF},   {"CW_USEDEFAULT", 0x80000000},
      {"VK_F1", 0x70},          {"MB_ICONERROR", 0x10},
      {"FOURCC_RIFF", 0x46464952}, {"NM_CLICK", 0xFFFFFFFE},
      {"STATUS_ACCESS_VIOLATION", 0xC0000005},
      {"LOCALE_SYSTEM_DEFAULT", 0x800},
  };
  std::map<std::string, std::uint32_t> found;
  for (int i = 0; i < constantRowCount; ++i) {
    // For a repeated name the last row wins; the test above requires its rows to agree, so the
    // choice does not change the result.
    found[constantTable[i].name] = valueBits(constantTable[i]);
  }
  for (const auto& [name, value] : expected) {
    // Checked before the lookup below, because operator[] would add an absent name with value 0
    // and report a wrong value instead of a missing row.
    ASSERT_TRUE(found.count(name)) << name;
    EXPECT_EQ(found[name], value) << name;
  }
}

// The table's own figures; they differ from the SDK table's (9462 rows, 838
// with the top bit, 1860 buckets in use, chains of at most 20) because the
// table comes from MinGW-w64's headers, not the SDK's.
TEST(ConstantTableRows, OwnFigures) {
  // A table generated from other headers changes these figures, and they then have to be updated
  // together.
  EXPECT_EQ(constantRowCount, 15092);
  int topBit = 0;
  std::map<std::string, int> families;
  std::map<std::uint32_t, int> chain;
  for (int i = 0; i < constantRowCount; ++i) {
    const std::string name = constantTable[i].name;
    // A negative value is one whose top bit is set, such as TME_CANCEL or HOVER_DEFAULT.
    if (constantTable[i].value < 0) ++topBit;
    const auto cut = name.find('_');
    // The family is the text up to and including the first underscore: "WM_USER" counts under
    // "WM_", but "HELP_WM_HELP" counts under "HELP_". A name without an underscore, such as
    // "WINVER", belongs to none.
    if (cut != std::string::npos) ++families[name.substr(0, cut + 1)];
    std::int32_t sum = 0;
    for (char c : name) sum += static_cast<signed char>(c);
    // The same bucket rule as in the enumeration test. Rows are counted, not distinct names, so a
    // repeated name lengthens its chain by each of its rows.
    ++chain[static_cast<std::uint32_t>(sum) % 2003];
  }
  EXPECT_EQ(topBit, 1984);
  EXPECT_EQ(families["ERROR_"], 1738);
  EXPECT_EQ(families["MCI_"], 272);
  EXPECT_EQ(families["IMAGE_"], 466);
  EXPECT_EQ(families["RPC_"], 349);
  EXPECT_EQ(families["WM_"], 231);
  int longest = 0;
  for (const auto& [bucket, length] : chain) longest = std::max(longest, length);
  // The map has an entry only for buckets that received a row: 1993 of 2003 are in use and 10 stay
  // empty.
  EXPECT_EQ(chain.size(), 1993u);
  EXPECT_EQ(longest, 24);
}

}  // namespace
}  // namespace cc
