#include "cc_engine/records/text_games/movetext_read.h"

#include <string>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/notation/move_text_parse.h"
#include "cc_engine/records/text_games/comment_text.h"
#include "cc_engine/records/text_games/move_numbering.h"
#include "cc_engine/records/text_games/movetext_scan.h"
#include "cc_engine/records/text_games/read_move.h"
#include "cc_engine/records/text_games/text_file.h"

namespace cc {

namespace {

// An algebraic move text without its marks ("Hg2!?", "Rxe5+") and capture
// sign: the form the parsers take, and whether it captures.
struct AlgebraicText {
  std::string text;
  bool capture = false;
};

AlgebraicText algebraicText(std::string_view word) {
  while (!word.empty() && std::string_view("!?+#").find(word.back()) != std::string_view::npos)
    word.remove_suffix(1);
  AlgebraicText a{std::string(word)};
  for (std::size_t i : {std::size_t{1}, std::size_t{2}}) {
    if (!a.capture && a.text.size() > i + 2 && a.text[i] == 'x') {
      a.text.erase(i, 1);
      a.capture = true;
    }
  }
  return a;
}

bool isFile(char c) { return c >= 'a' && c <= 'i'; }
bool isRank(char c) { return c >= '0' && c <= '9'; }
bool isPieceLetter(char c) { return std::string_view("KAEHRC").find(c) != std::string_view::npos; }

// Whether an algebraic text has the form of a move: "e4", "Ce2", "ef4", "Hbc2", "R3e3".
bool isAlgebraicMove(const std::string& t) {
  switch (t.size()) {
    case 2: return isFile(t[0]) && isRank(t[1]);
    case 3: return (isPieceLetter(t[0]) || isFile(t[0])) && isFile(t[1]) && isRank(t[2]);
    case 4: return isPieceLetter(t[0]) && (isFile(t[1]) || isRank(t[1])) && isFile(t[2]) && isRank(t[3]);
    default: return false;
  }
}

// Whether a word that no reader takes still has the shape of a move text: a
// letter and a digit (a Chinese move's characters read as theirs). Such a
// word is a ply the file wrote, one this reader cannot read ("P7,1",
// "1、炮二平五", a traditional character); passing it over would play the next
// move for the wrong side. Punctuation, a web page's "&nbsp;" and words of
// text cost nothing.
bool hasMoveShape(std::string_view word) {
  if (word.empty() || word.front() == '&' || word.front() == '<') return false;
  bool letter = false, digit = false;
  for (const char c : word) {
    letter = letter || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    digit = digit || (c >= '0' && c <= '9');
  }
  return letter && digit;
}

class MovetextReader {
 public:
  MovetextReader(std::string_view text, const MovetextOptions& options)
      : scanner_(text, options.lineComments), options_(options), numbering_(options.format) {}

  MovetextRead run() {
    while (!numbering_.stopped() && !over_) step();
    numbering_.finish();
    gameLength = gamePly;
    refreshGameBoard();
    read_.shortRead = numbering_.shortRead();
    read_.lastNumber = numbering_.placeNumber();
    read_.lastReadNumber = numbering_.lastReadNumber();
    return read_;
  }

 private:
  bool movesBegun() const { return !options_.movesBegun || options_.movesBegun(); }

  void step() {
    if (options_.line && scanner_.atLineStart() && !scanner_.rest().empty()) {
      switch (options_.line(scanner_.restOfLine())) {
        case MovetextLine::Moves: break;
        case MovetextLine::PassBy: scanner_.skipLine(); return;
        case MovetextLine::End: over_ = true; return;
      }
    }
    const MovetextToken token = scanner_.next();
    if (!movesBegun()) {
      // Before the moves, a comment is the game's; the rest of its line and
      // anything else is the header's, which the reader's lines have read.
      if (token.piece == MovetextPiece::Comment) {
        comment(token);
        scanner_.skipLine();
      } else if (token.piece == MovetextPiece::End) {
        over_ = true;
      } else if (token.piece != MovetextPiece::LineEnd) {
        scanner_.skipLine();
      }
      return;
    }
    switch (token.piece) {
      case MovetextPiece::End: over_ = true; break;
      case MovetextPiece::LineEnd: break;
      case MovetextPiece::Number:
        numbering_.number(token.number, token.text);
        break;
      case MovetextPiece::Word: word(token.text); break;
      case MovetextPiece::Remark: remark(token); break;
      case MovetextPiece::Comment: comment(token); break;
      case MovetextPiece::Variation:
        if (!token.closed) neverClosed("the variation \"(\"", token.text);
        break;
      case MovetextPiece::LineComment:
      case MovetextPiece::Annotation:
      case MovetextPiece::Markup: break;
      case MovetextPiece::Result: result(token.text); break;
      case MovetextPiece::EndMark:
        read_.endMark = true;
        over_ = true;
        break;
      case MovetextPiece::Stray:
        if (numbering_.mayRead()) numbering_.skipped(token.text);
        break;
    }
  }

  // The move a word names for the side to move, when the word has the form
  // of a move text of the dialect; 0 when it has not.
  Move moveOfWord(std::string_view word) const {
    if (options_.dialect == MoveDialect::Wxf) {
      const Move move = parseWxfMove(word);
      return move == kMalformedMoveText ? 0 : move;
    }
    const AlgebraicText a = algebraicText(word);
    if (!isAlgebraicMove(a.text)) return 0;
    Move move = 0;
    switch (a.text.size()) {
      case 2: move = parsePgnPawnMove(a.text); break;
      case 3: move = parsePgnPieceMove(a.text, a.capture); break;
      default: move = parsePgnMove(a.text); break;
    }
    // A text of the form that no piece fits is still a move of the file.
    return move == 0 ? kMalformedMoveText : move;
  }

