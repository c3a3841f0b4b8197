/*
 * Reads a game from tagged text and plays it on the global board. The text is loaded first, then a
 * new game is started, and XqnReader takes it line by line: tag lines fill gameHeader, other lines
 * lose their move number and separators and are read as coordinates or as Chinese notation. Each
 * move is played as soon as it is parsed, since the next one is judged against the resulting
 * position. The first refused move or a full record stops the reading, and gameLength is then set
 * to the plies played.
 */
#include <string>
#include <string_view>

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/move_text_parse.h"
#include "cc_engine/records/new_game.h"
#include "cc_engine/records/read_move.h"
#include "cc_engine/records/tag_line.h"
#include "cc_engine/records/xqn_game.h"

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
  // -1 tells a missing rank from rank 0; two digits are taken because a count from 1 reaches 10.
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
    // With ranks from 1, "h10g8" becomes "h9g7"; a missing rank drops to -2 and a rank 0 to -1,
    // both refused below.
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

bool passesMovementRule(Move move) {
  return isPlayingMove(move) && validateUserMove(move, sideToMove, board) != 0;
}

class XqnReader {
 public:
  TextReadResult run(std::string_view text) {
    while (!text.empty() && result_ == TextReadOk && !full_) {
      const std::size_t end = text.find('\n');
      std::string_view line = withoutTrailingCr(text.substr(0, end));
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      // The line is already split off from the text, so the part beyond the limit is dropped and
      // not read as a further line.
      if (line.size() > kXqnLineBytes) line = line.substr(0, kXqnLineBytes);
      if (!line.empty()) readLine(line);
    }
    gameLength = gamePly;
    refreshGameBoard();
    return result_;
  }

 private:
  void readLine(std::string_view line) {
    if (line.front() != '[') return readMoveLine(line);
    std::string_view value;
    if (line.starts_with("[Score ")) {
      // Bracketed notes around the moves of a score line are dropped.
      std::string rest;
      // The tag's own brackets count as well: "[Score 1] 1. h2-e2 [note] h9-g7" leaves only the
      // number and the two moves.
      int depth = 0;
      for (char c : line) {
        if (c == '[') ++depth;
        else if (c == ']' && depth > 0) --depth;
        else if (depth == 0) rest += c;
      }
      readMoveLine(rest);
    } else if (tagValue(line, "Red", value)) {
      copyPlayerName(gameHeader.redPlayer, value);
    } else if (tagValue(line, "Black", value)) {
      copyPlayerName(gameHeader.blackPlayer, value);
    } else if (tagValue(line, "Date", value)) {
      copyToField(gameHeader.date, value);
    } else if (tagValue(line, "Result", value)) {
      if (const std::uint8_t result = resultOfTag(value)) gameHeader.result = result;
    }
  }

  void readMoveLine(std::string_view line) {
    // Separators go; bytes of Chinese characters are kept whole.
    std::string clean;
    // The second byte of a GBK character can equal 'x' or 'X', so a high byte is copied together
    // with its successor; dropping that one would garble the characters after it.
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
    // Only one to three digits before the dot count as a move number; in "C2.5" the dot belongs to
    // the move and stays.
    if (dot >= 1 && dot <= 3 && dot != std::string_view::npos) {
      bool number = true;
      for (std::size_t i = 0; i < dot; ++i) number = number && digitValue(rest[i]) >= 0;
      if (number) rest = skipBlanks(rest.substr(dot + 1));
    }
    if (rest.empty()) return;
    if (startsCoordMove(rest.front())) readCoordMoves(rest);
    else readChineseMoves(rest);
  }

  void readCoordMoves(std::string_view rest) {
    std::string_view after = rest;
    Move first = takeCoordMove(after, ranksFromOne_);
    if (gamePly == 0) {
      // Until a move is played, the first move decides how ranks count.
      after = rest;
      // In the usual starting position "h3e3" finds no piece on h3 with ranks from 0, so it is
      // read again from 1 as h2e2. The choice then holds for the rest of the game.
      first = takeCoordMove(after, false);
      ranksFromOne_ = !passesMovementRule(first);
      if (ranksFromOne_) {
        after = rest;
        first = takeCoordMove(after, true);
      }
    }
    if (!play(first, rest)) return;
    after = skipBlanks(after);
    if (after.empty()) return;
    // Kept apart because takeCoordMove consumes its argument, and a refusal should log the move's
    // text.
    const std::string_view second = after;
    play(takeCoordMove(after, ranksFromOne_), second);
  }

  void readChineseMoves(std::string_view rest) {
    const std::string ascii = chineseMoveToAscii(rest);
    std::string_view tokens = ascii;
    const std::string_view first = tokens.substr(0, tokens.find_first_of(" \t"));
    tokens = skipBlanks(tokens.substr(first.size()));
    const Move move = parseWxfMove(first);
    // The first move bypasses play(), so a failure here is neither logged nor ends the reading;
    // that is left to the coordinate attempt, which starts again from the unconverted text.
    if (move == kMalformedMoveText || !playReadMove(move)) {
      // A line that only looked Chinese may still hold coordinates.
      return readCoordMoves(rest);
    }
    if (tokens.empty()) return;
    const std::string_view second = tokens.substr(0, tokens.find_first_of(" \t"));
    // Parsed only now, with the first move on the board; a refusal here has no second attempt.
    play(parseWxfMove(second), second);
  }

  bool play(Move move, std::string_view text) {
    if (playReadMove(move)) return true;
    logRefusedMove("XQN", text.substr(0, 32));
    // A game longer than the record is read as far as it fits, not refused.
    if (readGameIsFull()) full_ = true;
    else result_ = TextReadRefusedMove;
    return false;
  }

  bool ranksFromOne_ = false;
  // Kept separate from result_: it stops the loop in run() while the caller still gets TextReadOk.
  bool full_ = false;
  TextReadResult result_ = TextReadOk;
};

}  // namespace

TextReadResult readXqnGame(const std::filesystem::path& path, std::uint32_t full) {
  std::string text;
  if (const TextReadResult r = readTaggedText(path, kXqnBytes, text); r != TextReadOk) {
    return r;
  }
  // Must stay after the read has succeeded, or a file that fails to load would cost the user the
  // current game.
  newGameToRead(full);
  lastGamePath = path;
  return XqnReader().run(text);
}

}  // namespace cc
