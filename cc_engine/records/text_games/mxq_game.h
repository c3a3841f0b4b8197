// Games in MXQ files: a header of fields between control bytes (site, date,
// players, result, ratings), then after the word "Moves" six-byte move
// records ("7B4B" for h2-e2) up to an "End" record. Read only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace cc {

enum MxqReadResult : int {
  MxqReadOk = 0,
  MxqReadRefusedMove = 1,  // a move the move maker refuses (own king in check,
                           // kings facing)
  MxqReadBadRecord = 2,    // a record that is no move of the movement rules
                           // and not "End", or one cut by the end of the data
  MxqReadNotMxq = 3,       // the first byte is text, not the format's marker
  MxqReadCannotOpen = 4,
  MxqReadCutShort = 5,     // a header field runs past the end of the data
  MxqReadBadEncoding = 6,
};

// Files are read up to this many bytes.
constexpr std::size_t kMxqBytes = 10000;

// Replaces the current game by the file's (except when it cannot be opened
// or decoded), standing at its last move. The game keeps the moves before a
// refused or damaged record; a file without the word "Moves" holds none. A
// move the move maker refuses and a header cut short are logged.
MxqReadResult readMxqGame(const std::filesystem::path& path, std::uint32_t full);

// The same for data already in memory.
MxqReadResult readMxqData(std::string_view data, std::uint32_t full);

}  // namespace cc
