/*
 * Walks the constant index bucket by bucket and passes each row whose name contains the filter to
 * the caller's callback, until one call answers 0.
 */
#include <cstring>
#include <string_view>

#include "constant_table/constant_index.h"
#include "constant_table/dramlo.h"
#include "constant_table/name_limits.h"

extern "C" int DRAMLO_CALL EnumWin32Constants(const char* filter,
                                              int filterLength,
                                              ConstantCallback callback) {
  if (callback == nullptr) return 0;
  if (filterLength < 0 || filterLength > cc::kMaxConstantTextLength) return 0;
  if (filterLength > 0 && filter == nullptr) return 0;
  // An empty view is found in every name, so a filter that starts with a zero byte selects all
  // rows, just as length 0 does.
  const std::string_view wanted =
      filterLength == 0
          ? std::string_view()
          // A zero byte ends the filter, as in a zero-terminated copy of it.
          : std::string_view(filter, ::strnlen(filter, static_cast<std::size_t>(filterLength)));
  int count = 0;
  // Rows come in hash order, not table order, and a name that occurs twice is reported twice, the
  // later row first.
  for (const cc::ConstantRecord* head : cc::constantBuckets) {
    for (const cc::ConstantRecord* row = head; row != nullptr;
         row = row->next) {
      const std::string_view name(row->name);
      if (name.find(wanted) == std::string_view::npos) continue;
      // The call that stops the walk is not counted: a 0 from the third call returns 2.
      if (callback(row->name, static_cast<int>(name.size()), row->value) == 0)
        return count;
      ++count;
    }
  }
  return count;
}
