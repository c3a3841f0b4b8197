#include "player/database/database_session.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "cc_engine/game/database_session.h"
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/search/engine_state.h"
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

// A game to load once the running search has stopped.
bool pendingOpen = false;

ChangeResult changeResultOf(int code) {
  switch (code) {
    case cc::kChangeDone: return ChangeResult::Done;
    case cc::kChangeListReread: return ChangeResult::ListReread;
    default: return ChangeResult::Failed;
  }
}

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

bool acceptableDatabaseFile(const fs::path& path) { return cc::acceptableDatabaseFile(path); }

bool openDatabaseFile(const fs::path& path) {
  cancelPendingDatabaseOpen();
  return cc::openDatabase(path);
}

std::string openDatabaseNotice() {
  return databaseFileOpen() ? databaseConditionMessage(cc::databaseInUse()) : std::string();
}

std::string storeFailureText(int code) { return databaseStoreFailureMessage(code, cc::databaseInUse()); }

std::string storeFailureLogLine(int code) { return cc::databaseStoreFailureText(code, cc::databaseInUse()); }

std::string purgeFailureText() { return databasePurgeFailureMessage(cc::databaseInUse()); }

std::string resetFailureText() { return databaseResetFailureMessage(cc::databaseInUse()); }

std::string flagFailureText() { return databaseFlagFailureMessage(cc::databaseInUse()); }

bool databaseFileOpen() { return cc::databaseOpen(); }

int saveCurrentGameToDatabase() {
  if (!databaseFileOpen()) openDatabaseFile(storedDatabasePath());
  // The index follows the stored record: the file is not walked again.
  return cc::storeCurrentGame();
}

std::shared_ptr<GameRowBlock> listGameRows() {
  auto rows = std::make_shared<GameRowBlock>();
  // One header at a time: a file of many games is never held whole.
  cc::listDatabase([&rows](std::int32_t n, const cc::DatabaseListEntry& entry) {
    rows->push_back(gameRowRecordOf(entry, n, entry.deleted));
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
  if (number < 0 || number >= cc::databaseInUse().count()) return OpenResult::Failed;
  if (cc::searchControl.programState != cc::kIdle) {
    // The search stands on the game: it stops first, and the game comes
    // once it has unwound. A game analysis ends the same way.
    cc::chooseDatabaseGame(number);
    pendingOpen = true;
    cc::stopSearch(cc::StopLoadDatabaseGame);
    return OpenResult::AfterStop;
  }
  cancelPendingDatabaseOpen();
  if (!cc::loadGameFromDatabase(number)) return OpenResult::Failed;
  cc::chooseDatabaseGame(number);
  refreshAfterGameLoaded();
  return OpenResult::Loaded;
}

bool loadPendingDatabaseGame() {
  if (!pendingOpen || cc::searchControl.programState != cc::kIdle) return false;
  pendingOpen = false;
  if (!cc::loadGameFromDatabase(cc::databaseInUse().currentGame)) return false;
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

ChangeResult setGameDeleted(GameRowRecord& record, bool deleted) {
  const int done = cc::markDatabaseGame(record.gameNumber, deleted);
  if (done == cc::kChangeDone) record.deleted = deleted;
  return changeResultOf(done);
}

ChangeResult purgeOpenDatabase() {
  if (!databaseFileOpen()) return ChangeResult::Failed;
  cancelPendingDatabaseOpen();
  return changeResultOf(cc::purgeDatabaseInUse());
}

ChangeResult resetOpenDatabase() {
  if (!databaseFileOpen()) return ChangeResult::Failed;
  cancelPendingDatabaseOpen();
  return changeResultOf(cc::resetDatabaseInUse());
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
  const cc::ImportResult result = cc::importIntoDatabase(files, [&](int done, int found) {
    outcome.filesDone = done;
    if (!progress || progress(done, found)) return true;
    outcome.cancelled = true;
    return false;
  });
  outcome.gamesStored = result.gamesStored;
  outcome.storeFailure = result.storeFailure;
  if (result.storeFailure != 0) outcome.failureText = storeFailureText(result.storeFailure);
  return outcome;
}

bool namesShownInPinyin() {
  return mainWindow != nullptr && mainWindow->boardCanvas() != nullptr &&
         mainWindow->boardCanvas()->style().namesInPinyin;
}

}  // namespace zm
