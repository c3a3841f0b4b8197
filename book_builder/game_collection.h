// The games of a build: the eight category folders walked, each file loaded
// as a game, games already met skipped, the rest optionally checked with a
// short search and handed to the position table.
#pragma once

#include <cstdint>
#include <filesystem>

#include "cc_engine/game/file_games.h"
#include "cc_engine/position/types.h"

namespace bb {

// The folder a game comes from decides whose moves are taken and their weight.
struct BookCategory {
  const char* folder;  // below the working folder
  std::int32_t code;
  cc::Side side;  // whose moves are added
  std::int32_t weight;
};

inline constexpr BookCategory kCategories[8] = {
    {"Red/Tournament", 10, cc::Red, 10000},   {"Red/Perfect", 8, cc::Red, 100},
    {"Red/VeryGood", 1, cc::Red, 20},         {"Red/Good", 3, cc::Red, 10},
    {"Black/Tournament", 11, cc::Black, 10000}, {"Black/Perfect", 9, cc::Black, 100},
    {"Black/VeryGood", 2, cc::Black, 20},     {"Black/Good", 4, cc::Black, 10},
};

// Taken from the dialog at the start of each build.
extern std::int32_t bookDepth;
extern std::uint32_t checkScore;

// Loads game `game` of a game file as the current game, at its end; 0 when
// it loaded. The door's game files unless a test puts its own in.
using GameLoader = int (*)(const cc::FileGames& games, int game);
extern GameLoader gameLoader;

// The walks of a category folder: every regular file below it at any depth,
// names sorted as bytes, links not followed (so a link back up the tree
// cannot make a walk endless). A missing folder has no files.
std::int32_t countFiles(const std::filesystem::path& folder);

// processGameFile for every file below the folder; after a stop request the
// files are passed over.
void processFolder(const std::filesystem::path& folder, const BookCategory& category);

// One game file: counted and shown; then each game of it (a PGN file
// commonly holds many) loaded, skipped when bad or already met, checked when
// checkScore is set, and its moves added.
void processGameFile(const std::filesystem::path& path, const BookCategory& category);

// The score check of the loaded game: searches of 1 to 4 plies, deeper ones
// while the category's side stands worse than 300; a warning line in the log
// when it still does after 11 plies. The game's position and stored moves are
// left as they were. Skipped for a game too long for the search's plies to fit
// behind it.
void checkGameScore(const std::filesystem::path& path, const BookCategory& category);

// Stop and Close: the build stops before its next move or file, and a running
// score check at its next node.
void requestStop();

}  // namespace bb