  // A word in Chinese is read as its letters.
  void word(std::string_view written) {
    const std::string ascii = isPlainAscii(written) ? std::string() : chineseMoveToAscii(written);
    const std::string_view word = ascii.empty() ? written : std::string_view(ascii);
    Move move = moveOfWord(word);
    if (move == 0 && hasMoveShape(word)) move = kMalformedMoveText;
    if (move == 0) {
      if (numbering_.mayRead()) numbering_.skipped(written);
      return;
    }
    if (!numbering_.mayRead()) return;  // part of the text a lost ply leaves behind
    if (move == kMalformedMoveText && options_.endMarked && scanner_.rest().empty()) {
      over_ = true;  // the file's cut, said by its reader
      return;
    }
    if (move != kMalformedMoveText && playReadMove(move)) {
      numbering_.played();
      return;
    }
    const std::string_view shown = written.substr(0, 16);
    if (readGameIsFull()) {
      // A game as long as a game may be is cut, not refused move by move.
      logGameCut(options_.format, "the most a game holds", numbering_.lastReadNumber());
      read_.refused = true;
      over_ = true;
      return;
    }
    read_.refused = true;
    numbering_.refused(
        shown, options_.dialect == MoveDialect::Algebraic ? AfterLoss::Stop : AfterLoss::FindPlace, true);
  }

  // Whether text passed over holds what reads as the file's moves: a move
  // number, or a word of the form of a move text.
  bool holdsMoves(std::string_view text) const {
    MovetextScanner scan(text, options_.lineComments);
    for (MovetextToken t = scan.next(); t.piece != MovetextPiece::End; t = scan.next()) {
      if (t.piece == MovetextPiece::Number) return true;
      // What looks like a remark within is the same text still.
      if (t.piece == MovetextPiece::Remark || t.piece == MovetextPiece::Variation || t.piece == MovetextPiece::Comment) {
        if (holdsMoves(t.text)) return true;
        continue;
      }
      if (t.piece != MovetextPiece::Word) continue;
      const std::string ascii = isPlainAscii(t.text) ? std::string(t.text) : chineseMoveToAscii(t.text);
      if (moveNumberOfToken(ascii) || moveOfWord(ascii) != 0 || hasMoveShape(ascii)) return true;
    }
    return false;
  }

  std::string at() const { return " at move " + std::to_string(numbering_.placeNumber()); }

  void remark(const MovetextToken& token) {
    if (!numbering_.mayRead()) return;
    // What a closed remark holds is the writer's text, never the game's
    // moves: a place lost inside one shows in the file's next number.
    if (!token.closed) neverClosed("the remark \"{\"", token.text);
  }

  // A remark or variation that nothing closes ends with its line. When the
  // rest of the line holds moves, the game's place must be found again.
  void neverClosed(const std::string& what, std::string_view hidden) {
    if (!numbering_.mayRead()) return;
    const std::string said = what + at() + " is never closed";
    if (holdsMoves(hidden))
      numbering_.hidden(said, true);
    else
      numbering_.say(said + "; it ends with its line");
  }

  void comment(const MovetextToken& token) {
    if (!numbering_.mayRead()) return;
    // The comment comes back as it was written: its own line ends, and the
    // comment marks the writer kept apart from its own (wxf_game.h).
    std::string text = unescapeCommentText(token.text);
    if (text.size() > kTextCommentBytes) text.resize(kTextCommentBytes);
    setMoveComment(gamePly, text.c_str());
    const std::string comment = "the comment \"/*\"" + at();
    if (token.closed) return;
    // One that nothing closes runs to the end of the text; one that a later
    // comment's opening follows ends with its line.
    const bool atEnd = scanner_.rest().empty();
    const std::string said = comment + " is never closed";
    if (holdsMoves(token.text))
      numbering_.hidden(said, !atEnd);
    else
      numbering_.say(said + (atEnd ? "; it runs to the end of the file" : "; it ends with its line"));
  }

  // A result ends the moves; moves written after it are not read, and the
  // log says so.
  void result(std::string_view written) {
    over_ = true;
    bool movesAfter = false;
    MovetextScanner rest(scanner_.rest(), options_.lineComments);
    for (MovetextToken t = rest.next(); t.piece != MovetextPiece::End; t = rest.next()) {
      if (t.piece == MovetextPiece::EndMark) {
        read_.endMark = true;
        break;
      }
      if (t.piece == MovetextPiece::LineEnd && rest.rest().starts_with('[')) break;  // the next game
      movesAfter = movesAfter || t.piece == MovetextPiece::Number ||
                   (t.piece == MovetextPiece::Word && moveOfWord(t.text) != 0);
    }
    if (movesAfter)
      numbering_.say("the result \"" + std::string(written) + "\"" + at() +
                     " ends the moves; what follows it is not read");
  }

  MovetextScanner scanner_;
  const MovetextOptions& options_;
  FileMoveNumbering numbering_;
  MovetextRead read_;
  bool over_ = false;
};

}  // namespace

MovetextRead readMovetext(std::string_view text, const MovetextOptions& options) {
  return MovetextReader(text, options).run();
}

}  // namespace cc
