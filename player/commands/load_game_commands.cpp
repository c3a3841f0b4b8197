/*
 * Loads a game file chosen by the user and brings the windows into line with the result.
 * onLoadGame makes sure a load is possible now and asks for the file; loadGameFile then sends a
 * database to the browser or opens a game in the engine. The current game is set aside before the
 * file is opened and put back if that fails, and the windows are refreshed in both cases. Message
 * texts are built apart from the boxes that show them, so they can be had without a window.
 */
#include "player/commands/load_game_commands.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cc_engine/game/file_games.h"
#include "cc_engine/game/game_files.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/records/open_game_result.h"
#include "cc_engine/search/search_values.h"
#include "player/board/board_canvas.h"
#include "player/commands/engine_menu_commands.h"
#include "player/commands/game_file_dialogs.h"
#include "player/commands/game_formats.h"
#include "player/database/database_browser.h"
#include "player/main_window.h"
#include "player/services/stop_request.h"
#include "player/services/window_refresh.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"
#include "player/windows/game_status_window.h"
#include "player/windows/think_window.h"

namespace zm {

namespace {

// Does the same as the function of this name in game_formats.cpp, which is local to that file; a
// change to one belongs in the other.
std::string lowerExtension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

}  // namespace

wxString openGameFailureText(cc::OpenGameResult result) {
  switch (result) {
    case cc::OpenGameLoaded: return {};
    case cc::OpenGameNotRead: return displayText(txtFileNotReadable);
    case cc::OpenGameBadRecord: return displayText(txtFileDamaged);
    case cc::OpenGameNotMxq: return displayText(txtFileNotMxq);
    case cc::OpenGameInvalidBoard: return displayText(txtFilePositionUnplayable);
    case cc::OpenGameNoReader: return displayText(txtNoReaderForFile);
    case cc::OpenGameEmptyFile: return displayText(txtFileEmpty);
    case cc::OpenGameRefusedFirstMove: return displayText(txtFirstMoveRefused);
    case cc::OpenGameNoGame: return displayText(txtFileHoldsNoGame);
    case cc::OpenGameTooLarge: return displayText(txtFileTooLarge);
  }
  // The switch has no default, so a compiler can warn of a result without a case; such a value
  // gets this general text.
  return displayText(txtFileUnreadable);
}

wxString loadFailureMessage(const std::filesystem::path& path, cc::OpenGameResult result) {
  // The text must take two strings, first the file name and then the reason, in each language.
  return wxString::Format(displayText(txtGameNotLoaded), fileNameText(path), openGameFailureText(result));
}

void showLoadFailure(CMainWindow& frame, const std::filesystem::path& path, cc::OpenGameResult result) {
  showFileError(frame, loadFailureMessage(path, result));
}

wxString severalGamesMessage(const std::filesystem::path& path, int games) {
  return wxString::Format(displayText(txtFileHoldsGames), fileNameText(path), games);
}

void showSeveralGames(CMainWindow& frame, const std::filesystem::path& path, int games) {
  showFileNote(frame, severalGamesMessage(path, games));
}

// Only the path's side is lowered, so `extension` must be given in lower case and without the dot:
// "pgn" matches "GAME.PGN", while "PGN" or ".pgn" matches nothing.
bool hasExtension(const std::filesystem::path& path, std::string_view extension) {
  return lowerExtension(path) == extension;
}

void afterGameLoaded(CMainWindow& frame) {
  if (BoardCanvas* canvas = frame.boardCanvas()) canvas->relayout();
  refreshBoard();
  // The command that loaded may run from the menu bar being replaced.
  frame.setTitleAndMenuAfterCommand();
  refreshMoveWindows();
  showLoadedGameStatus(frame.toolWindows(), &frame);
}

bool loadGameFile(CMainWindow& frame, const std::filesystem::path& path) {
  // Returns without a message; onLoadGame deals with a running search before it gets here.
  if (engineBusy()) return false;
  // Both logs: the pondering lines of the last game no more than its own.
  if (CThinkWindow* thinking = frame.toolWindows().find<CThinkWindow>()) thinking->clearOutput();
  if (const GameFormat* format = gameFormatOf(path); format != nullptr && format->reader == GameFileReader::Database) {
    // A database is browsed, not played: it becomes the browser's file.
    if (!browseDatabaseFile(frame.databaseBrowser(), &frame, path)) showLoadFailure(frame, path, cc::OpenGameNotRead);
    // False even when the browser opened the file, as the result tells only whether a game was
    // loaded. The game in progress was not touched.
    return false;
  }
  // Must be made before games.open, which replaces the engine's game; afterwards there would be
  // nothing left to restore.
  const cc::SetAsideGame kept;
  // A file of several games (PGN, commonly) opens at its first.
  const cc::FileGames games(path);
  cc::OpenGameResult result = games.open(0, true);
  // A file can be read without error and still give an inconsistent position. Turning that into a
  // failure here sends it down the same restore and message path as the others.
  if (result == cc::OpenGameLoaded && !cc::positionArraysAgree()) result = cc::OpenGameInvalidBoard;
  const bool loaded = result == cc::OpenGameLoaded;
  // A file that fails halfway would leave half a game, or none.
  if (!loaded) kept.restore();
  // Needed after a failure too, because the windows must show the restored game. The message boxes
  // come after it, so the windows are already up to date behind them.
  afterGameLoaded(frame);
  frame.autoReplay().stop();
  if (!loaded) showLoadFailure(frame, path, result);
  // The games after the first are not lost without a word.
  else if (games.count() > 1)
    showSeveralGames(frame, path, games.count());
  return loaded;
}

void onLoadGame(CMainWindow& frame) {
  // Comes before the busy test, so the command does not stop a search while a position is being
  // set up.
  if (inSetupMode(frame)) return;
  if (engineBusy()) {
    requestStop(cc::StopLoadGame);
    return;
  }
  // Cancel gives no value and nothing happens. The chosen filter entry is not used, as the file's
  // name decides how it is read, and the result can be dropped because loadGameFile reports its
  // own failures.
  if (const std::optional<ChosenFile> chosen = askForFile(frame, false)) loadGameFile(frame, chosen->path);
}

}  // namespace zm
