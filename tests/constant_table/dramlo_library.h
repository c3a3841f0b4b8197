// Dramlo as its clients see it: the shared library opened at run time and
// its two exports looked up by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "constant_table/dramlo.h"

namespace cc::test {

struct DramloLibrary {
  EnumWin32ConstantsFn enumerate = nullptr;
  FindWin32ConstantFn find = nullptr;
};

// Opens the built library once per test program; aborts the program when it
// or one of the exports cannot be found.
const DramloLibrary& dramlo();

// The path of the built library.
const char* dramloPath();

// One callback call of an enumeration.
struct VisitedRow {
  std::string name;
  int nameLength;
  std::int32_t value;
};

// A callback that records every call and answers 1, or 0 on call number
// `stopAt` (1-based; 0 never stops).
struct Recorder {
  static std::vector<VisitedRow> rows;
  static int calls;
  static int stopAt;
  static void reset(int stopOnCall = 0);
  static int DRAMLO_CALL record(const char* name, int nameLength,
                                std::int32_t value);
};

}  // namespace cc::test
