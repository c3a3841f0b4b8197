#include <string>
#include <string_view>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/fen.h"
#include "cc_engine/records/fen_read.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/move_text_parse.h"
#include "cc_engine/records/new_game.h"
#include "cc_engine/records/pgn_game.h"
#include "cc_engine/records/read_move.h"
#include "cc_engine/records/tag_line.h"
#include "cc_engine/records/text_remarks.h"
#include "cc_engine/records/wxf_game.h"

namespace cc {

namespace {

// Longer files are cut; the movetext keeps at most this much after its first line.
constexpr std::size_t kPgnFileBytes = 1 << 20;
constexpr std::size_t kPgnMoveTextBytes = 39999;
constexpr std::size_t kPgnLineBytes = 999;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

constexpr std::string_view kDrawInHalves = "\xBD-\xBD";

bool isDrawOrOpenResult(std::string_view token) { return token == kDrawInHalves || token == "*"; }

// The algebraic movetext; WXF movetext is read as the moves of a WXF file are.
class MoveTextReader {
 public:
  explicit MoveTextReader(std::string_view text) : text_(text) {}

  TextReadResult run() {
    while (next()) {
    }
    gameLength = gamePly;
    refreshGameBoard();
    return result_;
  }

 private:
  // Reads one token; false at the end of the movetext.
  bool next() {
    skipSpaces();
    if (at_ >= text_.size()) return false;
    if (text_[at_] == '{') {
      const std::size_t close = text_.find('}', at_);
      const std::size_t lineEnd = text_.find('\n', at_);
      if (close != std::string_view::npos &&
          (close < lineEnd || laterRemarkEnd(text_.substr(at_ + 1)) != std::string_view::npos)) {
        at_ = close + 1;
        return true;
      }
      // Taking the text's end, or a later remark's, for the remark's would
      // lose the moves up to it: the remark ends with its line.
      logRemarkNeverClosed("PGN", fileMoveNumber_);
      at_ = lineEnd == std::string_view::npos ? text_.size() : lineEnd + 1;
      return true;
    }
    std::size_t end = at_;
    while (end < text_.size() && !isSpace(text_[end]) && text_[end] != '{') ++end;
    std::string_view word = text_.substr(at_, end - at_);
    if (isDrawOrOpenResult(word)) return false;
    // Chinese movetext, numbers in full-width digits included; everything
    // else of the text (tags, comments) keeps its bytes.
    std::string ascii;
    if (!isPlainAscii(word)) {
      ascii = chineseMoveToAscii(word);
      word = ascii;
    }
    if (word.empty()) return refuse(text_.substr(at_, end - at_));  // a cut character
    if (digitValue(word.front()) >= 0) {
      // A move number ("12." or "12...") or a result; a move may follow the
      // number's dots without a blank.
      if (const int number = moveNumberOfToken(word); number > 0) fileMoveNumber_ = number;
      std::size_t digits = 0;
      while (digits < word.size() && digitValue(word[digits]) >= 0) ++digits;
      std::size_t dots = digits;
      while (dots < word.size() && word[dots] == '.') ++dots;
      if (dots == digits || dots == word.size()) {
        at_ = end;
        skipSpaces();
        return !(at_ < text_.size() && text_[at_] == '{');
      }
      // Algebraic movetext is ASCII, where the word is the text itself.
      at_ += dots;
    }
    return algebraicMove();
  }

  bool algebraicMove() {
    std::size_t end = at_;
    while (end < text_.size() && !isSpace(text_[end]) &&
           std::string_view("+!?{#").find(text_[end]) == std::string_view::npos) {
      ++end;
    }
    std::string token(text_.substr(at_, end - at_));
    // The character that ends a token goes with it, but a comment stays for
    // the next token to skip.
    at_ = end < text_.size() && text_[end] != '{' ? end + 1 : end;
    bool capture = false;
    for (std::size_t i : {std::size_t{1}, std::size_t{2}}) {
      if (!capture && token.size() > i && token[i] == 'x') {
        token.erase(i, 1);
        capture = true;
      }
    }
    Move move;
    switch (token.size()) {
      case 2: move = parsePgnPawnMove(token); break;
      case 3: move = parsePgnPieceMove(token, capture); break;
      case 4: move = parsePgnMove(token); break;
      default: return false;  // a doubled mark ("!?") ends the movetext
    }
    if (!playReadMove(move)) return refuse(token);
    return true;
  }

