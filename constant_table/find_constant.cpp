#include <cstddef>
#include <cstring>
#include <string_view>

#include "constant_table/constant_index.h"
#include "constant_table/dramlo.h"
#include "constant_table/name_limits.h"

extern "C" int DRAMLO_CALL FindWin32Constant(const char* name, int nameLength,
                                             std::int32_t* value) {
  if (name == nullptr || value == nullptr) return 0;
  if (nameLength <= 0 || nameLength > cc::kMaxConstantTextLength) return 0;
  // At most nameLength characters, as a zero-terminated copy of them would
  // hold: a caller's zero byte ends the name there.
  const cc::ConstantRecord* row = cc::findConstantRecord(std::string_view(
      name, ::strnlen(name, static_cast<std::size_t>(nameLength))));
  if (row == nullptr) return 0;
  *value = row->value;
  return 1;
}
