// A comment's text inside the "/*" and "*/" of a text game file. The file
// has no way to write those marks within a comment, yet a user may type
// them: the writer sets a backslash between the two characters of every
// mark a comment holds ("*\/", "/\*", also when a mark's characters already
// have backslashes between them, and a "/" ending the comment, which the
// closing "*" would join), and the reader takes one such backslash out
// again. Every comment comes back as it was typed; a file of another
// program changes only where its comment holds a "*" or "/", backslashes and
// the mark's other character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cc {

// A comment of a text game file keeps at most this many bytes.
constexpr std::size_t kTextCommentBytes = 12287;

std::string escapeCommentText(std::string_view text);
std::string unescapeCommentText(std::string_view text);

}  // namespace cc
