// Reading movetext into the game: the one loop that the WXF reader, the PGN
// reader (WXF and algebraic movetext) share. It cuts the text into its
// pieces (movetext_scan.h), asks the file's move numbering (move_numbering.h)
// whether each move text is the game's next ply, plays it, keeps the "/*"
// comments as the comments of their plies, passes over remarks, variations,
// annotations and marks, and says in the log what it could not read.
#pragma once

#include <functional>
#include <string_view>

namespace cc {

// How a move text names its move: WXF ("C2.5", also in Chinese) or the
// algebraic form of PGN ("Ce2", "Rxe5", "Hbc2", "e4").
enum class MoveDialect { Wxf, Algebraic };

// What a line of the text is to its reader, asked at the start of each line
// that is not inside a remark or comment.
enum class MovetextLine {
  Moves,   // read its pieces
  PassBy,  // a line of the reader's own (a keyword line): passed by whole
  End,     // the moves are over before it (the next game's tags)
};

struct MovetextOptions {
  MoveDialect dialect = MoveDialect::Wxf;
  std::string_view format;  // the log's name of the file kind ("Text", "PGN")
  // Whether ";" starts a comment that runs to the line's end: PGN's rule,
  // which WXF has not (a web page's "&nbsp;" ends in one).
  bool lineComments = false;
  // Whether the moves end with an end mark (WXF's "}END"): a text that ends
  // without one was cut, and a word it ends in may be a move cut in two,
  // which is told as the cut, not as a refused move.
  bool endMarked = false;
  // Asked at each line's start; none: every line holds moves.
  std::function<MovetextLine(std::string_view line)> line;
  // Whether the moves have begun (WXF: after the "START" line); before them
  // only comments are read, as the game's.
  std::function<bool()> movesBegun;
};

struct MovetextRead {
  bool refused = false;    // the position refused a move text
  bool endMark = false;    // the WXF end mark was met
  bool shortRead = false;  // reading stopped before the file's moves ended (logged)
  int lastNumber = 0;      // the file's number at the reader's place (FileMoveNumbering::placeNumber)
  int lastReadNumber = 0;  // the file's number of the last move read
};

// Reads `text` into the game, which stands at its last move, and leaves it
// at the last move read (gameLength = gamePly).
MovetextRead readMovetext(std::string_view text, const MovetextOptions& options);

}  // namespace cc
