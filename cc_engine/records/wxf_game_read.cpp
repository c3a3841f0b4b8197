#include <cstring>
#include <string>
#include <system_error>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/fen.h"
#include "cc_engine/records/fen_read.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/move_text_parse.h"
#include "cc_engine/records/new_game.h"
#include "cc_engine/records/read_move.h"
#include "cc_engine/records/text_remarks.h"
#include "cc_engine/records/wxf_game.h"

namespace cc {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view skipBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  return s;
}

// One "name;rating;..." value of the RED and BLACK lines.
void readPlayer(std::string_view rest, char (&name)[kHeaderTextSize],
                char (&rating)[kHeaderTextSize]) {
  rest = skipBlanks(rest);
  const std::size_t semicolon = rest.find(';');
  copyToField(name, rest.substr(0, semicolon));
  if (semicolon == std::string_view::npos) return;
  rest = skipBlanks(rest.substr(semicolon + 1));
  copyToField(rating, rest.substr(0, rest.find(';')));
}

class TextGameParser {
 public:
  explicit TextGameParser(TextSection from) : inMoves_(from == TextSection::Moves), endMarked_(!inMoves_) {}

  TextReadResult run(std::string_view text) {
    currentOpening = 0;
    while (!text.empty() && !ended_) {
      const std::size_t end = text.find('\n');
      const std::string_view line = withoutTrailingCr(text.substr(0, end));
      text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
      later_ = text;
      if (!line.empty()) readLine(line);
    }
    // A comment that the file never closed still belongs to its ply.
    if (inComment_) setMoveComment(gamePly, comment_.c_str());
    if (result_ == TextReadOk && refused_) result_ = TextReadRefusedMove;
    // Without its end mark the file was cut short: the moves read are kept.
    if (result_ == TextReadOk && endMarked_ && !sawEnd_) result_ = TextReadCutShort;
    gameLength = gamePly;
    refreshGameBoard();
    return result_;
  }

 private:
  // A line, or the rest of one after a comment closed on it.
  void readLine(std::string_view line) {
    while (!line.empty() && !ended_) {
      if (inBraces_) {
        // A remark in braces may run over lines; its words are no moves.
        const std::size_t close = line.find('}');
        if (close == std::string_view::npos) return;
        inBraces_ = false;
        line.remove_prefix(close + 1);
        continue;
      }
      if (inComment_) {
        const std::size_t close = line.find("*/");
        addToComment(line.substr(0, close));
        if (close == std::string_view::npos) {
          addToComment("\r\n");
        } else {
          // What follows the end of a long comment is dropped.
          inComment_ = false;
          setMoveComment(gamePly, comment_.c_str());
        }
        return;
      }
      if (line.starts_with("/*")) {
        line = readComment(line);
        continue;
      }
      if (readKeyword(line) || !inMoves_) return;
      line = readMoves(line);
    }
  }

  void addToComment(std::string_view s) {
    const std::size_t room = kTextCommentBytes - comment_.size();
    comment_.append(s.substr(0, room));
  }

  // A comment opened at the start of `line` ("/*" included) and belonging to
  // the current ply; gives the rest of the line when the comment closes on
  // it, for moves may follow.
  std::string_view readComment(std::string_view line) {
    line.remove_prefix(2);
    const std::size_t close = line.find("*/");
    comment_.clear();
    if (close == std::string_view::npos) {
      addToComment(line);
      addToComment("\r\n");
      inComment_ = true;
      return {};
    }
    addToComment(line.substr(0, close));
    setMoveComment(gamePly, comment_.c_str());
    return skipBlanks(line.substr(close + 2));
  }

  bool readKeyword(std::string_view line) {
    auto is = [&](std::string_view keyword) { return line.starts_with(keyword); };
    auto rest = [&](std::string_view keyword) { return skipBlanks(line.substr(keyword.size())); };
    if (is("FORMAT") || is("<PRE>") || is("\"") || is("GAME") || is("TIME")) return true;
    if (is("EVENT")) return copyToField(gameHeader.event, rest("EVENT")), true;
    if (is("AUTHOR")) return true;
    if (is("ROUND")) return copyToField(gameHeader.round, rest("ROUND")), true;
    if (is("FEN") || is("CFEN")) return readPosition(rest(is("FEN") ? "FEN" : "CFEN")), true;
    if (is("RESULT")) return readResult(line), true;
    if (is("RED")) return readPlayer(rest("RED"), gameHeader.redPlayer, gameHeader.redElo), true;
    if (is("BLACK"))
      return readPlayer(rest("BLACK"), gameHeader.blackPlayer, gameHeader.blackElo), true;
    if (is("DATE")) return copyToField(gameHeader.date, rest("DATE")), true;
    if (is("PLACE")) return copyToField(gameHeader.site, rest("PLACE")), true;
    if (is("START")) return inMoves_ = true, true;
    return false;
  }

  void readResult(std::string_view line) {
    if (line.size() < 15) return;
    const std::string_view r = line.substr(12, 3);
    if (r == "1-0") gameHeader.result = RedWon;
    else if (r == "0-1") gameHeader.result = BlackWon;
    else if (r == "0-0" || r == "0.5") gameHeader.result = GameDrawn;
  }

  // The first position. A position line among the moves cannot be honoured
  // without losing them, so only one before the first move counts; and a
  // position the engine cannot play on ends the reading.
  void readPosition(std::string_view fen) {
    if (gamePly != 0) return;
    readFen(std::string(fen).c_str(), 0);
    gameStartSide = sideToMove;
    if (!checkFenBoard()) {
      appendLogLine("Text game: the position of the FEN line cannot be played on");
      fail(TextReadBadPosition);
      newGame(0);
      refreshGameBoard();
      return;
    }
    refreshGameBoard();
  }

