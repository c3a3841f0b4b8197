// Texts going into fixed fields are cut in bytes, never inside a character:
// half a GBK or Big5 character at the end of a field would turn the next
// text it is joined to into garbage.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "player/text/code_page.h"

namespace zm {

// The longest head of `bytes` of at most `limit` bytes that ends on a
// character boundary of the code page.
std::string_view cutOnCharacterBoundary(std::string_view bytes, std::size_t limit, CodePage page);

// The code page's bytes of UTF-8 `text`; a character with no form in the code
// page becomes '?'.
std::string codePageBytes(std::string_view utf8, CodePage page);

}  // namespace zm
