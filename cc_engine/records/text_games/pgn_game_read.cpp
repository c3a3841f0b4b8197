#include <string>
#include <string_view>
#include <system_error>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/text_games/movetext_read.h"
#include "cc_engine/records/text_games/pgn_game.h"
#include "cc_engine/records/text_games/read_move.h"
#include "cc_engine/records/text_games/tag_line.h"
#include "cc_engine/records/text_games/wxf_game.h"

namespace cc {

namespace {

// A file of games may hold thousands of them; longer files are cut. A game's
// movetext keeps at most this much after its first line.
constexpr std::size_t kPgnFileBytes = std::size_t{64} << 20;
constexpr std::size_t kPgnMoveTextBytes = 39999;
constexpr std::size_t kPgnLineBytes = 999;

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

TextReadResult parsePgnMoves(std::string_view text, bool algebraic, int* lastMove) {
  if (!algebraic) return parseTextGame(text, TextSection::Moves, lastMove);
  MovetextOptions options;
  options.dialect = MoveDialect::Algebraic;
  options.format = "PGN";
  options.lineComments = true;
  // The next game's tags end the moves.
  options.line = [](std::string_view line) {
    if (startsNextGame(line)) return MovetextLine::End;
    return passedByInMovetext(line) ? MovetextLine::PassBy : MovetextLine::Moves;
  };
  const MovetextRead read = readMovetext(text, options);
  if (lastMove) *lastMove = read.lastReadNumber;
  return read.refused || read.shortRead ? TextReadRefusedMove : TextReadOk;
}

TextReadResult readPgnFileText(const std::filesystem::path& path, std::string& text) {
  return readTaggedText(path, kPgnFileBytes, text);
}

TextReadResult readPgnGame(const std::filesystem::path& path, std::uint32_t full) {
  std::string text;
  if (const TextReadResult r = readPgnFileText(path, text); r != TextReadOk) return r;
  return readPgnGameText(text, path, full);
}

TextReadResult readPgnGameText(std::string_view text, const std::filesystem::path& path, std::uint32_t full) {
  newGameToRead(full);
  lastGamePath = path;

  TagReader tags;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view nextLine =
        end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    std::string_view line = withoutTrailingCr(rest.substr(0, end));
    if (line.size() > kPgnLineBytes) line = line.substr(0, kPgnLineBytes);
    // A "%" line is PGN's escape, for other programs only.
    if (line.empty() || line.front() == '\r' || line.front() == '%') {
      rest = nextLine;
      continue;
    }
    // Several tags on one line, and moves after the last of them (a whole
    // game on one line): each tag is read, and the moves start there.
    std::size_t at = 0;
    for (std::size_t pair = 0; (pair = tagPairLength(line.substr(at))) > 0;) {
      if (!tags.read(line.substr(at, pair))) {
        gameLength = gamePly;
        return TextReadBadPosition;
      }
      at += pair;
      while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    }
    if (at > 0 && (at == line.size() || line[at] == '[')) {
      rest = nextLine;
      continue;
    }
    rest.remove_prefix(at);
    line.remove_prefix(at);
    if (line.front() != '[') {
      // The movetext: this line and what follows it, up to the buffer's size.
      const std::size_t lineEnd = rest.find('\n');
      const std::size_t first = lineEnd == std::string_view::npos ? rest.size() : lineEnd + 1;
      int lastMove = 0;
      const TextReadResult result =
          parsePgnMoves(rest.substr(0, first + kPgnMoveTextBytes), tags.algebraic, &lastMove);
      // What lies beyond the bytes read is lost to the game: the user is
      // told where it stops, as the file numbers the move.
      std::error_code error;
      if (rest.size() > first + kPgnMoveTextBytes) {
        logGameCut("PGN", "at the " + std::to_string(kPgnMoveTextBytes) + " bytes of its moves that are read",
                   lastMove);
      } else if (const std::uintmax_t size = std::filesystem::file_size(path, error);
                 !error && size > kPgnFileBytes) {
        logGameCut("PGN", "at the " + std::to_string(kPgnFileBytes) + " bytes of the file that are read",
                   lastMove);
      }
      return result;
    }
    if (!tags.read(line)) {
      gameLength = gamePly;
      return TextReadBadPosition;
    }
    rest = nextLine;
  }
  gameLength = gamePly;
  refreshGameBoard();
  return TextReadOk;
}

}  // namespace cc
