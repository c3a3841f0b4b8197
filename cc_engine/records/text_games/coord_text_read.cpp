/*
 * Reads a game written as bare coordinate moves, one to a line, into the program's current game.
 * The file is loaded whole, a new game is set up, and each line is played in turn until one is
 * refused.
 */
#include <string>
#include <string_view>

#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/last_game_path.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/notation/move_text_parse.h"
#include "cc_engine/records/text_games/read_move.h"
#include "cc_engine/records/text_games/text_file.h"
#include "cc_engine/records/text_games/wxf_game.h"

namespace cc {

namespace {

// Far more lines than a game has plies.
constexpr std::size_t kCoordTextBytes = 64 * 1024;

// Lines are split at '\n' alone, so a CRLF file leaves a '\r' at the back.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

TextReadResult parseCoordText(std::string_view text) {
  TextReadResult result = TextReadOk;
  for (std::size_t at = 0; at < text.size() && result == TextReadOk;) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = trimmed(text.substr(at, end - at));
    // After a last line without '\n' this is size + 1, which still ends the loop.
    at = end + 1;
    // Full-width letters and digits, as a Chinese keyboard types them.
    std::string ascii;
    // The view then points into `ascii`, which must outlive it.
    if (!isPlainAscii(line)) line = ascii = chineseMoveToAscii(line);
    if (line.empty()) continue;
    // Exactly two squares: a shorter text would have the parser read past it.
    const Move move = line.size() == 4 ? parseMxqMove(line) : 0;
    if (!playReadMove(move)) {
      logRefusedMove("Coordinate text", line.substr(0, 16));
      result = TextReadRefusedMove;
    }
  }
  // Reached after a refusal too: the plies before it stay as the game.
  gameLength = gamePly;
  refreshGameBoard();
  return result;
}

TextReadResult readCoordText(const std::filesystem::path& path, std::uint32_t full) {
  std::string text;
  const TextReadResult read = readTextFile(path, kCoordTextBytes, "GBK", text);
  // Returning before newGameToRead keeps the current game when the file cannot be read.
  if (read != TextReadOk) return read;
  newGameToRead(full);
  const TextReadResult result = parseCoordText(text);
  // Set even when a move was refused.
  lastGamePath = path;
  return result;
}

}  // namespace cc