  // The moves of a line, up to its end or to a comment; gives the rest from
  // the comment on.
  std::string_view readMoves(std::string_view line) {
    while (!ended_) {
      line = skipBlanks(line);
      if (line.empty()) return {};
      if (line.starts_with("}END") || line.starts_with("} END") || line.starts_with("====")) {
        ended_ = sawEnd_ = true;
        return {};
      }
      if (line.front() == '{') {
        const std::size_t close = line.find('}');
        if (close != std::string_view::npos) {
          line.remove_prefix(close + 1);
          continue;
        }
        if (line.find('{', 1) == std::string_view::npos && remarkClosesLater()) {
          inBraces_ = true;
        } else {
          // Taking the file's end, its end mark or a later remark's end for
          // the remark's would lose the moves up to it: the remark ends
          // with its line.
          logRemarkNeverClosed("Text", fileMoveNumber_);
        }
        return {};
      }
      if (line.starts_with("/*")) return line;
      // A slash that begins a token is no move: it costs the rest of the
      // line, as any word does.
      std::size_t tokenEnd = 0;
      while (tokenEnd < line.size() && !isBlank(line[tokenEnd]) && (tokenEnd == 0 || line[tokenEnd] != '/'))
        ++tokenEnd;
      const std::string_view token = line.substr(0, tokenEnd);
      line.remove_prefix(tokenEnd);
      // Chinese texts may number their moves in full-width digits too.
      const std::string ascii(isPlainAscii(token) ? std::string(token) : chineseMoveToAscii(token));
      const std::string_view move = withoutMoveNumber(ascii);
      if (const int number = moveNumberOfToken(ascii); number > 0) fileMoveNumber_ = number;
      if (move.empty()) continue;
      if (!playMove(move.size() == ascii.size() ? token : move, move)) return {};
      // A slash right behind a move starts a line of its own: a comment, or
      // whatever else a line may hold.
      if (line.starts_with('/')) return line;
    }
    return {};
  }

  // Whether a "{" that its line does not close is closed by a "}" of a later
  // line: the first one, with no remark or "/*" comment opened before it
  // (the remark would hide it), not the move section's end mark, and with
  // no end mark before it.
  bool remarkClosesLater() const {
    const std::size_t close = laterRemarkEnd(later_);
    if (close == std::string_view::npos) return false;
    const std::string_view after = later_.substr(close + 1);
    if (after.starts_with("END") || after.starts_with(" END")) return false;
    std::string_view span = later_.substr(0, close);
    if (span.find("/*") != std::string_view::npos) return false;
    while (!span.empty()) {
      const std::size_t end = span.find('\n');
      if (skipBlanks(span.substr(0, end)).starts_with("====")) return false;
      span = end == std::string_view::npos ? std::string_view() : span.substr(end + 1);
    }
    return true;
  }

  // The move of a token, without the number ("12." and the like) that may
  // stand before it with no blank between ("1.C2.5"); empty for a number
  // alone. A digit before a piece letter is the place of a pawn on a crowded
  // file ("2P.6"): a move.
  static std::string_view withoutMoveNumber(std::string_view token) {
    if (token.empty() || digitValue(token.front()) < 0) return token;
    if (token.size() > 1 && token[1] != '\0' && std::strchr("KAEHRCPkaehrcp", token[1])) return token;
    std::size_t digits = 0;
    while (digits < token.size() && digitValue(token[digits]) >= 0) ++digits;
    std::size_t dots = digits;
    while (dots < token.size() && token[dots] == '.') ++dots;
    // A result ("1-0") or a number without its dot is no move either.
    return dots == digits ? std::string_view() : token.substr(dots);
  }

  // Plays one move text; false when the rest of the line is to be dropped.
  // The moves after it are still tried one by one, so that the game read
  // holds only moves its positions allow.
  bool playMove(std::string_view token, std::string_view ascii) {
    const Move move = parseWxfMove(ascii);
    // A token that is no move text at all (a tag of a web page, a word) only
    // costs the rest of its line, as it always has.
    if (move == kMalformedMoveText || move == 0) return false;
    if (!playReadMove(move)) {
      // A game as long as a game may be is cut, not refused move by move.
      if (readGameIsFull()) ended_ = true;
      logRefusedMove("Text", token, "the rest of its line is dropped");
      refused_ = true;
      return false;
    }
    return true;
  }

  void fail(TextReadResult r) {
    result_ = r;
    ended_ = true;
  }

  bool inComment_ = false;
  bool inBraces_ = false;
  bool inMoves_;
  bool endMarked_;  // a file of its own, whose moves close with an end mark
  bool ended_ = false;
  bool sawEnd_ = false;
  bool refused_ = false;
  std::string comment_;
  std::string_view later_;  // the text after the line being read
  int fileMoveNumber_ = 0;  // the last move number the file wrote
  TextReadResult result_ = TextReadOk;
};

}  // namespace

TextReadResult parseTextGame(std::string_view text, TextSection from) { return TextGameParser(from).run(text); }

TextReadResult readTextGame(const std::filesystem::path& path, std::uint32_t full) {
  std::string text;
  const TextReadResult read = readTextFile(path, kTextGameBytes, "GBK", text);
  if (read != TextReadOk) return read;
  handicap = 0;
  newGame(full);
  const TextReadResult result = parseTextGame(text);
  lastGamePath = path;
  // What lies beyond the bytes read is lost to the game: the user is told
  // where it stops.
  std::error_code error;
  if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error && size > kTextGameBytes)
    logGameCut("Text", "at the " + std::to_string(kTextGameBytes) + " bytes of the file that are read");
  return result;
}

}  // namespace cc
