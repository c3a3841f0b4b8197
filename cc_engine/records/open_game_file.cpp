#include "cc_engine/records/open_game_file.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/text_games/mxq_game.h"
#include "cc_engine/records/text_games/pgn_file_games.h"
#include "cc_engine/records/text_games/pgn_game.h"
#include "cc_engine/records/text_games/wxf_game.h"
#include "cc_engine/records/text_games/xml_game.h"
#include "cc_engine/records/text_games/xqn_game.h"

namespace cc {

namespace {

enum class Format { Binary, Text, Pgn, Xml, Xqn, Mxq, Coord };

struct Extension {
  std::string_view name;
  Format format;
};

constexpr Extension kExtensions[] = {
    {"egf", Format::Binary}, {"zgf", Format::Binary}, {"zbf", Format::Binary},
    {"wxf", Format::Text},   {"ccf", Format::Text},   {"axf", Format::Text},
    {"htm", Format::Text},   {"html", Format::Text},  {"pgn", Format::Pgn},
    {"xml", Format::Xml},    {"xqn", Format::Xqn},    {"mxq", Format::Mxq},
    {"txt", Format::Coord},
};

const Extension* readerOf(std::string_view extension) {
  for (const Extension& e : kExtensions) {
    if (e.name.size() != extension.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < extension.size() && same; ++i) {
      char c = extension[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      same = c == e.name[i];
    }
    if (same) return &e;
  }
  return nullptr;
}

// A WXF, PGN or XML game with a refused move is still a game: the moves read
// are worth keeping. A file of whose moves none could be played leaves no
// game of the file at all.
OpenGameResult fromTextReader(TextReadResult r) {
  switch (r) {
    case TextReadOk:
    case TextReadCutShort: return OpenGameLoaded;
    case TextReadRefusedMove: return gameLength == 0 ? OpenGameRefusedFirstMove : OpenGameLoaded;
    case TextReadBadPosition: return OpenGameInvalidBoard;
    case TextReadTooLarge: return OpenGameTooLarge;
    case TextReadCannotOpen:
    case TextReadBadEncoding: break;
  }
  return OpenGameNotRead;
}

// XQN files pass over a move that breaks the movement rules; one the move
// maker refuses ends the reading with a failure.
OpenGameResult fromXqnReader(XqnReadResult r) {
  switch (r) {
    case XqnReadOk: return OpenGameLoaded;
    case XqnReadMovesSkipped:
    case XqnReadStopped: return gameLength == 0 ? OpenGameRefusedFirstMove : OpenGameLoaded;
    case XqnReadFirstMoveUnplayable: return gameLength == 0 ? OpenGameRefusedFirstMove : OpenGameNotRead;
    case XqnReadSecondMoveUnplayable: return OpenGameBadRecord;
    case XqnReadCannotOpen:
    case XqnReadBadEncoding: break;
  }
  return OpenGameNotRead;
}

OpenGameResult fromMxqReader(MxqReadResult r) {
  switch (r) {
    case MxqReadOk: return OpenGameLoaded;
    case MxqReadBadRecord: return gameLength == 0 ? OpenGameRefusedFirstMove : OpenGameBadRecord;
    case MxqReadCutShort: return OpenGameBadRecord;
    case MxqReadNotMxq: return OpenGameNotMxq;
    case MxqReadRefusedMove: return gameLength == 0 ? OpenGameRefusedFirstMove : OpenGameNotRead;
    case MxqReadCannotOpen:
    case MxqReadBadEncoding: break;
  }
  return OpenGameNotRead;
}

// `pgnGame`: the text of a PGN file from the game's start on, when the file
// was read for its games; else the reader reads the file's first game.
OpenGameResult readGame(Format format, const std::filesystem::path& path, std::uint32_t full,
                        std::optional<std::string_view> pgnGame) {
  switch (format) {
    case Format::Binary: return readBinaryGame(path, full) == 0 ? OpenGameLoaded : OpenGameNotRead;
    case Format::Text: return fromTextReader(readTextGame(path, full));
    case Format::Pgn:
      return fromTextReader(pgnGame ? readPgnGameText(*pgnGame, path, full) : readPgnGame(path, full));
    case Format::Xml: return fromTextReader(loadXmlGame(path, full));
    case Format::Xqn: return fromXqnReader(readXqnGame(path, full));
    case Format::Mxq: return fromMxqReader(readMxqGame(path, full));
    case Format::Coord: return fromTextReader(readCoordText(path, full));
  }
  return OpenGameNoReader;
}

// The readers of text forms empty the game before they find out whether the
// file holds one; the binary reader keeps the game aside itself.
bool emptiesTheGameFirst(Format format) { return format != Format::Binary; }

constexpr const char* kStartFen = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w";

bool isEmptyFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) == 0 && !ec;
}

// What a text reader leaves when the file held nothing it knows: no moves, the
// empty header, no game comment and the start position. A file the program
// writes always leaves more (a game of no moves and no names is no game to
// load either).
bool readNothing() {
  if (gameLength != 0) return false;
  GameHeader header = gameHeader;
  header.hasInfo = 0;
  if (std::memcmp(&header, &defaultGameHeader, sizeof header) != 0) return false;
  if (moveComments[0].text && *moveComments[0].text) return false;
  char fen[kFenTextSize];
  writeFen(board, fen, 0, FenLetters);
  return std::strcmp(fen, kStartFen) == 0;
}

}  // namespace

