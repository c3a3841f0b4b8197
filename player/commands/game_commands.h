// The commands that change the game as a whole: new game, load, save, take
// back, replay, go to a move and the automatic replay. Each is a plain
// function the command rows, the keys, the timer and the tests call; while
// the engine is busy it asks the search to stop with its reason, and the
// step after the search carries it out (or calls it again through
// runStoppedCommand).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <wx/string.h>

#include "cc_engine/game/game_files.h"
#include "cc_engine/search/search_values.h"

namespace zm {

class CMainWindow;

// ---- new game --------------------------------------------------------------

// Asks "New Game ?"; on Yes starts one (at once when idle, else through the
// search). The frame's first game and the handicap commands call it too: a
// `handicap` becomes the handicap of every new game from this one on, but
// only once this one is sure to start. True when it started or the search
// was asked to start it.
bool startNewGame(CMainWindow& frame, std::optional<std::uint32_t> handicap = std::nullopt);
// The new game itself, when the engine is idle: nothing is asked.
void beginNewGame(CMainWindow& frame);

// ---- load and save -------------------------------------------------------------

// A file the user chose in the open or save dialog, with the filter entry
// that was selected.
struct ChosenFile {
  std::filesystem::path path;
  int filterIndex = 0;
};
// Asks for the file to open, or to save into; none on Cancel.
using FileQuestion = std::function<std::optional<ChosenFile>(CMainWindow& frame, bool forSaving)>;
// Tests answer the dialogs here (a toolkit dialog that is never shown keeps
// no path); an empty question puts the dialogs back.
void setFileQuestion(FileQuestion question);

// Extensions compared without case.
bool hasExtension(const std::filesystem::path& path, std::string_view extension);

// Replaces the current game by the file's, or by a database's browser for a
// ".zvd" file. A file that cannot be read, or whose position cannot be
// played on, leaves the game in progress as it was and a message box says
// which file and why. True when a game was loaded.
bool loadGameFile(CMainWindow& frame, const std::filesystem::path& path);
// The open dialog, then loadGameFile.
void onLoadGame(CMainWindow& frame);

// The messages of a failed load and a failed save, in the interface's
// language; a failed save tells of the older file only when there was one.
wxString openGameFailureText(cc::OpenGameResult result);
wxString loadFailureMessage(const std::filesystem::path& path, cc::OpenGameResult result);
wxString saveFailureMessage(const std::filesystem::path& path, const std::string& reason, bool olderFileKept);
// The message box of a failed load, for the load command and the file named
// on the command line at start-up.
void showLoadFailure(CMainWindow& frame, const std::filesystem::path& path, cc::OpenGameResult result);

// The form the save command writes for a file name.
cc::GameFileForm writerFor(const std::filesystem::path& path);
// Whether the header editor is shown before that form is written.
bool editsHeaderFirst(cc::GameFileForm writer);
// Whether the file name ends in an extension (a dot and a blank-free word
// after the name's start).
bool hasTypedExtension(const std::filesystem::path& path);
// The extension of the save filter's entry `filterIndex` appended to a name
// without one; a name with an extension stays as it is.
std::filesystem::path withSaveExtension(const std::filesystem::path& path, int filterIndex);
// "red - black" when both players are named, else empty.
std::string proposedSaveName();
// Writes the current game with the file's writer (after the header editor
// where it applies; its Cancel writes nothing). An existing file is replaced
// only once the user has said so. True when the file was written; a file
// that could not be written is left as it was and a message box says why.
bool saveGameFile(CMainWindow& frame, const std::filesystem::path& path);
void onSaveGame(CMainWindow& frame);
// A save that stopped the search, once the search has unwound: the game is
// brought back to where the user saw it, then saved.
void saveAfterStoppedSearch(CMainWindow& frame);

// ---- take back and replay ----------------------------------------------------

// The board, the opening, the move list, the graph and the comments after
// the game moved along its record.
void refreshAfterWalk();
void takeBackOne(CMainWindow& frame);
void takeBackAllMoves(CMainWindow& frame);
void replayOne(CMainWindow& frame);
void replayAllMoves(CMainWindow& frame);
// Takes back every move, then replays up to 2n stored moves.
void goToMove(CMainWindow& frame, int moveNumber);
// The number at the start of a typed text, 0 when there is none; no game has
// more moves than it has plies.
int leadingNumber(std::string_view text);
void onGotoMove(CMainWindow& frame);

// ---- automatic replay --------------------------------------------------------

// Starts or stops the frame's automatic replay; with `askDelay` the delay is
// asked first. The frame's timer does the replaying.
void toggleAutoReplay(CMainWindow& frame, bool askDelay);
// A delay typed for the automatic replay, brought into 1..30 seconds.
std::int32_t clampReplayDelay(long long seconds);
// The replay delay after the faster and slower keys.
std::int32_t fasterReplayDelay(std::int32_t delay);
std::int32_t slowerReplayDelay(std::int32_t delay);

// ---- after a stopped search ----------------------------------------------------

// The game changed as a whole: the board, the title and menu, the move
// list, the comments, the game status and the graph.
void afterGameLoaded(CMainWindow& frame);
// The search asked to stop for a command has unwound: the command runs now.
void runStoppedCommand(cc::StopReason reason);
// Where the user's game stood when a save stopped the search, so that the
// save writes what the user saw.
void rememberVisiblePly();

}  // namespace zm
