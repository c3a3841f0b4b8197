#include "cc_engine/records/text_file.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <vector>

namespace cc {

bool isPlainAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

bool isValidUtf8(std::string_view text, bool allowCutEnd) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t follow;
    unsigned minimum;
    unsigned value;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      follow = 1, minimum = 0x80, value = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      follow = 2, minimum = 0x800, value = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      follow = 3, minimum = 0x10000, value = c & 0x07;
    } else {
      return false;
    }
    if (i + follow >= n) {
      // The character runs past the end of the text.
      if (!allowCutEnd) return false;
      for (std::size_t k = i + 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) return false;
      return true;
    }
    for (std::size_t k = 1; k <= follow; ++k) {
      const unsigned char f = static_cast<unsigned char>(text[i + k]);
      if ((f & 0xC0) != 0x80) return false;
      value = value << 6 | (f & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8, and
    // code-page text that happens to look like them must not be taken for it.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      return false;
    i += follow + 1;
  }
  return true;
}

bool convertUtf8To(const char* charset, std::string_view text, std::string& out) {
  out.clear();
  if (!isValidUtf8(text)) return false;
  iconv_t cd = iconv_open(charset, "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::vector<char> in(text.begin(), text.end());
  // No code page needs more bytes for a character than UTF-8 does, but give
  // room for iconv's shift sequences all the same.
  std::vector<char> buffer(text.size() * 2 + 16);
  char* inPtr = in.data();
  char* outPtr = buffer.data();
  std::size_t inLeft = in.size(), outLeft = buffer.size();
  bool converted = true;
  while (inLeft > 0 && iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
    if (errno != EILSEQ || outLeft == 0) {
      converted = false;
      break;
    }
    // A character the code page lacks costs that character, not the text:
    // the bytes may even be code-page text that only looks like UTF-8.
    const unsigned char lead = static_cast<unsigned char>(*inPtr);
    const std::size_t length =
        std::min<std::size_t>(inLeft, lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1);
    inPtr += length;
    inLeft -= length;
    *outPtr++ = '?';
    --outLeft;
  }
  if (converted && iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<std::size_t>(-1))
    converted = false;
  iconv_close(cd);
  if (!converted) return false;
  out.assign(buffer.data(), outPtr);
  return true;
}

TextReadResult readTextFile(const std::filesystem::path& path, std::size_t limit,
                            const char* charset, std::string& out) {
  out.clear();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return TextReadCannotOpen;
  std::ifstream file(path, std::ios::binary);
  if (!file) return TextReadCannotOpen;
  // The limit is generous (megabytes for some formats) and most files are
  // small: room for the file as it stands, not for the limit.
  std::string bytes;
  if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error)
    bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(size, limit)));
  char chunk[1 << 14];
  while (bytes.size() < limit) {
    const std::size_t want = std::min(sizeof chunk, limit - bytes.size());
    file.read(chunk, static_cast<std::streamsize>(want));
    const std::size_t got = static_cast<std::size_t>(file.gcount());
    bytes.append(chunk, got);
    if (got < want) break;
  }
  const bool cut = bytes.size() == limit && file.peek() != std::char_traits<char>::eof();

  if (isPlainAscii(bytes) || !isValidUtf8(bytes, cut)) {
    out = std::move(bytes);
    return TextReadOk;
  }
  if (cut) {
    // Drop a character that the limit cut in two before converting.
    std::size_t lead = bytes.size();
    while (lead > 0 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead > 0) {
      const unsigned char c = static_cast<unsigned char>(bytes[lead - 1]);
      const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      if (bytes.size() - (lead - 1) < length) bytes.resize(lead - 1);
    }
  }
  if (!convertUtf8To(charset, bytes, out)) return TextReadBadEncoding;
  return TextReadOk;
}

}  // namespace cc
