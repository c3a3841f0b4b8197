// The code pages the interface's texts are stored in, and their conversion to
// UTF-8 at the display edge.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zm {

enum class CodePage : std::uint8_t { Cp1252, Gbk, Big5 };

// French, English, Spanish and German texts are CP1252, simplified Chinese GBK,
// traditional Chinese Big5; an index that is no language reads as CP1252.
CodePage codePageOfLanguage(std::uint32_t language);
const char* iconvName(CodePage page);

// UTF-8 of `bytes`; a byte sequence the code page does not define becomes
// U+FFFD and the conversion goes on with the next byte.
std::string toUtf8(std::string_view bytes, CodePage page);
// UTF-8 of `bytes` when every byte sequence is defined, else none.
std::optional<std::string> toUtf8Strict(std::string_view bytes, CodePage page);
// The code page's bytes of UTF-8 `text`, or none when it has no form there.
std::optional<std::string> fromUtf8(std::string_view text, CodePage page);

}  // namespace zm
