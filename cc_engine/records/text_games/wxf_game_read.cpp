#include <string>
#include <system_error>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/text_games/movetext_read.h"
#include "cc_engine/records/text_games/read_move.h"
#include "cc_engine/records/text_games/tag_line.h"
#include "cc_engine/records/text_games/wxf_game.h"

namespace cc {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view skipBlanks(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  return s;
}

// One "name;rating;..." value of the RED and BLACK lines. A value in the
// form this program writes, "name;rating;;" or "name;;;", keeps a ";" that
// the user typed in the name: the rating is then the last field before ";;".
void readPlayer(std::string_view rest, char (&name)[kHeaderTextSize],
                char (&rating)[kHeaderTextSize]) {
  rest = skipBlanks(rest);
  if (rest.ends_with(";;")) {
    const std::string_view fields = rest.substr(0, rest.size() - 2);
    if (const std::size_t last = fields.rfind(';'); last != std::string_view::npos) {
      copyToField(name, fields.substr(0, last));
      copyToField(rating, skipBlanks(fields.substr(last + 1)));
      return;
    }
  }
  const std::size_t semicolon = rest.find(';');
  copyToField(name, rest.substr(0, semicolon));
  if (semicolon == std::string_view::npos) return;
  rest = skipBlanks(rest.substr(semicolon + 1));
  copyToField(rating, rest.substr(0, rest.find(';')));
}

// The lines of a WXF text that are its own: the header's keyword lines
// (also among the moves, where a keyword line is passed by), the "START"
// line that begins the moves, and in the movetext of a PGN file the next
// game's tags, which end it.
class WxfLines {
 public:
  explicit WxfLines(TextSection from) : inMoves(from == TextSection::Moves), pgn(from == TextSection::Moves) {}

  MovetextLine line(std::string_view line) {
    if (line.starts_with("/*")) return MovetextLine::Moves;  // a comment: read by the movetext's rules
    if (pgn && startsNextGame(line)) return MovetextLine::End;
    if (pgn && passedByInMovetext(line)) return MovetextLine::PassBy;
    if (readKeyword(line)) return failed ? MovetextLine::End : MovetextLine::PassBy;
    // Before the moves, any other line is the header's and is passed by.
    return inMoves ? MovetextLine::Moves : MovetextLine::PassBy;
  }

  bool inMoves;
  bool pgn;
  bool failed = false;  // the FEN line's position cannot be played on

 private:
  bool readKeyword(std::string_view line) {
    auto is = [&](std::string_view keyword) { return line.starts_with(keyword); };
    auto rest = [&](std::string_view keyword) { return skipBlanks(line.substr(keyword.size())); };
    if (is("FORMAT") || is("<PRE>") || is("\"") || is("GAME")) return true;
    if (is("TIME")) return copyToField(gameHeader.gameSpeed, rest("TIME")), true;
    if (is("EVENT")) return copyToField(gameHeader.event, rest("EVENT")), true;
    if (is("AUTHOR")) return copyToField(gameHeader.author, rest("AUTHOR")), true;
    if (is("ROUND")) return copyToField(gameHeader.round, rest("ROUND")), true;
    if (is("FEN") || is("CFEN")) return readPosition(rest(is("FEN") ? "FEN" : "CFEN")), true;
    if (is("RESULT")) return readResult(line), true;
    if (is("RED")) return readPlayer(rest("RED"), gameHeader.redPlayer, gameHeader.redElo), true;
    if (is("BLACK"))
      return readPlayer(rest("BLACK"), gameHeader.blackPlayer, gameHeader.blackElo), true;
    if (is("DATE")) return copyToField(gameHeader.date, rest("DATE")), true;
    if (is("PLACE")) return copyToField(gameHeader.site, rest("PLACE")), true;
    if (is("START")) return inMoves = true, true;
    return false;
  }

  static void readResult(std::string_view line) {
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
      failed = true;
      newGame(0);
    }
    refreshGameBoard();
  }
};

struct WxfRead {
  TextReadResult result;
  int lastNumber;      // the file's number at the reader's place
  int lastReadNumber;  // the file's number of the last move read
};

WxfRead readWxfText(std::string_view text, TextSection from) {
  currentOpening = 0;
  WxfLines lines(from);
  MovetextOptions options;
  options.dialect = MoveDialect::Wxf;
  options.format = "Text";
  options.lineComments = lines.pgn;
  options.endMarked = from == TextSection::Header;
  options.line = [&lines](std::string_view line) { return lines.line(line); };
  options.movesBegun = [&lines] { return lines.inMoves; };
  const MovetextRead read = readMovetext(text, options);
  WxfRead r{TextReadOk, read.lastNumber, read.lastReadNumber};
  if (lines.failed) r.result = TextReadBadPosition;
  else if (read.refused || read.shortRead) r.result = TextReadRefusedMove;
  // Without its end mark the file was cut short: the moves read are kept.
  else if (from == TextSection::Header && !read.endMark) r.result = TextReadCutShort;
  return r;
}

}  // namespace

TextReadResult parseTextGame(std::string_view text, TextSection from, int* lastMove) {
  const WxfRead read = readWxfText(text, from);
  if (lastMove) *lastMove = read.lastReadNumber;
  return read.result;
}

TextReadResult readTextGame(const std::filesystem::path& path, std::uint32_t full) {
  std::string text;
  if (const TextReadResult r = readTextFile(path, kTextGameBytes, "GBK", text); r != TextReadOk) return r;
  handicap = 0;
  newGame(full);
  const WxfRead read = readWxfText(text, TextSection::Header);
  lastGamePath = path;
  // What lies beyond the bytes read is lost to the game: the user is told
  // where it stops.
  std::error_code error;
  if (const std::uintmax_t size = std::filesystem::file_size(path, error); !error && size > kTextGameBytes) {
    logGameCut("Text", "at the " + std::to_string(kTextGameBytes) + " bytes of the file that are read",
               read.lastReadNumber);
  } else if (read.result == TextReadCutShort) {
    appendLogLine("Text game: the file ends after move " + std::to_string(read.lastNumber) +
                  " without its end mark \"}END\"; it may be cut short");
  }
  return read.result;
}

}  // namespace cc
