#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/check_detectors.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/ply_cursor.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/notation/move_text_parse.h"
#include "cc_engine/records/text_games/move_numbering.h"
#include "cc_engine/records/text_games/read_move.h"
#include "cc_engine/records/text_games/tag_line.h"
#include "cc_engine/records/text_games/xqn_game.h"

namespace cc {

namespace {

// Longer files are cut; no real game comes near it.
constexpr std::size_t kXqnBytes = 1 << 20;
constexpr std::size_t kXqnLineBytes = 1000;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isHigh(char c) { return static_cast<unsigned char>(c) >= 0x80; }

std::string_view skipBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  return s;
}

// The rank number that starts `s` (one or two digits), consumed; -1 if none.
int takeRank(std::string_view& s) {
  int value = -1;
  for (int n = 0; n < 2 && !s.empty() && digitValue(s.front()) >= 0; ++n) {
    value = (value < 0 ? 0 : value * 10) + digitValue(s.front());
    s.remove_prefix(1);
  }
  return value;
}

// A coordinate move ("h2e2", separators already gone) from the start of `s`,
// consumed; 0 when the text names no two squares.
Move takeCoordMove(std::string_view& s, bool ranksFromOne) {
  char squares[4];
  for (int half = 0; half < 2; ++half) {
    if (s.empty()) return 0;
    char file = s.front();
    if (file >= 'A' && file <= 'Z') file = static_cast<char>(file + 32);
    s.remove_prefix(1);
    int rank = takeRank(s);
    if (ranksFromOne) --rank;
    if (rank < 0 || rank > 9) return 0;
    squares[2 * half] = file;
    squares[2 * half + 1] = static_cast<char>('0' + rank);
  }
  return parseMxqMove(std::string_view(squares, 4));
}

bool startsCoordMove(char c) {
  return digitValue(c) >= 0 || std::string_view("aAbcCdeEfghHikKpPrR").find(c) != std::string_view::npos;
}

// Whether the move maker would take `move` on the working position; the
// movement rule is not asked.
bool boardTakes(Move move) {
  return isPlayingMove(move) && isLegalMoveOfSideToMove(moveFrom(move), moveTo(move)) != 0;
}

PieceIndex checkerOfSideToMove() { return sideToMove == Red ? redKingCheckedBy() : blackKingCheckedBy(); }

// The first token of `s` up to a blank or tab, consumed with the blanks after it.
std::string_view takeToken(std::string_view& s) {
  const std::string_view token = s.substr(0, s.find_first_of(" \t"));
  s = skipBlanks(s.substr(token.size()));
  return token;
}

XqnMovePair coordMovePair(std::string_view rest, bool ranksFromOne) {
  XqnMovePair pair;
  pair.count = 1;
  pair.first = takeCoordMove(rest, ranksFromOne);
  rest = skipBlanks(rest);
  if (!rest.empty()) {
    pair.count = 2;
    pair.second = takeCoordMove(rest, ranksFromOne);
  }
  return pair;
}

}  // namespace

XqnMovePair parseXqnMovePair(std::string_view line, bool ranksFromOne) {
  // Separators go; bytes of Chinese characters are kept whole.
  std::string clean;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (isHigh(line[i]) && i + 1 < line.size()) {
      clean += line[i];
      clean += line[++i];
    } else if (line[i] != '-' && line[i] != 'x' && line[i] != 'X') {
      clean += line[i];
    }
  }
  std::string_view rest = skipBlanks(clean);
  const std::size_t dot = rest.find('.');
  if (dot >= 1 && dot <= 3 && dot != std::string_view::npos) {
    bool number = true;
    for (std::size_t i = 0; i < dot; ++i) number = number && digitValue(rest[i]) >= 0;
    if (number) rest = skipBlanks(rest.substr(dot + 1));
  }
  if (rest.empty()) return {};
  if (startsCoordMove(rest.front())) return coordMovePair(rest, ranksFromOne);

  const std::string ascii = chineseMoveToAscii(rest);
  std::string_view tokens = ascii;
  XqnMovePair pair;
  pair.count = 1;
  pair.first = parseWxfMove(takeToken(tokens));
  // A line that only looked Chinese may still hold coordinates.
  if (pair.first == kMalformedMoveText || !boardTakes(pair.first)) return coordMovePair(rest, ranksFromOne);
  if (tokens.empty()) return pair;
  const std::string_view secondText = takeToken(tokens);
  const ScopedPlyCursor cursor(gameRecord + gamePly, 0);
  makeMove(pair.first, checkerOfSideToMove());
  const Move second = parseWxfMove(secondText);
  if (second != kMalformedMoveText && boardTakes(second)) {
    pair.count = 2;
    pair.second = second;
  }
  unmakeMove();
  return pair;
}

