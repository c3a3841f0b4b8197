// Game texts as they come from disk: the Windows code-page bytes that the
// formats were defined in, or the same text saved as UTF-8 by a modern editor.
// Every text reader goes through here, so that both kinds of file read alike.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace cc {

// Result of the text-game readers. The game keeps what was read before the
// failure (for a refused move: the moves before it).
enum TextReadResult : int {
  TextReadOk = 0,
  TextReadCannotOpen = 1,
  TextReadRefusedMove = 2,   // a move the position refuses, or a malformed one
  TextReadBadEncoding = 3,   // UTF-8 text that cannot be converted to the code page
  TextReadBadPosition = 4,   // a set-up position the engine cannot play on
  TextReadCutShort = 5,      // the text ends before its end mark
  TextReadTooLarge = 6,      // far bigger than any game of the format
};

bool isPlainAscii(std::string_view text);

// Whether `text` is well-formed UTF-8. A multi-byte character cut off by the
// end of the text counts as well-formed when `allowCutEnd` is set (the text
// is the head of a longer file).
bool isValidUtf8(std::string_view text, bool allowCutEnd = false);

// Whether a text that is not plain ASCII is UTF-8, perhaps with a few
// damaged bytes (a stray byte, a character cut by the end of the text),
// rather than code-page text: its well-formed multi-byte characters outnumber
// its bad bytes by kUtf8CharactersPerDamage to one or more.
constexpr std::size_t kUtf8CharactersPerDamage = 4;
bool readsAsUtf8(std::string_view text);

// Whether text that reads as UTF-8 is code-page text all the same: every
// character it holds beyond ASCII is two bytes long, as a Chinese character
// of GBK is, and converting it to the code page (`converted`) loses one of
// them. Two-byte UTF-8 holds letters of other alphabets, which a game file
// in the code page could not have carried anyway; a few Chinese characters
// of GBK read as such letters (帅, CB A7, as U+02E7).
bool isCodePageTextAfterAll(std::string_view utf8, std::string_view converted);

// Converts UTF-8 text to `charset` ("GBK", "CP1252", ...); a character that
// has no form in it becomes '?'. False when the text is not UTF-8 or iconv
// lacks the charset; `out` is then empty.
bool convertUtf8To(const char* charset, std::string_view text, std::string& out);

// Reads at most `limit` bytes of the file into `out`. A text that starts
// with UTF-8's byte order mark (dropped; `markedUtf8` tells it) or reads as
// UTF-8 (readsAsUtf8) is converted to `charset`, each damaged byte becoming
// "?" and a character cut by the end dropped; any other bytes are taken to
// be in that code page already. Line ends become LF or CR LF as written: a
// lone CR, and CRs before an LF, as one line end each.
TextReadResult readTextFile(const std::filesystem::path& path, std::size_t limit, const char* charset,
                            std::string& out, bool* markedUtf8 = nullptr);

// The file's bytes as they are when it holds at most `limit` bytes; a bigger
// one gives TextReadTooLarge without being read.
TextReadResult readFileWithin(const std::filesystem::path& path, std::size_t limit, std::string& out);

// The line without the CR that Windows files end each line with.
constexpr std::string_view withoutTrailingCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Copies `text` into a fixed zero-terminated field, cut to the field.
template <std::size_t N>
void copyToField(char (&field)[N], std::string_view text) {
  const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  text.copy(field, n);
  field[n] = '\0';
}

}  // namespace cc
