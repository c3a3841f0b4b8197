// A number typed into a field, read as the program has always read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zm {

// The leading decimal integer of the first `maxChars` bytes of `text`, after
// blanks, with an optional sign; the rest is ignored and a text without
// digits gives 0. Numbers beyond 32 bits give the nearest 32-bit value.
std::int32_t leadingInteger(std::string_view text, std::size_t maxChars);

}  // namespace zm
