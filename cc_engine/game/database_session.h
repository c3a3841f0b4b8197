// The game database as the programs reach it: the browser, the store command
// and the import read it through a const view and change it through these.
//
// The engine owns the database in use. The list the user chooses from and
// the file are kept apart from other programs' changes: every change is made
// to the file the name points to at that moment, and a change of the games of
// the list (their deleted flags, a purge, a reset) is made only when the file
// is still the one, and as it was, when the list was read. Otherwise the list
// is read again and nothing changes: the user chooses again from the new list.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "cc_engine/records/database/database_values.h"

namespace cc {

// What the programs read of the database in use: its path, what its last
// reading found, its games and why the last change failed.
DatabaseStatus databaseInUse();

// Whether `path` may be opened as a database: a file that does not exist yet
// (the first stored game creates it), an empty one, one that starts with the
// database's magic (or with as much of it as the file holds), or one whose
// records hold games behind a changed header.
bool acceptableDatabaseFile(const std::filesystem::path& path);
// Makes `path` the database in use; its index is read with its list or its
// first change. False, with none in use, when the file is some other kind of
// file.
bool openDatabase(const std::filesystem::path& path);
void closeDatabase();
// True while a database passed that check and nothing closed it since.
bool databaseOpen();

// Reads the file afresh: its index, and each game's row as the walk reaches
// it (record n is game n).
void listDatabase(const DatabaseRowVisitor& visit);

// Appends the current game, with a copy of gameHeader, to the database in
// use.
DatabaseStoreCode storeCurrentGame();
// Whether game `number` of the list is still where the list shows it, in
// the file the path names now (nothing read): kChangeListReread when
// another program purged, emptied or wrote the file over so that it is not;
// the list was then read again.
DatabaseChangeCode confirmListedGame(std::int32_t number);
// Game `number` of the list becomes the current game, once confirmed as
// above: kChangeDone; kChangeFailed when it cannot be read (the game in
// memory is then kept); kChangeListReread, with nothing loaded.
DatabaseChangeCode loadGameFromDatabase(std::int32_t number);
// The database game the game flow loads once the running search has
// unwound; -1 for none.
void chooseDatabaseGame(std::int32_t number);
// Game `number` of the list for the preview, with the codes of
// loadGameFromDatabase.
DatabaseChangeCode previewListedGame(std::int32_t number, DatabasePreview& preview);
// Game `number` as the file the list was read from holds it, without asking
// whether the file changed since: what the user chose, to be found again in
// a list read afterwards. False when it cannot be read.
bool previewGameFromDatabase(std::int32_t number, DatabasePreview& preview);

DatabaseChangeCode markDatabaseGame(std::int32_t number, bool deleted);
DatabaseChangeCode purgeDatabaseInUse();
DatabaseChangeCode resetDatabaseInUse();

// Reads each file as a game file and appends every game read to the
// database in use (importGameFiles); the game in progress stays as it was.
ImportResult importIntoDatabase(std::span<const std::filesystem::path> files, const ImportProgress& progress);

}  // namespace cc
