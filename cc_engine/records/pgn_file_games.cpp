#include "cc_engine/records/pgn_file_games.h"

#include "cc_engine/records/movetext_scan.h"

namespace cc {

namespace {

// Past the tag lines and blank lines from `at`, as the reader takes them
// before a game's moves: the start of the first line that is neither.
std::size_t pastTags(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::string_view line =
        text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (!line.empty() && line.front() != '\r' && line.front() != '[') return at;
    if (end == std::string_view::npos) return text.size();
    at = end + 1;
  }
  return text.size();
}

// The start of the line that begins with "[" after the moves from `at`, or
// npos when the moves run to the text's end.
std::size_t nextTags(std::string_view text, std::size_t at) {
  MovetextScanner scanner(text.substr(at));
  for (;;) {
    if (scanner.atLineStart() && scanner.rest().starts_with('[')) return text.size() - scanner.rest().size();
    if (scanner.next().piece == MovetextPiece::End) return std::string_view::npos;
  }
}

}  // namespace

std::vector<std::size_t> pgnGameStarts(std::string_view text) {
  std::vector<std::size_t> starts{0};
  for (std::size_t at = pastTags(text, 0); at < text.size(); at = pastTags(text, at)) {
    at = nextTags(text, at);
    if (at == std::string_view::npos) break;
    starts.push_back(at);
  }
  return starts;
}

}  // namespace cc
