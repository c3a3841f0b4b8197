#include "cc_engine/records/text_games/move_numbering.h"

#include <tuple>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"

namespace cc {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the game read began with black to move: its first ply is then the
// second of its pair in the usual numbering.
int startShift() { return gameStartSide == Black ? 1 : 0; }

bool before(FileMoveNumber a, FileMoveNumber b) {
  return std::tie(a.number, a.second) < std::tie(b.number, b.second);
}

}  // namespace

std::optional<FileMoveNumber> moveNumberOfToken(std::string_view token, std::size_t* length) {
  int number = 0;
  std::size_t digits = 0;
  for (; digits < token.size() && isDigit(token[digits]); ++digits) {
    if (number > 99999) return std::nullopt;  // no game is that long: no move number
    number = number * 10 + (token[digits] - '0');
  }
  std::size_t dots = digits;
  while (dots < token.size() && token[dots] == '.') ++dots;
  if (digits == 0 || dots == digits) return std::nullopt;
  if (length) *length = dots;
  return FileMoveNumber{number, dots - digits >= 2};
}

FileMoveNumbering::FileMoveNumbering(std::string_view format) : format_(format) {}

FileMoveNumbering::Numbering FileMoveNumbering::numbering() const {
  return numbering_ ? *numbering_ : Numbering{1, startShift()};
}

FileMoveNumber FileMoveNumbering::numberOfPly(int ply) const {
  const Numbering n = numbering();
  return {n.base + (ply + n.shift) / 2, (ply + n.shift) % 2 == 1};
}

bool FileMoveNumbering::number(FileMoveNumber n, std::string_view token) {
  if (stopped_) return false;
  const int ply = gamePly;
  if (!numbering_) {
    // The file's first number says how it numbers: as usual, its first pair
    // starting with red's move; or, in a game that begins with black to
    // move, counting pairs from the first ply whoever makes it.
    const int shift = startShift();
    if (loss_) {
      // A place the file never numbered before cannot be found again.
    } else if (((ply + shift) % 2 == 1) == n.second) {
      numbering_ = Numbering{n.number - (ply + shift) / 2, shift};
    } else if (shift == 1 && (ply % 2 == 1) == n.second) {
      numbering_ = Numbering{n.number - ply / 2, 0};
    }
  }
  const FileMoveNumber expected = numberOfPly(ply);
  if (!numbering_ || n != expected) {
    if (loss_) {
      stop(loss_->what + "; reading stopped");
    } else {
      std::string why = "the number \"";
      why += token;
      why += "\" stands where ";
      why += nextMoveName();
      why += " belongs; reading stopped";
      stop(why);
    }
    return false;
  }
  if (loss_) {
    if (loss_->sayWhenFound) log(loss_->what + "; what follows is skipped up to \"" + std::string(token) + "\"");
    loss_.reset();
  }
  numberSinceMove_ = n;
  return true;
}

void FileMoveNumbering::refused(std::string_view text, AfterLoss after, bool sayWhenFound) {
  std::string what = nextMoveName();
  what += " \"";
  what += text;
  what += "\" is refused";
  if (after == AfterLoss::Stop) return stop(what + "; reading stopped");
  hidden(std::move(what), sayWhenFound);
}

void FileMoveNumbering::hidden(std::string what, bool sayWhenFound) {
  if (stopped_ || loss_) return;  // the first loss is the one to tell
  loss_ = Loss{std::move(what), sayWhenFound};
}

void FileMoveNumbering::say(std::string_view what) const { log(what); }

void FileMoveNumbering::skipped(std::string_view word) {
  if (skippedCount_++ == 0) {
    firstSkipped_ = word.substr(0, 24);
    firstSkippedAt_ = placeNumber();
  }
}

void FileMoveNumbering::finish() {
  if (loss_ && !stopped_) stop(loss_->what + "; reading stopped");
  if (skippedCount_ > 0) {
    std::string text = "\"" + firstSkipped_ + "\" at move " + std::to_string(firstSkippedAt_) + " is no move";
    if (skippedCount_ > 1) text += ", nor are " + std::to_string(skippedCount_ - 1) + " more words";
    log(text + "; passed over");
    skippedCount_ = 0;
  }
}

int FileMoveNumbering::placeNumber() const {
  if (numberSinceMove_) return numberSinceMove_->number;
  return lastReadNumber();
}

int FileMoveNumbering::lastReadNumber() const { return numberOfPly(gamePly > 0 ? gamePly - 1 : 0).number; }

std::string FileMoveNumbering::nextMoveName() const {
  std::string name = sideToMove == Black ? "black's move " : "red's move ";
  return name + std::to_string(numberOfPly(gamePly).number);
}

bool FileMoveNumbering::isLater(FileMoveNumber n) const { return before(numberOfPly(gamePly), n); }

void FileMoveNumbering::stop(std::string_view why) {
  stopped_ = true;
  loss_.reset();
  log(why);
}

void FileMoveNumbering::log(std::string_view text) const {
  std::string line = format_;
  line += " game: ";
  line += text;
  appendLogLine(line);
}

}  // namespace cc
