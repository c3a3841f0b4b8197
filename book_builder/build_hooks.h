// What the build shows while it runs: the log, the two status texts and the
// progress bar. The dialog installs its own; tests and the benchmark install
// theirs or none (every hook may be empty). Waiting events are pumped
// through the engine host, and Stop arrives as stopRequested (book_table.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

namespace bb {

struct BuildHooks {
  std::function<void(std::string_view line)> log;
  std::function<void()> clearLog;
  std::function<void(std::string_view text)> setStatus;   // the current file
  std::function<void(std::string_view text)> setCounter;  // files done / found
  std::function<void(int done, int total)> setProgress;
  // Asked before an existing book is replaced; false leaves everything as it was.
  std::function<bool(const std::filesystem::path& book)> confirmOverwrite;
  // Milliseconds for the summary's time and speed; a steady clock when empty.
  std::function<std::uint32_t()> tickCount;
};

extern BuildHooks buildHooks;

// One line of the build's log (the hook adds the line end).
void logLine(std::string_view text);

}  // namespace bb
