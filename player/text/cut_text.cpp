#include "player/text/cut_text.h"

#include <algorithm>

namespace zm {

namespace {

// Bytes of the character that starts with `lead`. In GBK and Big5 a byte
// from 0x81 starts a two-byte character; CP1252 has one byte a character.
std::size_t characterBytes(unsigned char lead, CodePage page) {
  if (page == CodePage::Cp1252) return 1;
  return lead >= 0x81 && lead <= 0xFE ? 2 : 1;
}

// Bytes of the UTF-8 character that starts with `lead` (1 for a stray byte).
std::size_t utf8Bytes(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string_view cutOnCharacterBoundary(std::string_view bytes, std::size_t limit, CodePage page) {
  std::size_t end = 0;
  while (end < bytes.size()) {
    const std::size_t next = end + characterBytes(static_cast<unsigned char>(bytes[end]), page);
    if (next > limit || next > bytes.size()) break;
    end = next;
  }
  return bytes.substr(0, end);
}

std::string codePageBytes(std::string_view utf8, CodePage page) {
  if (auto whole = fromUtf8(utf8, page)) return *whole;
  // Character by character, so that one foreign character costs only itself.
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = std::min(utf8Bytes(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
    const auto one = fromUtf8(utf8.substr(i, n), page);
    out += one ? *one : std::string("?");
    i += n;
  }
  return out;
}

}  // namespace zm