namespace {

// The first blank-separated word of `s`, and `s` past it and the blanks after it.
std::string_view takeWord(std::string_view& s) {
  s = skipBlanks(s);
  const std::string_view word = s.substr(0, s.find_first_of(" \t"));
  s = skipBlanks(s.substr(word.size()));
  return word;
}

// Whether text passed over holds what reads as moves: a move number or a
// coordinate move ("h2-e2", "h2e2").
bool holdsMoves(std::string_view text) {
  while (!text.empty()) {
    const std::string_view word = takeWord(text);
    if (word.empty()) break;
    if (moveNumberOfToken(word)) return true;
    std::string squares;
    for (char c : word)
      if (c != '-' && c != 'x' && c != 'X') squares += c;
    if (squares.size() == 4 && parseMxqMove(squares) != 0) return true;
  }
  return false;
}

// Whether a line holds a move number or a word of a move's shape: a letter
// and a digit, Chinese characters read as their letters.
bool holdsMoveShape(std::string_view line) {
  const std::string ascii = chineseMoveToAscii(line);
  std::string_view words = ascii;
  while (!words.empty()) {
    const std::string_view word = takeWord(words);
    if (word.empty()) break;
    if (moveNumberOfToken(word)) return true;
    bool letter = false, digit = false;
    for (const char c : word) {
      letter = letter || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      digit = digit || (c >= '0' && c <= '9');
    }
    if (letter && digit) return true;
  }
  return false;
}

class XqnReader {
 public:
  explicit XqnReader(std::string path) : path_(std::move(path)) {}

  XqnReadResult run(std::string_view text) {
    while (!text.empty() && result_ == XqnReadOk && !full_ && !numbering_.stopped()) {
      const std::size_t end = text.find('\n');
      std::string_view line = withoutTrailingCr(text.substr(0, end));
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      if (line.size() > kXqnLineBytes) line = line.substr(0, kXqnLineBytes);
      if (!line.empty()) readLine(line);
    }
    numbering_.finish();
    gameLength = gamePly;
    refreshGameBoard();
    if (result_ != XqnReadOk) return result_;
    if (skipped_) return XqnReadMovesSkipped;
    return numbering_.shortRead() ? XqnReadStopped : XqnReadOk;
  }

