#include "cc_engine/records/text_games/comment_text.h"

namespace cc {

namespace {

// Where the backslashes after a "*" or "/" at `at` end, when they lead to
// the other character of a comment mark (or, after a "/", to the comment's
// end, where the closing "*" follows); npos when they do not.
std::size_t markAfter(std::string_view text, std::size_t at) {
  const char partner = text[at] == '/' ? '*' : '/';
  std::size_t end = at + 1;
  while (end < text.size() && text[end] == '\\') ++end;
  if (end < text.size() ? text[end] == partner : text[at] == '/') return end;
  return std::string_view::npos;
}

}  // namespace

std::string escapeCommentText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if ((text[i] == '*' || text[i] == '/') && markAfter(text, i) != std::string_view::npos) out += '\\';
  }
  return out;
}

std::string unescapeCommentText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] != '*' && text[i] != '/') continue;
    const std::size_t mark = markAfter(text, i);
    if (mark != std::string_view::npos && mark > i + 1) ++i;  // the backslash the writer set
  }
  return out;
}

}  // namespace cc
