// The table of Win32 constants: rows of name and 32-bit value, in the order
// of the SDK headers they come from, ended by an all-zero row.
#pragma once

#include <cstdint>

namespace cc {

struct ConstantRecord {
  ConstantRecord* next;  // next row of the same hash bucket; set at load
  const char* name;      // 4 to 40 characters of A-Z, 0-9 and '_'
  std::int32_t value;    // values with the top bit set read as negative
};

// The headers give most values as unsigned hexadecimal; the table keeps the
// same 32 bits as a signed number.
constexpr ConstantRecord constantRow(const char* name, std::uint32_t value) {
  return {nullptr, name, static_cast<std::int32_t>(value)};
}

// Number of rows, the terminating one not counted.
extern const int constantRowCount;

extern ConstantRecord constantTable[];

}  // namespace cc
