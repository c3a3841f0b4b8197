// Remarks in braces of the text game files (WXF text, PGN movetext): where
// one ends, what its move is called, and the word the log gets of one that
// never ends.
#pragma once

#include <cstddef>
#include <string_view>

namespace cc {

// Where the "}" that closes a remark is in `after`, the text behind a "{"
// its own line does not close; npos when the remark is never closed: no
// "}" follows, or a new "{" opens before the first one, which is that later
// remark's end: taking it for this remark's would hide the text between.
std::size_t laterRemarkEnd(std::string_view after);

// The number of a move number token ("12." or "12...", a move possibly
// following its dots); 0 for any other token (a result such as "1-0", a
// move, a word).
int moveNumberOfToken(std::string_view token);

// Logs that a remark opened by "{" is never closed and ends with its line,
// so that what follows it is read: `format` names the file kind,
// `fileMoveNumber` the number of the last move number the file wrote before
// it, 0 when none: the move is then counted from the game's plies as a file
// numbers its moves, from 1.
void logRemarkNeverClosed(std::string_view format, int fileMoveNumber);

}  // namespace cc
