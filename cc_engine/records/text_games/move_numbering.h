// Where the moves of a game file belong. A text game file writes its moves
// in order, each for the side that makes it, and numbers them ("3.", "3...",
// "1. ... h8+7"); every reader of such moves (WXF text, both dialects of PGN
// movetext, XQN's move lines) asks this one place whether the move text it
// has found is the game's next ply, tells it what it played and what it
// lost, and lets it say in the log where and why a read stopped short.
//
// The rule it holds: the moves read are the file's moves in order. Once a
// ply is lost (a move the position refuses, text passed over that may hold
// moves), no move is read until the file's own numbering shows the game's
// place again; numbering that puts the next move elsewhere than the game's
// next ply stops the reading there. A read that ends short always leaves
// one log line naming the move as the file numbers it, the text at fault and
// that reading stopped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cc {

// A move number as files write it: "12." before the first move of a pair
// (red's, in a game from the usual start), "12..." (or "12. ...") before the
// second.
struct FileMoveNumber {
  int number = 0;
  bool second = false;
  friend bool operator==(const FileMoveNumber&, const FileMoveNumber&) = default;
};

// The move number a token starts with: digits, then at least one dot; two
// or more dots mark the second move. `length` receives the bytes it takes
// (a move may follow the dots at once, "1.C2.5"). None for any other token:
// a result ("1-0"), digits alone ("12"), a pawn's place ("2P.6").
std::optional<FileMoveNumber> moveNumberOfToken(std::string_view token, std::size_t* length = nullptr);

// What a reader does once a ply is lost: look for the game's place again in
// the file's numbering, or stop at once.
enum class AfterLoss { FindPlace, Stop };

class FileMoveNumbering {
 public:
  // `format` is the log's name of the file kind ("Text", "PGN", "XQN").
  explicit FileMoveNumbering(std::string_view format);

  // The file's number before its next move text. False when the number puts
  // that text elsewhere than the game's next ply and reading has stopped
  // (logged); a number that finds the game's place again after a loss ends
  // the loss. `token` is the number as written.
  bool number(FileMoveNumber n, std::string_view token);

  // Whether the next move text is to be read as the game's next ply: not
  // while a lost ply has not been placed again, nor after reading stopped.
  // A move text not read is part of the loss.
  bool mayRead() const { return !stopped_ && !loss_; }
  bool stopped() const { return stopped_; }
  // Whether the read ended (or will end) before the file's moves did.
  bool shortRead() const { return stopped_ || loss_.has_value(); }

  // The move text was read as the game's next ply.
  void played() { numberSinceMove_.reset(); }

  // The next move text (as the file writes it) cannot be played. With
  // `sayWhenFound`, the log tells what was skipped once the numbering finds
  // the game's place again; without, only a stop is told.
  void refused(std::string_view text, AfterLoss after, bool sayWhenFound);

  // Text was passed over that may have held the file's moves: `what` names
  // it for the log ("the remark \"{\" at move 3 is never closed"). Reading
  // goes on only where the numbering finds the game's place again;
  // `sayWhenFound` as for refused().
  void hidden(std::string what, bool sayWhenFound);

  // Logs `what` at once, when nothing of the file's moves was lost with it.
  void say(std::string_view what) const;

  // A word that is no move text was passed over; the log names the first
  // and how many at the end.
  void skipped(std::string_view word);

  // The text has ended: a ply still lost is logged with "reading stopped".
  void finish();

  // The file's move number at the reader's place: the number the file wrote
  // last when no move followed it yet, else the last move read's, else the
  // first move's.
  int placeNumber() const;
  // The file's number of the last move read (of the first, before any).
  int lastReadNumber() const;
  // The next ply as the file numbers it, for the log: "red's move 3".
  std::string nextMoveName() const;
  // Whether `n` lies beyond the game's next ply in the file's numbering.
  bool isLater(FileMoveNumber n) const;

 private:
  struct Numbering {
    int base = 1;   // the file's number of the game's first pair of plies
    int shift = 0;  // 1 when the game's first ply is the second of its pair
  };
  struct Loss {
    std::string what;
    bool sayWhenFound = false;
  };

  Numbering numbering() const;
  FileMoveNumber numberOfPly(int ply) const;
  void stop(std::string_view why);
  void log(std::string_view text) const;

  std::string format_;
  std::optional<Numbering> numbering_;  // fixed by the file's first number
  std::optional<FileMoveNumber> numberSinceMove_;
  std::optional<Loss> loss_;
  bool stopped_ = false;
  std::string firstSkipped_;
  int skippedCount_ = 0;
  int firstSkippedAt_ = 0;
};

}  // namespace cc
