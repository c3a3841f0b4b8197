// The load command: a game file replaces the game, a database file opens in
// the database browser. While the engine is busy it asks the search to stop,
// and the step after the search runs it again.
#pragma once

#include <filesystem>
#include <string_view>

#include <wx/string.h>

#include "cc_engine/records/open_game_result.h"

namespace zm {

class CMainWindow;

// Extensions compared without case.
bool hasExtension(const std::filesystem::path& path, std::string_view extension);

// Replaces the current game by the file's, or by a database's browser for a
// ".zvd" file. A file that cannot be read, or whose position cannot be
// played on, leaves the game in progress as it was and a message box says
// which file and why. A file of several games (PGN) opens at its first, and
// a message box says how many it holds. True when a game was loaded.
bool loadGameFile(CMainWindow& frame, const std::filesystem::path& path);
// The open dialog, then loadGameFile.
void onLoadGame(CMainWindow& frame);

// The messages of a failed load, in the interface's language.
wxString openGameFailureText(cc::OpenGameResult result);
wxString loadFailureMessage(const std::filesystem::path& path, cc::OpenGameResult result);
// The message box of a failed load, for the load command and the file named
// on the command line at start-up.
void showLoadFailure(CMainWindow& frame, const std::filesystem::path& path, cc::OpenGameResult result);
// What the user is told of a file of `games` games (more than one) whose
// first was loaded.
wxString severalGamesMessage(const std::filesystem::path& path, int games);
// Its message box, for the load command and the file named on the command
// line at start-up.
void showSeveralGames(CMainWindow& frame, const std::filesystem::path& path, int games);

// The game changed as a whole: the board, the title and menu, the move
// list, the comments, the game status and the graph.
void afterGameLoaded(CMainWindow& frame);

}  // namespace zm
