// Where each program keeps its settings: one folder per program under the
// user's configuration folder; and the user's data folder, found alike.
#pragma once

#include <filesystem>
#include <string_view>

namespace zm {

// $XDG_CONFIG_HOME when it is set to an absolute path, else $HOME/.config;
// empty when neither can be found.
std::filesystem::path userConfigFolder();
// $XDG_DATA_HOME when it is set to an absolute path, else $HOME/.local/share;
// empty when neither can be found.
std::filesystem::path userDataFolder();

// The folder of a program key under the company folder ("Zorvan"); the
// company folder itself for an empty key. Empty for a key that is not a plain
// folder name (a separator, "." or ".."), so a key never walks elsewhere.
std::filesystem::path programConfigFolder(std::string_view programKey);

}  // namespace zm
