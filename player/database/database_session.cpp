#include "player/database/database_session.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "cc_engine/records/binary_game.h"
#include "cc_engine/records/game_database.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/game/engine_commands.h"
#include "player/board/board_canvas.h"
#include "player/database/database_texts.h"
#include "player/main_window.h"
#include "platform/folder_scan.h"
#include "player/services/window_refresh.h"
#include "platform/settings/profile_store.h"
#include "player/windows/game_status_window.h"

namespace zm {

namespace {

namespace fs = std::filesystem;

bool fileOpen = false;
// A game to load once the running search has stopped.
bool pendingOpen = false;

}  // namespace

fs::path storedDatabasePath() {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  const std::string name = store.getString(kDatabaseSection, kDatabaseFileEntry, "");
  store.close();
  if (!name.empty()) return fs::path(name);
  const fs::path folder = cc::gameDataFolder;
  return folder.empty() ? fs::path() : folder / cc::kDefaultDatabaseName;
}

void storeDatabasePath(const fs::path& path) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  store.writeString(kDatabaseSection, kDatabaseFileEntry, path.string().c_str());
  store.close();
}

std::string storedImportFolder() {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  std::string folder = store.getString(kDatabaseSection, kImportFolderEntry, "");
  store.close();
  return folder;
}

void storeImportFolder(const std::string& folder) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  store.writeString(kDatabaseSection, kImportFolderEntry, folder.c_str());
  store.close();
}

