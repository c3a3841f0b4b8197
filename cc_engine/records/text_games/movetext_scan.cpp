#include "cc_engine/records/text_games/movetext_scan.h"

#include <algorithm>
#include <optional>

namespace cc {

namespace {


bool isLead(char c) { return static_cast<unsigned char>(c) >= 0x81 && static_cast<unsigned char>(c) <= 0xFE; }
bool isTrail(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x40 && b <= 0xFE && b != 0x7F;
}

// Bytes that end a word: the marks that open or close the other pieces.
bool endsWord(char c, bool lineComments) {
  return std::string_view("{}()$<").find(c) != std::string_view::npos || c == '/' ||
         (c == ';' && lineComments);
}

bool isResult(std::string_view word) {
  for (std::string_view r : {"1-0", "0-1", "1/2-1/2", "\xBD-\xBD", "0-0", "*"})
    if (word == r) return true;
  return false;
}

// Marks alone: "!?", "?!", "!!", a check or mate sign.
bool isMarks(std::string_view word) {
  return !word.empty() && word.find_first_not_of("!?+#=") == std::string_view::npos;
}

bool isDots(std::string_view word) { return word.size() >= 2 && word.find_first_not_of('.') == std::string_view::npos; }

}  // namespace

// Chinese texts may number their moves in full-width digits and dots (GBK).
std::size_t MovetextScanner::digitAt(std::size_t i) const {
  if (i < text_.size() && text_[i] >= '0' && text_[i] <= '9') return 1;
  const std::string_view wide = text_.substr(i, 2);
  return wide.size() == 2 && wide[0] == '\xA3' && static_cast<unsigned char>(wide[1]) >= 0xB0 &&
                 static_cast<unsigned char>(wide[1]) <= 0xB9
             ? 2
             : 0;
}

std::size_t MovetextScanner::dotAt(std::size_t i) const {
  if (i < text_.size() && text_[i] == '.') return 1;
  return text_.substr(i, 2) == "\xA3\xAE" ? 2 : 0;
}

// The bytes of the move number at `i`: one to five digits, then one dot or
// more; 0 when there is none there.
std::size_t MovetextScanner::numberAt(std::size_t i) const {
  std::size_t at = i;
  int digits = 0;
  for (std::size_t width = 1; (width = digitAt(at)) > 0; ++digits) at += width;
  if (digits == 0 || digits > 5) return 0;
  const std::size_t digitsEnd = at;
  for (std::size_t width = 1; (width = dotAt(at)) > 0;) at += width;
  return at == digitsEnd ? 0 : at - i;
}

FileMoveNumber MovetextScanner::numberOf(std::string_view number) {
  FileMoveNumber n;
  int dots = 0;
  for (std::size_t i = 0; i < number.size(); ++i) {
    char c = number[i];
    if (c == '\xA3' && i + 1 < number.size()) {
      const auto wide = static_cast<unsigned char>(number[++i]);
      c = wide == 0xAE ? '.' : static_cast<char>('0' + (wide - 0xB0));
    }
    if (c == '.') ++dots;
    else n.number = n.number * 10 + (c - '0');
  }
  n.second = dots >= 2;
  return n;
}

// A brace or parenthesis after a byte above 0x80 closes or opens what it
// marks: the GBK characters whose second byte it would be are none that a
// game file writes, while a remark in a Western code page ends in one
// ("{très bien joué}").
std::size_t MovetextScanner::step(std::size_t i) const {
  if (!isLead(text_[i]) || i + 1 >= text_.size() || !isTrail(text_[i + 1])) return i + 1;
  return std::string_view("{}()").find(text_[i + 1]) == std::string_view::npos ? i + 2 : i + 1;
}

std::size_t MovetextScanner::lineEnd(std::size_t from) const {
  const std::size_t end = text_.find('\n', from);
  return end == std::string_view::npos ? text_.size() : end;
}

std::string_view MovetextScanner::restOfLine() const {
  std::string_view line = text_.substr(at_, lineEnd(at_) - at_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

void MovetextScanner::skipLine() { at_ = std::min(lineEnd(at_) + 1, text_.size()); }

// The "}" that closes the remark opened at `open`, counting the braces of
// remarks within it; npos when none does. A "}" on a later line closes it
// only when the move section's end mark is not that "}", and no "/*"
// comment (which may hold a "}" of its own) or "====" end line comes
// between: a remark never closed is better ended with its line than with a
// brace that is not its own.
std::size_t MovetextScanner::remarkEnd(std::size_t open) const {
  int depth = 1;
  bool newLine = false;
  for (std::size_t i = open + 1; i < text_.size(); i = step(i)) {
    const char c = text_[i];
    if (c == '\n') {
      newLine = true;
      std::size_t first = i + 1;
      while (first < text_.size() && isMovetextBlank(text_[first])) ++first;
      if (text_.substr(first).starts_with("====")) return std::string_view::npos;
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      const std::string_view after = text_.substr(i + 1);
      if (after.starts_with("END") || after.starts_with(" END")) return std::string_view::npos;
      if (--depth == 0) return i;
    } else if (newLine && c == '/' && i + 1 < text_.size() && text_[i + 1] == '*') {
      return std::string_view::npos;
    }
  }
  return std::string_view::npos;
}

// The ")" that closes the variation opened at `open`, passing over nested
// variations, remarks and ";" comments; npos when none does before the
// move section's end mark or the text's end.
std::size_t MovetextScanner::variationEnd(std::size_t open) const {
  int depth = 1;
  for (std::size_t i = open + 1; i < text_.size(); i = step(i)) {
    const char c = text_[i];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (--depth == 0) return i;
    } else if (c == '{') {
      const std::size_t close = remarkEnd(i);
      if (close == std::string_view::npos) return close;
      i = close;
    } else if (c == ';' && lineComments_) {
      i = lineEnd(i) - 1;
    } else if (c == '}' && text_.substr(i + 1).starts_with("END")) {
      return std::string_view::npos;
    }
  }
  return std::string_view::npos;
}

MovetextToken MovetextScanner::next() {
  while (at_ < text_.size() && isMovetextBlank(text_[at_])) ++at_;
  if (at_ >= text_.size()) return MovetextToken{};
  const std::string_view rest = text_.substr(at_);
  switch (rest[0]) {
    case '\n':
      return lineBreak();
    case '{':
      return remark();
    case '}':
      return closingBrace();
    case ')':
      return piece(MovetextPiece::Stray, at_ + 1);
    case '(':
      return variation();
    case ';':
      if (lineComments_) return lineComment();
      break;
    case '/':
      if (rest.starts_with("/*")) return comment();
      break;
    case '<':
      if (const std::optional<MovetextToken> token = markup()) return *token;
      break;
    case '$':
      if (const std::optional<MovetextToken> token = annotation()) return *token;
      break;
    case '=':
      if (rest.starts_with("====")) return endLine();
      break;
    default:
      break;
  }
  return word();
}

// The piece from the scanner's place to `end`, as written; the scanner goes on there.
MovetextToken MovetextScanner::piece(MovetextPiece kind, std::size_t end) {
  MovetextToken token;
  token.piece = kind;
  token.text = text_.substr(at_, end - at_);
  at_ = end;
  return token;
}

// The piece whose marks open at the scanner's place and close at `close`
// (one byte each): its text is what lies between them.
MovetextToken MovetextScanner::enclosed(MovetextPiece kind, std::size_t close) {
  MovetextToken token;
  token.piece = kind;
  token.text = text_.substr(at_ + 1, close - at_ - 1);
  at_ = close + 1;
  return token;
}

// The piece whose mark opens at the scanner's place and that ends at `end`
// without its closing mark.
MovetextToken MovetextScanner::unclosed(MovetextPiece kind, std::size_t end) {
  MovetextToken token;
  token.piece = kind;
  token.text = text_.substr(at_ + 1, end - at_ - 1);
  token.closed = false;
  at_ = end;
  return token;
}

MovetextToken MovetextScanner::lineBreak() {
  ++at_;
  MovetextToken token;
  token.piece = MovetextPiece::LineEnd;
  return token;
}

MovetextToken MovetextScanner::remark() {
  if (const std::size_t close = remarkEnd(at_); close != std::string_view::npos)
    return enclosed(MovetextPiece::Remark, close);
  // Never closed: the remark ends with its line, or before the end mark on it.
  std::size_t end = lineEnd(at_);
  if (const std::size_t mark = text_.substr(at_, end - at_).find("}END"); mark != std::string_view::npos)
    end = at_ + mark;
  return unclosed(MovetextPiece::Remark, end);
}

// "}END" and "} END" end the moves; any other "}" closes nothing.
MovetextToken MovetextScanner::closingBrace() {
  const std::string_view rest = text_.substr(at_);
  if (rest.starts_with("}END")) return piece(MovetextPiece::EndMark, at_ + 4);
  if (rest.starts_with("} END")) return piece(MovetextPiece::EndMark, at_ + 5);
  return piece(MovetextPiece::Stray, at_ + 1);
}

MovetextToken MovetextScanner::variation() {
  if (const std::size_t close = variationEnd(at_); close != std::string_view::npos)
    return enclosed(MovetextPiece::Variation, close);
  return unclosed(MovetextPiece::Variation, lineEnd(at_));
}

MovetextToken MovetextScanner::lineComment() {
  MovetextToken token = piece(MovetextPiece::LineComment, lineEnd(at_));
  token.text.remove_prefix(1);
  return token;
}

MovetextToken MovetextScanner::comment() {
  const std::size_t start = at_;
  const std::size_t close = text_.find("*/", start + 2);
  const std::size_t reopened = text_.find("/*", start + 2);
  MovetextToken token;
  token.piece = MovetextPiece::Comment;
  if (close == std::string_view::npos) {
    token.text = text_.substr(start + 2);
    token.closed = false;
    at_ = text_.size();
  } else if (reopened < close) {
    // A comment opened before this one closes: the "*/" is that one's, and
    // this comment, never closed, ends with its line.
    at_ = lineEnd(start);
    token.text = text_.substr(start + 2, at_ - start - 2);
    token.closed = false;
  } else {
    token.text = text_.substr(start + 2, close - start - 2);
    at_ = close + 2;
  }
  return token;
}

// A tag of a web page closes on its line; else "<" is a word.
std::optional<MovetextToken> MovetextScanner::markup() {
  const std::size_t close = text_.find('>', at_);
  if (close == std::string_view::npos || close >= lineEnd(at_)) return std::nullopt;
  return piece(MovetextPiece::Markup, close + 1);
}

// "$" and digits; a "$" without them is a word.
std::optional<MovetextToken> MovetextScanner::annotation() {
  std::size_t end = at_ + 1;
  while (end < text_.size() && text_[end] >= '0' && text_[end] <= '9') ++end;
  if (end == at_ + 1) return std::nullopt;
  return piece(MovetextPiece::Annotation, end);
}

// A "====" line ends the moves; the rest of the line goes with it.
MovetextToken MovetextScanner::endLine() {
  const std::size_t end = lineEnd(at_);
  MovetextToken token = piece(MovetextPiece::EndMark, at_ + 4);
  at_ = end;
  return token;
}

// The move number of `length` bytes at the scanner's place.
MovetextToken MovetextScanner::number(std::size_t length) {
  MovetextToken token = piece(MovetextPiece::Number, at_ + length);  // a move may follow the dots at once
  token.number = numberOf(token.text);
  if (!token.number.second) {
    // "12. ..." and "12. ...h8+7": the dots after the number mark the second move.
    std::size_t next = at_;
    while (next < text_.size() && isMovetextBlank(text_[next])) ++next;
    std::size_t dots = next;
    int count = 0;
    for (std::size_t width = 1; (width = dotAt(dots)) > 0; ++count) dots += width;
    if (count >= 2) {
      token.number.second = true;
      at_ = dots;
    }
  }
  return token;
}

MovetextToken MovetextScanner::word() {
  const std::size_t start = at_;
  if (const std::size_t length = numberAt(start); length > 0) return number(length);
  std::size_t end = start + 7;
  if (!text_.substr(start).starts_with("1/2-1/2")) {
    // A lone "/", "<" or "$" is a word of its own.
    end = step(start);
    while (!endsWord(text_[start], lineComments_) && end < text_.size() && !isMovetextBlank(text_[end]) &&
           text_[end] != '\n' && !endsWord(text_[end], lineComments_))
      end = step(end);
  }
  MovetextToken token = piece(MovetextPiece::Word, end);
  if (isResult(token.text)) token.piece = MovetextPiece::Result;
  else if (isMarks(token.text) || isDots(token.text)) token.piece = MovetextPiece::Annotation;
  return token;
}

}  // namespace cc