std::vector<std::string_view> readableExtensions() {
  std::vector<std::string_view> names;
  for (const Extension& e : kExtensions) names.push_back(e.name);
  return names;
}

const char* openGameFailureReason(OpenGameResult result) {
  switch (result) {
    case OpenGameLoaded: return "";
    case OpenGameNotRead: return "the file cannot be read or holds no game this program reads";
    case OpenGameBadRecord: return "the file is damaged or cut short";
    case OpenGameNotMxq: return "the file is no MXQ game";
    case OpenGameInvalidBoard: return "the file's position cannot be played on";
    case OpenGameNoReader: return "no reader takes files of this kind";
    case OpenGameEmptyFile: return "the file is empty";
    case OpenGameRefusedFirstMove: return "its first move cannot be played";
    case OpenGameNoGame: return "it holds no game";
    case OpenGameTooLarge: return "the file is too large to be a game";
  }
  return "the file cannot be read";
}

namespace {

// The path as a command line may quote it.
std::string unquoted(const std::filesystem::path& path) {
  std::string name = path.string();
  if (name.starts_with('"')) name.erase(0, 1);
  if (name.ends_with('"')) name.pop_back();
  return name;
}

// The reader of the name's extension; none for a name without one too.
const Extension* readerOfName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return nullptr;
  return readerOf(std::string_view(name).substr(dot + 1));
}

OpenGameResult openGame(const std::filesystem::path& path, std::uint32_t full,
                        std::optional<std::string_view> pgnGame) {
  const std::string name = unquoted(path);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return OpenGameNotRead;

  OpenGameResult result = OpenGameNoReader;
  std::optional<KeptGame> kept;
  if (const Extension* reader = readerOfName(name)) {
    // Nothing to read: the game in progress is not even touched.
    if (isEmptyFile(name)) return OpenGameEmptyFile;
    if (emptiesTheGameFirst(reader->format)) kept.emplace();
    result = readGame(reader->format, name, full, pgnGame);
  }
  if (result == OpenGameLoaded && kept && readNothing()) result = OpenGameNoGame;
  if (result == OpenGameRefusedFirstMove || result == OpenGameNoGame) {
    kept->restore();
    return result;
  }
  // Whatever the reader did, nothing may think on a position that is not sound.
  rebuildBoardPiece();
  if (result == OpenGameInvalidBoard || !checkBoard()) {
    appendLogLine("***** Invalid Board !\r\n");
    if (kept) kept->restore();
    return OpenGameInvalidBoard;
  }
  return result;
}

}  // namespace

OpenGameResult openGameFile(const std::filesystem::path& path, std::uint32_t full) {
  return openGame(path, full, std::nullopt);
}

GameFileGames::GameFileGames(const std::filesystem::path& path) : path_(path) {
  const std::string name = unquoted(path);
  const Extension* reader = readerOfName(name);
  if (reader == nullptr || reader->format != Format::Pgn || isEmptyFile(name)) return;
  std::string text;
  if (readPgnFileText(name, text) != TextReadOk) return;
  text_ = std::move(text);
  starts_ = pgnGameStarts(text_);
}

OpenGameResult GameFileGames::open(int game, std::uint32_t full) const {
  if (game < 0 || game >= count()) return OpenGameNotRead;
  if (text_.empty()) return openGameFile(path_, full);
  return openGame(path_, full, std::string_view(text_).substr(starts_[static_cast<std::size_t>(game)]));
}

}  // namespace cc
