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
  MxqReadRefusedMove = 1,  // a move the position refuses
  MxqReadBadRecord = 2,    // a record that names no move and is not "End"
  MxqReadNotMxq = 3,       // the first byte is text, not the format's marker
  MxqReadCannotOpen = 4,
  MxqReadCutShort = 5,     // a field or record runs past the end of the data,
                           // or there is no move list
  MxqReadBadEncoding = 6,
};

// Files are read up to this many bytes.
constexpr std::size_t kMxqBytes = 10000;

// Replaces the current game by the file's (except when it cannot be opened
// or decoded), standing at its last move. The game keeps the moves before a
// refused or damaged one; every failure but the first three is logged.
MxqReadResult readMxqGame(const std::filesystem::path& path, std::uint32_t full);

// The same for data already in memory.
MxqReadResult readMxqData(std::string_view data, std::uint32_t full);

}  // namespace cc
