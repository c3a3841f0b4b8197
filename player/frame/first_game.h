// The game the program opens with: the file named on the command line, else
// (unless Shift was held at start) the game autosaved when it last closed,
// else a new game offered to the user.
#pragma once

#include <filesystem>
#include <string>
#include "cc_engine/records/open_game_result.h"


namespace zm {

struct FirstGameRequest {
  std::string commandLine;  // every argument after the program's name, joined by spaces
  bool shiftHeld = false;   // read once, when the program started
};

enum class FirstGameSource { File, Autosave, NewGame };

struct FirstGamePlan {
  FirstGameSource source = FirstGameSource::NewGame;
  std::filesystem::path file;  // for File
};

// The command line without the double quotes a shell or a shortcut may have
// left around it.
std::filesystem::path commandLinePath(const std::string& commandLine);

FirstGamePlan planFirstGame(const FirstGameRequest& request);

// Opens the planned game; true when it is now the game in progress. A file
// must be a regular file (a folder or a device is never read). Whatever went
// wrong, a failure leaves the start position, never a half-read board.
// `fileResult`, when given, gets the file's result for a File plan (a folder,
// a device or a missing file is OpenGameNotRead), so that its failure can be
// told as the load command tells it. A file of several games (PGN) opens at
// its first; `fileGames`, when given, gets how many the file holds (1 for
// any other plan).
bool loadFirstGame(const FirstGamePlan& plan, cc::OpenGameResult* fileResult = nullptr,
                   int* fileGames = nullptr);

}  // namespace zm
