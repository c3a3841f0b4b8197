/*
 * Parses a number by hand in one pass over a cut view: blanks, one optional sign, then digits up
 * to the first other character.
 */
#include "player/dialogs/typed_number.h"

#include <algorithm>
#include <limits>

namespace zm {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::int32_t leadingInteger(std::string_view text, std::size_t maxChars) {
  // The cut comes before the blanks are skipped, so they use up the allowance: two blanks and "12"
  // with maxChars 3 give 1.
  text = text.substr(0, maxChars);
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Saturates instead of wrapping: a long row of digits is a large number,
  // never a negative one.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  // Capped at 2147483648, one above the largest result, so that the lowest negative number still
  // fits; the clamp below brings a positive one down to 2147483647.
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * 10 + (text[i] - '0'), kLimit);
  if (negative) value = -value;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace zm