 private:
  void readLine(std::string_view line) {
    if (line.front() != '[') return readMoveLine(line);
    std::string_view value;
    if (line.starts_with("[Score ")) {
      // Bracketed notes around the moves of a score line are dropped; a
      // bracket never closed hides the rest of its line.
      std::string rest;
      int depth = 0;
      std::size_t open = 0;
      for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '[') {
          if (depth++ == 0) open = i;
        } else if (c == ']' && depth > 0) {
          --depth;
        } else if (depth == 0) {
          rest += c;
        }
      }
      if (!rest.empty()) readMoveLine(rest);
      if (depth > 0 && numbering_.mayRead()) {
        const std::string what = "the bracket \"[\" of a score line at move " +
                                 std::to_string(numbering_.placeNumber()) + " is never closed";
        if (holdsMoves(line.substr(open + 1)))
          numbering_.hidden(what, true);
        else
          numbering_.say(what + "; it ends with its line");
      }
    } else if (tagValue(line, "Red", value)) {
      copyPlayerName(gameHeader.redPlayer, value);
    } else if (tagValue(line, "Black", value)) {
      copyPlayerName(gameHeader.blackPlayer, value);
    } else if (tagValue(line, "Date", value)) {
      // The date goes through the name table too, as the format's files
      // always were read.
      copyPlayerName(gameHeader.date, value);
    } else if (tagValue(line, "Result", value)) {
      if (const GameResult result = resultOfTag(value)) gameHeader.result = result;
    }
  }

  void readMoveLine(std::string_view line) {
    // A line with no number and nothing of a move's shape is no move line:
    // a title, a blank line of blanks.
    if (!holdsMoveShape(line)) {
      if (numbering_.mayRead() && line.find_first_not_of(" \t") != std::string_view::npos)
        numbering_.skipped(line.substr(0, 24));
      return;
    }
    // The line's number says whose move its first one is.
    std::string_view words = line;
    std::string_view first = takeWord(words);
    std::size_t length = 0;
    if (const auto number = moveNumberOfToken(first, &length)) {
      if (!numbering_.number(*number, first.substr(0, length))) return;
      first.remove_prefix(length);
      if (first.empty()) first = takeWord(words);
    }
    std::string_view second = words;
    while (!second.empty() && second.find_first_of(" \t") != std::string_view::npos) takeWord(second);

    XqnMovePair pair = parseXqnMovePair(line, ranksFromOne_);
    if (pair.count == 0) return;
    if (gamePly == 0) {
      // Until a move is played, each line's first move decides how ranks count.
      pair = parseXqnMovePair(line, false);
      ranksFromOne_ = !validateUserMove(pair.first, sideToMove, board);
      if (ranksFromOne_) pair = parseXqnMovePair(line, true);
    }
    if (!play(pair.first, first, line, XqnReadFirstMoveUnplayable)) return;
    if (pair.count != 2) return;
    // The opening is named after the first move of each line only.
    const std::uint32_t opening = currentOpening;
    play(pair.second, second, line, XqnReadSecondMoveUnplayable);
    currentOpening = opening;
  }

  // False when reading stops. `text` is the move as the line writes it.
  bool play(Move move, std::string_view text, std::string_view line, XqnReadResult unplayable) {
    if (!numbering_.mayRead()) return !numbering_.stopped();  // part of the text a lost ply leaves behind
    switch (tryReadMove(move)) {
      case ReadMove::Played:
        numbering_.played();
        return true;
      case ReadMove::Unplayable:
        result_ = unplayable;
        numbering_.refused(text.substr(0, 16), AfterLoss::Stop, false);
        return false;
      case ReadMove::BreaksTheRules: break;
    }
    // A game longer than the record is read as far as it fits, not refused
    // move by move.
    if (readGameIsFull()) {
      logGameCut("XQN", "the most a game holds", numbering_.lastReadNumber());
      full_ = true;
      return false;
    }
    skipped_ = true;
    if (unplayable == XqnReadFirstMoveUnplayable) {
      appendLogLine("pb loading file =" + path_ + " : (" + std::string(line) + "), ");
    } else {
      appendLogLine(std::string(line));
      appendLogLine("pb loading file : illegal move\n");
    }
    // The moves after it wait for a line whose number finds the game's place.
    numbering_.refused(text.substr(0, 16), AfterLoss::FindPlace, false);
    return true;
  }

  std::string path_;
  FileMoveNumbering numbering_{"XQN"};

 public:
  int lastReadNumber() const { return numbering_.lastReadNumber(); }

 private:
  bool ranksFromOne_ = false;
  bool full_ = false;
  bool skipped_ = false;
  XqnReadResult result_ = XqnReadOk;
};

}  // namespace

XqnReadResult readXqnGame(const std::filesystem::path& path, std::uint32_t full) {
  std::string text;
  switch (readTaggedText(path, kXqnBytes, text)) {
    case TextReadOk: break;
    case TextReadBadEncoding: return XqnReadBadEncoding;
    default: return XqnReadCannotOpen;
  }
  newGameToRead(full);
  lastGamePath = path;
  XqnReader reader(path.string());
  const XqnReadResult result = reader.run(text);
  // What lies beyond the bytes read is lost to the game: the user is told
  // where it stops, as the file numbers the move.
  std::error_code error;
  if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error && size > kXqnBytes)
    logGameCut("XQN", "at the " + std::to_string(kXqnBytes) + " bytes of the file that are read",
               reader.lastReadNumber());
  return result;
}

}  // namespace cc
