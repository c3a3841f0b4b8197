/*
 * Scans for the text game readers, and the log line for an unclosed remark. The scans keep no
 * state; the log line counts from gamePly and gameStartSide, so it belongs before further moves
 * are played.
 */
#include "cc_engine/records/text_remarks.h"

#include <algorithm>
#include <string>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/move_text_parse.h"

namespace cc {

std::size_t laterRemarkEnd(std::string_view after) {
  const std::size_t close = after.find('}');
  if (close == std::string_view::npos || after.substr(0, close).find('{') != std::string_view::npos)
    return std::string_view::npos;
  return close;
}

int moveNumberOfToken(std::string_view token) {
  int number = 0;
  std::size_t digits = 0;
  for (; digits < token.size() && digitValue(token[digits]) >= 0; ++digits) {
    // Checked before multiplying, so `number` stays below 1000000 and cannot overflow.
    if (number > 99999) return 0;  // no game is that long: no move number
    number = number * 10 + digitValue(token[digits]);
  }
  return digits > 0 && digits < token.size() && token[digits] == '.' ? number : 0;
}

// With red starting, 3 plies give (3 + 1) / 2 = move 2; no plies give 0, raised to 1.
void logRemarkNeverClosed(std::string_view format, int fileMoveNumber) {
  // The move of the last ply read: black's first move is move 1 too.
  const int counted = std::max(1, (gamePly + 1 + (gameStartSide == Black ? 1 : 0)) / 2);
  std::string log(format);
  log += " game: the remark \"{\" at move ";
  log += std::to_string(fileMoveNumber > 0 ? fileMoveNumber : counted);
  log += " is never closed; it ends with its line";
  appendLogLine(log);
}

}  // namespace cc
