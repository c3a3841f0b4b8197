// FindWin32Constant through the loaded library.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "constant_table/constant_record.h"
#include "tests/constant_table/dramlo_library.h"

namespace cc::test {
namespace {

// A marker that differs from the values expected of successful lookups in the case table, so
// finding it afterwards shows that the library stored nothing.
constexpr std::int32_t kUntouched = 0x5A5A5A5A;

// One lookup and its outcome: found is the expected return value, 1 or 0, and value is what the
// caller's variable must hold afterwards.
struct FindCase {
  const char* label;
  const char* name;
  int nameLength;
  int found;
  std::int32_t value;  // kUntouched when nothing may be stored
};

TEST(FindWin32Constant, LengthsCaseAndExactness) {
  const std::string longName(255, 'A');
  // 8 + 248 = 256 characters, one more than is accepted. It starts with a real name, but the whole
  // length has to be refused.
  const std::string tooLong = "MAX_PATH" + std::string(248, '_');
  const FindCase cases[] = {
      {"exact name", "MAX_PATH", 8, 1, 260},
      {"other case", "max_path", 8, 0, kUntouched},
      {"only nameLength characters read", "MAX_PATHX", 8, 1, 260},
      {"prefix of a name", "MAX_PATH", 7, 0, kUntouched},
      {"trailing character counted", "MAX_PATHX", 9, 0, kUntouched},
      {"zero length", "MAX_PATH", 0, 0, kUntouched},
      {"negative length", "MAX_PATH", -1, 0, kUntouched},
      {"length 256", tooLong.c_str(), 256, 0, kUntouched},
      {"length 255 accepted, no such row", longName.c_str(), 255, 0, kUntouched},
      // The name is copied up to nameLength characters and ends at a zero.
      {"zero byte inside the length", "MAX_PATH\0", 9, 1, 260},
      {"zero byte, then more bytes", "MAX_PATH\0XYZ", 12, 1, 260},
      {"zero byte cuts the name short", "MAX_\0PATH", 9, 0, kUntouched},
      {"zero byte first", "\0MAX_PATH", 9, 0, kUntouched},
      {"top bit read as negative", "TME_CANCEL", 10, 1, INT32_MIN},
      {"all bits", "HOVER_DEFAULT", 13, 1, -1},
  };
  for (const FindCase& c : cases) {
    // Set anew for each case, so a value stored by an earlier lookup cannot pass for this one's
    // result.
    std::int32_t value = kUntouched;
    EXPECT_EQ(dramlo().find(c.name, c.nameLength, &value), c.found) << c.label;
    EXPECT_EQ(value, c.value) << c.label;
  }
}

TEST(FindWin32Constant, NameNeedsNoTerminator) {
  // Exactly the name's bytes, nothing after them: the sanitizer build
  // catches a read past the end.
  const char bytes[8] = {'M', 'A', 'X', '_', 'P', 'A', 'T', 'H'};
  std::int32_t value = kUntouched;
  EXPECT_EQ(dramlo().find(bytes, 8, &value), 1);
  EXPECT_EQ(value, 260);
}

TEST(FindWin32Constant, MissingPointersGiveZero) {
  std::int32_t value = kUntouched;
  EXPECT_EQ(dramlo().find(nullptr, 8, &value), 0);
  // A refused call must leave the output alone as well as return 0.
  EXPECT_EQ(value, kUntouched);
  EXPECT_EQ(dramlo().find("MAX_PATH", 8, nullptr), 0);
}

TEST(FindWin32Constant, FindsEveryRowWithItsValue) {
  // A repeated name keeps the value of its last row, which is also the row that comes first in its
  // bucket in the enumeration. Each distinct name is then looked up once.
  std::map<std::string, std::int32_t> lastValue;
  for (int i = 0; i < constantRowCount; ++i) {
    lastValue[constantTable[i].name] = constantTable[i].value;
  }
  for (const auto& [name, expected] : lastValue) {
    std::int32_t value = kUntouched;
    // The length comes from the string itself, so the terminator is not counted as part of the
    // name.
    ASSERT_EQ(dramlo().find(name.data(), static_cast<int>(name.size()), &value), 1)
        << name;
    EXPECT_EQ(value, expected) << name;
  }
}

}  // namespace
}  // namespace cc::test
