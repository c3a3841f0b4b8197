// What the database browser does to the file and the game, as plain
// functions the browser's buttons call and tests call without a window:
// choosing the file, listing its games, opening, deleting, purging, resetting
// and importing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "player/database/database_texts.h"
#include "player/database/game_preview.h"
#include "player/database/game_rows.h"

namespace zm {

inline constexpr const char* kDatabaseSection = "Database";
inline constexpr const char* kDatabaseFileEntry = "filename";
inline constexpr const char* kImportFolderEntry = "import";

// The file the browser starts with: "Database"/"filename", or the data
// folder's "Default.zvd" when none is stored.
std::filesystem::path storedDatabasePath();
void storeDatabasePath(const std::filesystem::path& path);
std::string storedImportFolder();
void storeImportFolder(const std::string& folder);

// Whether `path` may be opened as a database: a file that does not exist yet
// (the first stored game creates it), an empty one, one that starts with the
// magic (or with as much of it as the file holds), or one whose records hold
// games behind a changed header.
bool acceptableDatabaseFile(const std::filesystem::path& path);

// Makes `path` the browser's database (its index is read with its list);
// false, with no database open, when the file is some other kind of file.
// Any open that waits for a search to stop is cancelled, since its number
// meant a game of the file before.
bool openDatabaseFile(const std::filesystem::path& path);
// True while a database passed that check and nothing closed it since.
bool databaseFileOpen();
// What the user must know of the open file as its last list found it ("N
// games could be read; the file is damaged after byte B", another
// version...); empty for a sound file or when none is open.
std::string openDatabaseNotice();
// Why a game was not stored: the text of a code of saveCurrentGameToDatabase
// or of an import's first failure, in the interface's language; empty for 0.
std::string storeFailureText(int code);
// The same for the log, which is in English.
std::string storeFailureLogLine(int code);
// Why the last purgeOpenDatabase failed.
std::string purgeFailureText();
// Why the last resetOpenDatabase failed.
std::string resetFailureText();
// Why the last setGameDeleted failed, in the interface's language; empty
// when there is nothing to say (no such game).
std::string flagFailureText();

// Appends the current game to the open database (the stored one, else the
// default file, when none is open) and reads its index again; the code of
// `appendGameToDatabase`, 0 when stored.
int saveCurrentGameToDatabase();

// One record per game of the open file, in file order (record n is game n);
// the current game is not touched. A record that cannot be read shows an
// empty header. The lists share the block: results keep the block they were
// found in alive after the games list was read again.
using GameRowBlock = std::vector<GameRowRecord>;
std::shared_ptr<GameRowBlock> listGameRows();

// Opening a game: at once when the engine is idle (true when it was loaded),
// else the search is asked to stop and the game is loaded once it has.
// ListReread: another program changed the file so that the game is no
// longer where the list shows it; nothing was loaded (nor the search
// stopped), and the list must be read again for the user to choose anew.
enum class OpenResult { Loaded, Failed, AfterStop, ListReread };
OpenResult openDatabaseGame(std::int32_t number);
// The game a stop left waiting, when it still waits: the program's host
// calls this once the search has unwound with the database stop reason.
// True when a game was loaded.
bool loadPendingDatabaseGame();
bool databaseOpenPending();
void cancelPendingDatabaseOpen();
// Whether the game a stop left waiting was found gone from where the list
// showed it, when its turn came: nothing was loaded, and the list must be
// read again. Says so once.
bool takePendingOpenListReread();

// The main frame's part in what the database does; the frame, which lies
// above the database's windows, fills it in while it exists. Empty parts do
// nothing (and show no pinyin).
struct DatabaseFrameView {
  std::function<void()> showNewGame;     // the board, with the players' line of the new header
  std::function<void()> showGameStatus;  // the game status window for the new header
  std::function<bool()> namesInPinyin;   // the frame's option
  // Runs what reads the whole game with the game's own position on the
  // board: a position composed over it in setup mode is none of its own.
  std::function<void(const std::function<void()>& read)> withGameOnBoard;
  // The game is about to be replaced by one opened from the list.
  std::function<void()> beforeGameReplaced;
};
void setDatabaseFrameView(DatabaseFrameView view);

// Refreshes the main window after the current game was replaced.
void refreshAfterGameLoaded();

// What became of a change of the games of the list. ListReread: another
// program changed the file since the list was read, nothing was changed, and
// the list must be read again for the user to choose anew.
enum class ChangeResult { Done, Failed, ListReread };

// What the user is told when a change, an open or a preview was not made
// because another program changed the file since the list was read, in the
// interface's language.
std::string listRereadText(ListRereadFor what = ListRereadFor::Change);

// A game as the user chose it from the list: its row, and its position,
// moves and comment as read from the file the list came from. Should another
// program change the file meanwhile, the game is found again by them in the
// list read afterwards, whatever its number has become.
struct ChosenGame {
  GameRowRecord row;
  GamePreview preview;
  bool read = false;  // false: its record could not be read
};
// Game `record` of the list for the preview: Done, with `shown` filled;
// Failed; ListReread, nothing read, as openDatabaseGame says it.
ChangeResult previewListedGame(const GameRowRecord& record, GamePreview& shown);
ChosenGame chooseGame(const GameRowRecord& record);
// Whether `candidate`, a row of a list read since, is that game.
bool isChosenGame(const ChosenGame& chosen, const GameRowRecord& candidate);

// Sets or clears the game's deleted flag in the file; the record follows.
ChangeResult setGameDeleted(GameRowRecord& record, bool deleted);
// Compacts the file (the kept games keep their order). Cancels a waiting
// open. Refused, with the file untouched, when it is damaged.
ChangeResult purgeOpenDatabase();
// Empties the file. Cancels a waiting open.
ChangeResult resetOpenDatabase();

// The files an import reads, walked as the folder scan walks ("*.*").
std::vector<std::filesystem::path> importFiles(const std::filesystem::path& folder, bool recursive);
struct ImportOutcome {
  int filesFound = 0;
  int filesDone = 0;
  int gamesStored = 0;
  bool cancelled = false;
  int storeFailure = 0;     // the first store refused, 0 for none
  std::string failureText;  // its text for the user
};
// Reads each file as a game file and appends every game read. `progress`
// hears (done, found) after every file and returns false to stop. The
// game in progress stays as it was. Cancels a waiting open. A store
// the file refuses (damaged, not a database, full disk) ends the import.
ImportOutcome importIntoDatabase(const std::vector<std::filesystem::path>& files,
                                 const std::function<bool(int done, int found)>& progress);

// Whether the lists show Chinese names in pinyin (the frame's option).
bool namesShownInPinyin();

}  // namespace zm
