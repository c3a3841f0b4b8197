// The program's folders. The books, the autosaved game, the database and the
// learning and endgame folder lists live in a per-user data folder, not
// beside the program; the outside endgame library is loaded only from the
// program's own folder, by its full path.
#pragma once

#include <filesystem>

namespace zm {

// $XDG_DATA_HOME/ZorvanMaster, or ~/.local/share/ZorvanMaster; created when
// missing. Empty when no absolute home can be found.
std::filesystem::path programDataFolder();

// The folder of the books, the autosaved game and the database: the one
// start-up settled, else the data folder.
std::filesystem::path installDirectory();
void setInstallDirectory(const std::filesystem::path& folder);

// The folder the running executable is in; empty when it cannot be found.
std::filesystem::path programFolder();

// Tells the engine where its files are: books, learning files and the
// autosave in the data folder; the folder the program started in for the
// evaluation to return to.
void handEngineFolders(const std::filesystem::path& dataFolder,
                       const std::filesystem::path& startFolder);

}  // namespace zm
