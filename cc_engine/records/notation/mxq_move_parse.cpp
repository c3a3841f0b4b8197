#include "cc_engine/records/notation/move_text_parse.h"

namespace cc {

namespace {

// A square from a file letter (either case) and a rank digit, or -1.
int squareOfText(char letter, char digit) {
  const char lower = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter + 32) : letter;
  if (lower < 'a' || lower > 'i' || digit < '0' || digit > '9') return -1;
  return squareAt(lower - 'a', digit - '0');
}

}  // namespace

Move parseMxqMove(std::string_view text) {
  std::size_t at = 0;
  int from, to;
  if (!text.empty() && text.front() == '(') {
    const std::size_t close = text.find(')');
    // The closing bracket and the blank after it.
    at = (close == std::string_view::npos ? text.size() : close) + 2;
    if (at + 5 > text.size()) return 0;
    from = squareOfText(text[at], text[at + 1]);
    to = squareOfText(text[at + 3], text[at + 4]);
  } else {
    if (text.size() < 4) return 0;
    from = squareOfText(text[0], text[1]);
    to = squareOfText(text[2], text[3]);
  }
  if (from < 0 || to < 0) return 0;
  return makeMoveValue(from, to);
}

}  // namespace cc
