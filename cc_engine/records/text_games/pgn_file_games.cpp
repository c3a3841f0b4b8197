#include "cc_engine/records/text_games/pgn_file_games.h"

#include "cc_engine/records/text_games/movetext_scan.h"
#include "cc_engine/records/text_games/tag_line.h"

namespace cc {

namespace {

// Where a game's moves begin from `at`, as the reader finds them: past blank
// lines, "%" lines, lines the format lets pass and the tag pairs, which may
// stand several on a line with the moves after the last of them.
std::size_t movesStart(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string_view line =
        text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    std::size_t pairs = 0;
    for (std::size_t pair = 0; (pair = tagPairLength(line.substr(pairs))) > 0;) {
      pairs += pair;
      while (pairs < line.size() && (line[pairs] == ' ' || line[pairs] == '\t')) ++pairs;
    }
    const std::string_view rest = line.substr(pairs);
    const bool passed = rest.empty() || rest.front() == '\r' || (pairs == 0 && passedByInMovetext(rest));
    if (!passed) return at + pairs;
    if (end == std::string_view::npos) return text.size();
    at = end + 1;
  }
  return text.size();
}

// The start of the line that begins the next game's tags after the moves
// from `at`, or npos when the moves run to the text's end.
std::size_t nextTags(std::string_view text, std::size_t at) {
  MovetextScanner scanner(text.substr(at));
  for (;;) {
    if (scanner.atLineStart() && startsNextGame(scanner.rest())) return text.size() - scanner.rest().size();
    if (scanner.next().piece == MovetextPiece::End) return std::string_view::npos;
  }
}

}  // namespace

std::vector<std::size_t> pgnGameStarts(std::string_view text) {
  std::vector<std::size_t> starts{0};
  for (std::size_t at = movesStart(text, 0); at < text.size(); at = movesStart(text, at)) {
    at = nextTags(text, at);
    if (at == std::string_view::npos) break;
    starts.push_back(at);
  }
  return starts;
}

}  // namespace cc
