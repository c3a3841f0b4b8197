// Tag lines of the PGN-like game texts: [Name "value"].
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/text_games/text_file.h"

namespace cc {

// The value of the tag line `line` when it names `tag` ("[Red \"...\""): the
// text after the opening quote up to the next quote or the line's end.
// False when the line is no such tag line.
bool tagValue(std::string_view line, std::string_view tag, std::string_view& value);

// The bytes of the whole tag pair `[Name "value"]` that `line` starts with;
// 0 when it starts with none ("[Diagram]", a bracket never closed). Other
// tags, or the moves, may follow on the same line.
std::size_t tagPairLength(std::string_view line);

// What a line of PGN movetext starting with "[" or "%" is: the next game's
// tags, or a line the format lets pass (a "%" escape line, a bracketed
// mark such as "[Diagram]").
inline bool startsNextGame(std::string_view line) { return tagPairLength(line) > 0; }
inline bool passedByInMovetext(std::string_view line) {
  return line.starts_with('%') || (line.starts_with('[') && !startsNextGame(line));
}

// The game result a Result tag's value stands for: a draw is "1/2-1/2", "0-0"
// or the half marks of the Windows code page; anything else is unknown.
GameResult resultOfTag(std::string_view value);

// Reads at most `limit` bytes of a tagged game file into `text` in GBK, as
// readTextFile does, except that the half marks of a UTF-8 file's draw
// ("½-½") become "1/2": GBK has no half mark.
TextReadResult readTaggedText(const std::filesystem::path& path, std::size_t limit, std::string& text);

// A player's name from a tag, in pinyin when it is a name the table knows.
void copyPlayerName(char (&field)[kHeaderTextSize], std::string_view value);

}  // namespace cc
