/*
 * Stands between the player's windows and the engine's open database: it turns the engine's codes
 * into results the windows act on and its list entries into row records, and keeps the file and
 * folder names in the profile. A game opened during a search loads in two halves: openDatabaseGame
 * names the game to the engine and asks the search to stop, and loadPendingDatabaseGame, called
 * again until the engine is idle, does the load. Two flags carry the state between them, and
 * opening, purging, resetting or importing drops a waiting open first. The main window joins in
 * through the callbacks of DatabaseFrameView.
 */
#include "player/database/database_session.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <utility>

#include "cc_engine/game/database_session.h"
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/engine_resources_view.h"
#include "cc_engine/game/search_view.h"
#include "player/database/database_texts.h"
#include "platform/folder_scan.h"
#include "player/services/window_refresh.h"
#include "player/windows/thinking_text.h"
#include "platform/settings/profile_store.h"

namespace zm {

namespace {

namespace fs = std::filesystem;

// A game to load once the running search has stopped.
bool pendingOpen = false;
// It was gone from where the list showed it when its turn came.
bool pendingOpenListReread = false;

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
  const fs::path folder = cc::engineDataFolder();
  // Joined to an empty folder, the default name would be a path relative to the working directory;
  // the empty path says there is none.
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
  // A waiting open names a game of the file about to be replaced. It is dropped even if the new
  // file then fails to open.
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

// A database that lists no games gives an empty block, not null.
std::shared_ptr<GameRowBlock> listGameRows() {
  auto rows = std::make_shared<GameRowBlock>();
  // One header at a time: a file of many games is never held whole.
  cc::listDatabase([&rows](std::int32_t n, const cc::DatabaseListEntry& entry) {
    rows->push_back(gameRowRecordOf(entry, n, entry.deleted));
  });
  return rows;
}

namespace {

DatabaseFrameView& frameView() {
  static DatabaseFrameView view;
  return view;
}

}  // namespace

// Replaces the whole set, so a callback left empty here is gone; that is why each use tests its
// callback first.
void setDatabaseFrameView(DatabaseFrameView view) { frameView() = std::move(view); }

void refreshAfterGameLoaded() {
  if (frameView().showNewGame) frameView().showNewGame();
  refreshBoard();
  refreshMoveWindows();
  if (frameView().showGameStatus) frameView().showGameStatus();
  refreshThinkWindowAndOpening();
}

OpenResult openDatabaseGame(std::int32_t number) {
  // Numbers run from 0: with 5 games, 4 is the last accepted and 5 fails.
  if (number < 0 || number >= cc::databaseInUse().count) return OpenResult::Failed;
  if (cc::searchView().state != cc::StateIdle) {
    // A game gone from the file stops no search.
    switch (cc::confirmListedGame(number)) {
      case cc::kChangeDone: break;
      case cc::kChangeListReread: cancelPendingDatabaseOpen(); return OpenResult::ListReread;
      default: return OpenResult::Failed;
    }
    // The search stands on the game: it stops first, and the game comes
    // once it has unwound. A game analysis ends the same way.
    cc::chooseDatabaseGame(number);
    // Set before the stop is asked for, so whatever runs from the stop already finds the open
    // waiting.
    pendingOpen = true;
    pendingOpenListReread = false;
    cc::stopSearch(cc::StopLoadDatabaseGame);
    return OpenResult::AfterStop;
  }
  // An earlier open may still wait for its timer tick although the engine is idle; left alone, it
  // would load over this game.
  cancelPendingDatabaseOpen();
  if (frameView().beforeGameReplaced) frameView().beforeGameReplaced();
  switch (cc::loadGameFromDatabase(number)) {
    case cc::kChangeDone: break;
    case cc::kChangeListReread: return OpenResult::ListReread;
    default: return OpenResult::Failed;
  }
  cc::chooseDatabaseGame(number);
  refreshAfterGameLoaded();
  return OpenResult::Loaded;
}

// False has three meanings: nothing waits, the search still runs, or the load failed.
// databaseOpenPending picks out the second, takePendingOpenListReread a load that ended in a
// reread of the list.
bool loadPendingDatabaseGame() {
  if (!pendingOpen || cc::searchView().state != cc::StateIdle) return false;
  // Cleared before the load, so a load that fails is not tried again at the next tick.
  pendingOpen = false;
  // The file may have changed while the search unwound.
  const int loaded = cc::loadGameFromDatabase(cc::databaseInUse().currentGame);
  pendingOpenListReread = loaded == cc::kChangeListReread;
  if (loaded != cc::kChangeDone) return false;
  refreshAfterGameLoaded();
  return true;
}

bool takePendingOpenListReread() { return std::exchange(pendingOpenListReread, false); }

bool databaseOpenPending() { return pendingOpen; }

void cancelPendingDatabaseOpen() {
  // Without this test, a call with nothing waiting would take away the engine's choice of the game
  // now loaded.
  if (!pendingOpen) return;
  pendingOpen = false;
  // The stop may still be on its way: the engine then finds no such game.
  cc::chooseDatabaseGame(-1);
}

std::string listRereadText(ListRereadFor what) { return databaseListRereadMessage(what); }

ChangeResult previewListedGame(const GameRowRecord& record, GamePreview& shown) {
  cc::DatabasePreview source;
  const ChangeResult read = changeResultOf(cc::previewListedGame(record.gameNumber, source));
  if (read == ChangeResult::Done && !takePreview(source, shown)) return ChangeResult::Failed;
  return read;
}

ChosenGame chooseGame(const GameRowRecord& record) {
  ChosenGame chosen;
  chosen.row = record;
  cc::DatabasePreview source;
  // When the game cannot be read, read is false and isChosenGame matches nothing, rather than
  // going by the row alone.
  chosen.read = cc::previewGameFromDatabase(record.gameNumber, source) && takePreview(source, chosen.preview);
  return chosen;
}

// The game number and the deleted flag are left out of the comparison, since a change of the file
// may alter both. The row fields come first: only a candidate that agrees in all of them costs a
// read of the file.
bool isChosenGame(const ChosenGame& chosen, const GameRowRecord& candidate) {
  const GameRowRecord& a = chosen.row;
  const GameRowRecord& b = candidate;
  if (!chosen.read || a.redPlayer != b.redPlayer || a.blackPlayer != b.blackPlayer || a.date != b.date ||
      a.event != b.event || a.round != b.round || a.result != b.result || a.plyCount != b.plyCount ||
      a.openingIndex != b.openingIndex)
    return false;
  // Rows alike, as the games of one event may be: the moves tell them apart.
  cc::DatabasePreview source;
  GamePreview shown;
  if (!cc::previewGameFromDatabase(b.gameNumber, source) || !takePreview(source, shown)) return false;
  const GamePreview& p = chosen.preview;
  const auto sameMove = [](const PreviewMove& x, const PreviewMove& y) {
    return x.from == y.from && x.to == y.to && x.captured == y.captured;
  };
  // With both ends given, move lists of different length are unequal: 40 plies do not match 41
  // that begin with the same 40.
  return std::equal(std::begin(p.board), std::end(p.board), std::begin(shown.board)) && p.side == shown.side &&
         p.comment == shown.comment &&
         std::equal(p.plies.begin(), p.plies.end(), shown.plies.begin(), shown.plies.end(), sameMove);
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
  // An empty folder name, as storedImportFolder gives when none was stored, means no files and no
  // scan.
  if (folder.empty()) return files;
  scanFolderForFiles(folder, "*.*", recursive, [&files](const fs::path& file) { files.push_back(file); });
  return files;
}

ImportOutcome importIntoDatabase(const std::vector<fs::path>& files,
                                 const std::function<bool(int done, int found)>& progress) {
  cancelPendingDatabaseOpen();
  ImportOutcome outcome;
  outcome.filesFound = static_cast<int>(files.size());
  cc::ImportResult result;
  // Wrapped so that the main window can run it inside withGameOnBoard. It works on the locals by
  // reference and result is read right after, so the callback has to run it before returning.
  const auto import = [&] {
    result = cc::importIntoDatabase(files, [&](int done, int found) {
      // Noted before progress is asked, so a cancelled import still tells how far it came. An
      // empty progress never cancels.
      outcome.filesDone = done;
      if (!progress || progress(done, found)) return true;
      outcome.cancelled = true;
      return false;
    });
  };
  if (frameView().withGameOnBoard)
    frameView().withGameOnBoard(import);
  else
    import();
  outcome.gamesStored = result.gamesStored;
  outcome.storeFailure = result.storeFailure;
  if (result.storeFailure != 0) outcome.failureText = storeFailureText(result.storeFailure);
  return outcome;
}

// Without the callback the answer is false.
bool namesShownInPinyin() { return frameView().namesInPinyin && frameView().namesInPinyin(); }

}  // namespace zm
