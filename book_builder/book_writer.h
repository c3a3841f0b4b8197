// The book file the playing program reads: the magic, then one record per
// position of the table in the order the build first met them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace bb {

inline constexpr const char* kStarLine = "************************************************";

// Writes every slot that has a move of weight 10 or more, its moves sorted by
// weight (equal weights in the order first met), and sets nbPositionsWritten.
// The file is written under a temporary name and renamed over `path` only
// when every byte is written, so a failure leaves the old book whole.
// True on success; false after an error line in the log.
bool saveBook(const std::filesystem::path& path);

// The summary block of a build; `elapsedMs` is the build's duration.
void logSummary(std::uint32_t elapsedMs);

// printf into a string, for the log's and the status texts' formats.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace bb
