// Tomesmith's three settings, kept in its own settings file: the working
// folder that holds the category folders, the book's file name and the depth
// up to which games are read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace bb {

inline constexpr const char* kTomesmithProgramKey = "Tomesmith1.2";
inline constexpr const char* kDefaultWorkFile = "USERZVBOOK";
constexpr std::int32_t kDefaultBookDepth = 100;
// Texts longer than these are cut where they are read, as the fields hold no more.
constexpr std::size_t kMaxWorkDirLength = 500;
constexpr std::size_t kMaxDepthTextLength = 300;

struct TomesmithSettings {
  std::string workDir;  // bytes of a path
  std::string workFile;
  std::int32_t bookDepth = kDefaultBookDepth;
};

// The stored settings; with `resetFolders` (Shift held at start) the working
// folder and the file name are first stored again as `currentFolder` and
// "USERZVBOOK". Missing values read as those defaults and depth 100.
TomesmithSettings readSettings(const std::string& currentFolder, bool resetFolders);

// True when the settings file was written.
bool writeSettings(const TomesmithSettings& settings);

// The depth field as a decimal number: leading blanks and a sign, then
// digits up to the first other character; text that is no number reads as 0.
// Kept within 0..the plies a game can hold.
std::int32_t parseDepth(std::string_view text);

// The eight category folders below `folder` (the program's current folder at
// start), made when missing (existing ones are left as they are). The two
// side folders come with them, in the spelling the build walks: on a file
// system that tells "red" from "Red" a second, empty spelling would only
// mislead. Nothing is made for an empty name.
void createCategoryFolders(const std::filesystem::path& folder);

}  // namespace bb