  bool refuse(std::string_view token) {
    logRefusedMove("PGN", token.substr(0, 16));
    result_ = TextReadRefusedMove;
    return false;
  }

  void skipSpaces() {
    while (at_ < text_.size() && isSpace(text_[at_])) ++at_;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int fileMoveNumber_ = 0;  // the last move number the text wrote
  TextReadResult result_ = TextReadOk;
};

class TagReader {
 public:
  // False when a set-up position cannot be played on.
  bool read(std::string_view line) {
    std::string_view value;
    if (line.starts_with("[Score ")) return true;
    if (line.starts_with("[Variant ")) {
      algebraic = true;
    } else if (tagValue(line, "FEN", value)) {
      return readPosition(value);
    } else if (tagValue(line, "Red", value) || tagValue(line, "White", value)) {
      copyPlayerName(gameHeader.redPlayer, value);
    } else if (tagValue(line, "Black", value)) {
      copyPlayerName(gameHeader.blackPlayer, value);
    } else if (tagValue(line, "Date", value)) {
      copyToField(gameHeader.date, value);
    } else if (tagValue(line, "Event", value)) {
      copyToField(gameHeader.event, value);
    } else if (tagValue(line, "Site", value)) {
      copyToField(gameHeader.site, value);
    } else if (tagValue(line, "Round", value)) {
      copyToField(gameHeader.round, value);
    } else if (tagValue(line, "WhiteElo", value) || tagValue(line, "RedElo", value)) {
      copyToField(gameHeader.redElo, value);
    } else if (tagValue(line, "BlackElo", value)) {
      copyToField(gameHeader.blackElo, value);
    } else if (tagValue(line, "ECCO", value)) {
      copyToField(gameHeader.ecco, value);
    } else if (tagValue(line, "Result", value)) {
      if (const GameResult result = resultOfTag(value)) gameHeader.result = result;
    }
    return true;
  }

  bool algebraic = false;

 private:
  static bool readPosition(std::string_view fen) {
    readFen(std::string(fen).c_str(), 0);
    gameStartSide = sideToMove;
    if (checkFenBoard()) {
      refreshGameBoard();
      return true;
    }
    appendLogLine("PGN game: the position of the FEN tag cannot be played on");
    newGame(0);
    refreshGameBoard();
    return false;
  }
};

}  // namespace

TextReadResult parsePgnMoves(std::string_view text, bool algebraic) {
  if (!algebraic) return parseTextGame(text, TextSection::Moves);
  return MoveTextReader(text).run();
}

TextReadResult readPgnGame(const std::filesystem::path& path, std::uint32_t full) {
  std::string text;
  if (const TextReadResult r = readTaggedText(path, kPgnFileBytes, text); r != TextReadOk) return r;
  newGameToRead(full);
  lastGamePath = path;

  TagReader tags;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = withoutTrailingCr(rest.substr(0, end));
    if (line.size() > kPgnLineBytes) line = line.substr(0, kPgnLineBytes);
    if (line.empty() || line.front() == '\r') {
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      continue;
    }
    if (line.front() != '[') {
      // The movetext: this line and what follows it, up to the buffer's size.
      const std::size_t first = end == std::string_view::npos ? rest.size() : end + 1;
      return parsePgnMoves(rest.substr(0, first + kPgnMoveTextBytes), tags.algebraic);
    }
    if (!tags.read(line)) {
      gameLength = gamePly;
      return TextReadBadPosition;
    }
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  gameLength = gamePly;
  refreshGameBoard();
  return TextReadOk;
}

}  // namespace cc
