// The pieces of movetext, as the text game files write it: move numbers,
// move texts, remarks in braces (nested or not, over lines), "/*" comments,
// ";" rest-of-line comments, variations in parentheses (nested), numeric
// annotations ("$1"), marks ("!?"), results, the WXF end marks and the tags
// of web pages. Every reader of movetext cuts it here, so that all of them
// meet the same pieces; what a piece means to the game is theirs to say.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "cc_engine/records/text_games/move_numbering.h"

namespace cc {

enum class MovetextPiece {
  End,          // the text is over
  LineEnd,      // a line ends; the next piece starts a line
  Word,         // a move text, or any other word
  Number,       // a move number: `number`
  Remark,       // "{...}": `text` inside; `closed` false when it never ends (it then ends with its line)
  Comment,      // "/*...*/": `text` inside; `closed` false when it runs to the text's end
  LineComment,  // ";" and the rest of its line, where the format has it
  Variation,    // "(...)": `text` inside; `closed` false when it never ends (it then ends with its line)
  Annotation,   // "$12", or marks alone: "!?", "+"
  Result,       // "1-0", "0-1", "1/2-1/2", "*" and the like
  EndMark,      // "}END", "} END", "===="
  Markup,       // a tag of a web page: "<B>"
  Stray,        // a "}" or ")" that closes nothing
};

struct MovetextToken {
  MovetextPiece piece = MovetextPiece::End;
  std::string_view text;  // as written (inside the marks for remarks, comments, variations)
  FileMoveNumber number;  // for Number
  bool closed = true;     // for Remark, Comment, Variation
};

class MovetextScanner {
 public:
  // `lineComments`: ";" starts a comment to the line's end (PGN); else it
  // is a character of the text like any other.
  explicit MovetextScanner(std::string_view text, bool lineComments = false)
      : text_(text), lineComments_(lineComments) {}

  MovetextToken next();

  // Whether the next piece begins a line (the text's start or after a line end).
  bool atLineStart() const { return at_ == 0 || text_[at_ - 1] == '\n'; }
  // The line from the scanner's place to its end (CR dropped), and passing
  // it by with its line end.
  std::string_view restOfLine() const;
  void skipLine();
  // The text not scanned yet.
  std::string_view rest() const { return text_.substr(at_); }

 private:
  // One function a piece kind, each called with the scanner at the piece's
  // first byte; markup and annotation give none when the byte begins a word.
  MovetextToken lineBreak();
  MovetextToken remark();
  MovetextToken closingBrace();
  MovetextToken variation();
  MovetextToken lineComment();
  MovetextToken comment();
  std::optional<MovetextToken> markup();
  std::optional<MovetextToken> annotation();
  MovetextToken endLine();
  MovetextToken number(std::size_t length);
  MovetextToken word();
  MovetextToken piece(MovetextPiece kind, std::size_t end);
  MovetextToken enclosed(MovetextPiece kind, std::size_t close);
  MovetextToken unclosed(MovetextPiece kind, std::size_t end);

  std::size_t lineEnd(std::size_t from) const;
  std::size_t remarkEnd(std::size_t open) const;
  std::size_t variationEnd(std::size_t open) const;
  std::size_t step(std::size_t i) const;  // past the character at i (two bytes for a GBK one)
  std::size_t digitAt(std::size_t i) const;
  std::size_t dotAt(std::size_t i) const;
  std::size_t numberAt(std::size_t i) const;
  static FileMoveNumber numberOf(std::string_view number);

  std::string_view text_;
  bool lineComments_ = false;
  std::size_t at_ = 0;
};

// Whether a byte separates the pieces of movetext: blanks, and control bytes
// (a NUL, a form feed) that no move text holds.
constexpr bool isMovetextBlank(char c) {
  return c == ' ' || (static_cast<unsigned char>(c) < 0x20 && c != '\n');
}

}  // namespace cc
