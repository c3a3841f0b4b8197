#include "cc_engine/records/text_games/text_file.h"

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

namespace {

// The length of the well-formed UTF-8 character at the start of `text`: 0
// when it is none, and the bytes up to the text's end when the character is
// cut there (`cut` is then set).
std::size_t utf8CharacterLength(std::string_view text, bool& cut) {
  cut = false;
  const unsigned char c = static_cast<unsigned char>(text[0]);
  std::size_t follow;
  unsigned minimum;
  unsigned value;
  if (c < 0x80) {
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    follow = 1, minimum = 0x80, value = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    follow = 2, minimum = 0x800, value = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    follow = 3, minimum = 0x10000, value = c & 0x07;
  } else {
    return 0;
  }
  for (std::size_t k = 1; k <= follow; ++k) {
    if (k == text.size()) {
      cut = true;
      return k;
    }
    const unsigned char f = static_cast<unsigned char>(text[k]);
    if ((f & 0xC0) != 0x80) return 0;
    value = value << 6 | (f & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8, and
  // code-page text that happens to look like them must not be taken for it.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return follow + 1;
}

// A UTF-8 text with a few damaged bytes still has its characters: each bad
// byte costs itself, and a character cut by the end of the text is dropped.
std::string repairedUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    bool cut = false;
    const std::size_t length = utf8CharacterLength(text.substr(i), cut);
    if (cut) break;
    if (length == 0) {
      out += '?';
      ++i;
      continue;
    }
    out.append(text, i, length);
    i += length;
  }
  return out;
}

}  // namespace

bool isCodePageTextAfterAll(std::string_view utf8, std::string_view converted) {
  bool onlyTwoBytes = true;
  for (std::size_t i = 0; i < utf8.size() && onlyTwoBytes;) {
    bool cut = false;
    const std::size_t length = std::max<std::size_t>(1, utf8CharacterLength(utf8.substr(i), cut));
    onlyTwoBytes = length <= 2;
    i += length;
  }
  return onlyTwoBytes && std::count(converted.begin(), converted.end(), '?') > std::count(utf8.begin(), utf8.end(), '?');
}

bool isValidUtf8(std::string_view text, bool allowCutEnd) {
  for (std::size_t i = 0; i < text.size();) {
    bool cut = false;
    const std::size_t length = utf8CharacterLength(text.substr(i), cut);
    if (length == 0) return false;
    if (cut) return allowCutEnd;
    i += length;
  }
  return true;
}

bool readsAsUtf8(std::string_view text) {
  std::size_t characters = 0, damaged = 0;
  for (std::size_t i = 0; i < text.size();) {
    bool cut = false;
    const std::size_t length = utf8CharacterLength(text.substr(i), cut);
    if (cut) {
      // A lead byte with what follows it is a character's start; a lone
      // last byte tells nothing (a Western "é" ends many a word).
      if (length > 1) ++characters;
      break;
    }
    if (length == 0) {
      ++damaged;
      ++i;
      continue;
    }
    if (length > 1) ++characters;
    i += length;
  }
  // Code-page text read as UTF-8 breaks at most of its characters, and only
  // a handful of short strings come near one break in four; a damaged UTF-8
  // file keeps its characters whole but at the damage.
  return characters > 0 && characters >= kUtf8CharactersPerDamage * damaged;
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

namespace {

// At most `limit` bytes of the file at `path`, with room taken for the file
// as it stands, not for the limit: the limits are generous (megabytes for
// some formats) and most files are small. False when it cannot be opened.
bool readHead(const std::filesystem::path& path, std::size_t limit, std::string& bytes) {
  bytes.clear();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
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
  return true;
}

}  // namespace

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Line ends as the readers take them: LF, or CR LF. A file of the old Mac
// (CR alone) and one that went through two conversions (CR CR LF) keep
// their lines.
void normaliseLineEnds(std::string& text) {
  if (text.find('\r') == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '\r') {
      out += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] == '\r') ++end;
    if (end < text.size() && text[end] == '\n') {
      out += "\r\n";
      ++end;
    } else {
      out.append(end - i, '\n');
    }
    i = end;
  }
  text = std::move(out);
}

}  // namespace

TextReadResult readTextFile(const std::filesystem::path& path, std::size_t limit, const char* charset,
                            std::string& out, bool* markedUtf8) {
  out.clear();
  if (markedUtf8) *markedUtf8 = false;
  std::string bytes;
  if (!readHead(path, limit, bytes)) return TextReadCannotOpen;
  // A byte order mark says the file is UTF-8, whatever its letters look like.
  const bool marked = bytes.starts_with(kUtf8Bom);
  if (marked) bytes.erase(0, kUtf8Bom.size());
  if (markedUtf8) *markedUtf8 = marked;
  if (isPlainAscii(bytes) || (!marked && !readsAsUtf8(bytes))) {
    out = std::move(bytes);
    normaliseLineEnds(out);
    return TextReadOk;
  }
  // A file cut short (by the limit or before it reached the disk), or one
  // with a stray byte, keeps what is whole: the moves before the damage read
  // as in any other damaged file.
  const std::string raw = isValidUtf8(bytes) ? std::string() : bytes;
  if (!raw.empty()) bytes = repairedUtf8(bytes);
  if (!convertUtf8To(charset, bytes, out)) return TextReadBadEncoding;
  if (!marked && isCodePageTextAfterAll(bytes, out)) out = raw.empty() ? std::move(bytes) : raw;
  normaliseLineEnds(out);
  return TextReadOk;
}

TextReadResult readFileWithin(const std::filesystem::path& path, std::size_t limit, std::string& out) {
  out.clear();
  std::error_code error;
  // A bigger file is refused before a byte of it is read: it may be a hole
  // of gigabytes that costs nothing on the disk.
  if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error && size > limit)
    return TextReadTooLarge;
  // One byte more than the limit tells a file that grew since.
  if (!readHead(path, limit + 1, out)) return TextReadCannotOpen;
  if (out.size() > limit) {
    out.clear();
    return TextReadTooLarge;
  }
  return TextReadOk;
}

}  // namespace cc
