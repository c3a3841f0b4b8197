/*
 * Brings a tagged game file to GBK text and picks its tag lines apart. The reading settles the
 * encoding first, so the tag functions can compare plain bytes. They keep no state, and a value
 * found is a view into the caller's line, valid only as long as that text.
 */
#include "cc_engine/records/text_games/tag_line.h"

#include <string>

#include "cc_engine/records/notation/pinyin_names.h"

namespace cc {

namespace {

// The half mark of the Windows code page, which no Chinese code page has:
// written in UTF-8 it would make the whole file undecodable.
constexpr std::string_view kUtf8Half = "\xC2\xBD";

}  // namespace

TextReadResult readTaggedText(const std::filesystem::path& path, std::size_t limit, std::string& text) {
  std::string raw;
  // Reading "as UTF-8" keeps the bytes as they are on disk.
  bool marked = false;
  if (const TextReadResult r = readTextFile(path, limit, "UTF-8", raw, &marked); r != TextReadOk) {
    return r;
  }
  // Bytes that are still not UTF-8 here were taken for code-page text by readTextFile and pass
  // through unchanged.
  if (isPlainAscii(raw) || !isValidUtf8(raw)) {
    text = std::move(raw);
    return TextReadOk;
  }
  std::string halves;
  for (std::size_t at = 0;;) {
    const std::size_t half = raw.find(kUtf8Half, at);
    halves.append(raw, at, half == std::string::npos ? std::string::npos : half - at);
    if (half == std::string::npos) break;
    halves += "1/2";
    at = half + kUtf8Half.size();
  }
  if (!convertUtf8To("GBK", halves, text)) return TextReadBadEncoding;
  // The test gets the text with its half marks already replaced, so they don't count as lost
  // characters. The fallback is raw, where a C2 BD pair belonging to a GBK character is still
  // intact.
  if (!marked && isCodePageTextAfterAll(halves, text)) text = std::move(raw);
  return TextReadOk;
}

bool tagValue(std::string_view line, std::string_view tag, std::string_view& value) {
  // The blank required after the name keeps "Red" from matching "[RedElo".
  if (line.size() < tag.size() + 3 || line[0] != '[' || line.substr(1, tag.size()) != tag ||
      line[tag.size() + 1] != ' ' || line[tag.size() + 2] != '"') {
    return false;
  }
  value = line.substr(tag.size() + 3);
  value = value.substr(0, value.find('"'));
  return true;
}

std::size_t tagPairLength(std::string_view line) {
  std::size_t at = 1;
  if (line.empty() || line[0] != '[') return 0;
  auto isNameByte = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  while (at < line.size() && isNameByte(line[at])) ++at;
  if (at == 1) return 0;
  const std::size_t name = at;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  if (at == name || at >= line.size() || line[at] != '"') return 0;
  // Searching from the closing quote lets the value hold a "]". For `[Red "A"] 1.` the result is
  // 9.
  const std::size_t close = line.find('"', at + 1);
  if (close == std::string_view::npos) return 0;
  const std::size_t bracket = line.find_first_not_of(" \t", close + 1);
  if (bracket == std::string_view::npos || line[bracket] != ']') return 0;
  return bracket + 1;
}

GameResult resultOfTag(std::string_view value) {
  if (value.starts_with("1-0")) return RedWon;
  if (value.starts_with("0-1")) return BlackWon;
  if (value.starts_with("0-0") || value.starts_with("1/2-1/2") ||
      value.starts_with("\xBD-\xBD")) {
    return GameDrawn;
  }
  return ResultUnknown;
}

void copyPlayerName(char (&field)[kHeaderTextSize], std::string_view value) {
  // The view need not end in a zero, which c_str() supplies.
  const std::string name(value);
  copyToField(field, chineseNameToPinyin(name.c_str()));
}

}  // namespace cc
