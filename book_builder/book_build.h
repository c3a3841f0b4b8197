// Create Book as a whole, without a window: confirm the overwrite, reset the
// tables, set the engine up for the score check, walk the eight category
// folders, write the book and log the summary. The dialog calls it from its
// button; tests and the benchmark call it directly.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace bb {

struct BuildRequest {
  std::filesystem::path workDir;  // holds the category folders
  std::string workFile;           // the book's name in workDir (or a full path)
  std::int32_t bookDepth = 100;
  bool checkScore = false;
};

enum class BuildOutcome {
  Declined,  // the user kept the existing book: nothing happened
  Written,   // the book holds every game found
  Stopped,   // stopped early: the book holds the games read until then
  Failed,    // the book could not be written (the log says why)
};

// The book's path: workFile in workDir.
std::filesystem::path bookPath(const BuildRequest& request);

// The engine as the score check needs it: small tables, no learning, no
// endgame library, the full evaluation with selective search.
void setUpEngineForBuild();

BuildOutcome runBookBuild(const BuildRequest& request);

}  // namespace bb