bool acceptableDatabaseFile(const fs::path& path) {
  if (path.empty()) return false;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return true;
  if (ec || !fs::is_regular_file(status)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // An empty file takes the header with the first game; one cut inside the
  // magic is a damaged database, opened so that the damage is shown.
  unsigned char magic[4] = {};
  const auto got = static_cast<std::size_t>(in.read(reinterpret_cast<char*>(magic), sizeof magic).gcount());
  for (std::size_t i = 0; i < got; ++i)
    if (magic[i] != static_cast<unsigned char>(cc::kDatabaseMagic >> (8 * i))) return false;
  return true;
}

bool openDatabaseFile(const fs::path& path) {
  cancelPendingDatabaseOpen();
  if (!acceptableDatabaseFile(path)) {
    cc::useDatabaseFile(fs::path());
    cc::database.index.clear();
    fileOpen = false;
    return false;
  }
  cc::useDatabaseFile(path);
  cc::database.scanDatabase();
  fileOpen = true;
  return true;
}

std::string openDatabaseNotice() {
  return databaseFileOpen() ? databaseConditionMessage(cc::database) : std::string();
}

std::string storeFailureText(int code) { return databaseStoreFailureMessage(code, cc::database); }

std::string storeFailureLogLine(int code) { return cc::databaseStoreFailureText(code, cc::database); }

std::string purgeFailureText() { return databasePurgeFailureMessage(cc::database); }

std::string resetFailureText() { return databaseResetFailureMessage(cc::database); }

bool databaseFileOpen() { return fileOpen && !cc::database.databasePath.empty(); }

int saveCurrentGameToDatabase() {
  if (!databaseFileOpen()) openDatabaseFile(storedDatabasePath());
  // A copy: the header is encoded while the game may go on changing.
  const cc::GameHeader header = cc::gameHeader;
  // The index follows the stored record: the file is not walked again.
  const int code = cc::database.appendGameToDatabase(header);
  fileOpen = !cc::database.databasePath.empty();
  return code;
}

std::shared_ptr<GameRowBlock> listGameRows() {
  auto rows = std::make_shared<GameRowBlock>();
  if (!databaseFileOpen()) return rows;
  rows->reserve(cc::database.index.size());
  // One header at a time: a file of many games is never held whole.
  cc::database.visitDatabaseGames([&rows](std::int32_t n, const cc::DatabaseListEntry& entry) {
    const auto at = static_cast<std::size_t>(n);
    const bool deleted = at < cc::database.index.size() && (cc::database.index[at].flags & cc::kDeletedFlag) != 0;
    rows->push_back(gameRowRecordOf(entry, n, deleted));
  });
  return rows;
}

void refreshAfterGameLoaded() {
  if (mainWindow != nullptr && mainWindow->boardCanvas() != nullptr) {
    // The players' line over the board comes from the new header.
    mainWindow->boardCanvas()->relayout();
    mainWindow->boardCanvas()->showGame();
  }
  refreshBoard();
  refreshMoveWindows();
  showLoadedGameStatus(mainWindow);
  refreshThinkWindowAndOpening();
}

OpenResult openDatabaseGame(std::int32_t number) {
  if (number < 0 || number >= cc::database.count()) return OpenResult::Failed;
  if (cc::searchControl.programState != cc::kIdle) {
    // The search stands on the game: it stops first, and the game comes
    // once it has unwound. A game analysis ends the same way.
    cc::chooseDatabaseGame(number);
    pendingOpen = true;
    cc::stopSearch(cc::StopLoadDatabaseGame);
    return OpenResult::AfterStop;
  }
  cancelPendingDatabaseOpen();
  cc::GameHeader header{};
  std::uint32_t moves = 0;
  if (cc::database.loadDatabaseGame(number, header, moves, 1) == 0) return OpenResult::Failed;
  cc::chooseDatabaseGame(number);
  refreshAfterGameLoaded();
  return OpenResult::Loaded;
}

bool loadPendingDatabaseGame() {
  if (!pendingOpen || cc::searchControl.programState != cc::kIdle) return false;
  pendingOpen = false;
  cc::GameHeader header{};
  std::uint32_t moves = 0;
  if (cc::database.loadDatabaseGame(cc::database.currentGame, header, moves, 1) == 0) return false;
  refreshAfterGameLoaded();
  return true;
}

bool databaseOpenPending() { return pendingOpen; }

void cancelPendingDatabaseOpen() {
  if (!pendingOpen) return;
  pendingOpen = false;
  // The stop may still be on its way: the engine then finds no such game.
  cc::chooseDatabaseGame(-1);
}

bool setGameDeleted(GameRowRecord& record, bool deleted) {
  const int done = deleted ? cc::database.deleteDatabaseGame(record.gameNumber)
                           : cc::database.undeleteDatabaseGame(record.gameNumber);
  if (done != 0) record.deleted = deleted;
  return done != 0;
}

bool purgeOpenDatabase() {
  if (!databaseFileOpen()) return false;
  cancelPendingDatabaseOpen();
  return cc::database.purgeDatabase() != 0;
}

bool resetOpenDatabase() {
  if (!databaseFileOpen()) return false;
  cancelPendingDatabaseOpen();
  return cc::database.createDatabase() != 0;
}

std::vector<fs::path> importFiles(const fs::path& folder, bool recursive) {
  std::vector<fs::path> files;
  if (folder.empty()) return files;
  scanFolderForFiles(folder, "*.*", recursive, [&files](const fs::path& file) { files.push_back(file); });
  return files;
}

ImportOutcome importIntoDatabase(const std::vector<fs::path>& files,
                                 const std::function<bool(int done, int found)>& progress) {
  cancelPendingDatabaseOpen();
  ImportOutcome outcome;
  outcome.filesFound = static_cast<int>(files.size());
  const cc::ImportResult result = cc::importGameFiles(files, [&](int done, int found) {
    outcome.filesDone = done;
    if (!progress || progress(done, found)) return true;
    outcome.cancelled = true;
    return false;
  });
  outcome.gamesStored = result.gamesStored;
  outcome.storeFailure = result.storeFailure;
  if (result.storeFailure != 0) outcome.failureText = storeFailureText(result.storeFailure);
  // A stored game may have created the file or switched to the chosen one.
  fileOpen = !cc::database.databasePath.empty();
  return outcome;
}

bool namesShownInPinyin() {
  return mainWindow != nullptr && mainWindow->boardCanvas() != nullptr &&
         mainWindow->boardCanvas()->style().namesInPinyin;
}

}  // namespace zm
