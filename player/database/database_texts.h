// What the user reads of the database's condition and failures, in the
// interface's language. The engine words the same facts in English for the
// log; these are for the browser's notice and message boxes (UTF-8).
#pragma once

#include <string>

namespace cc {
struct DatabaseStatus;
}

namespace zm {

// The open file as its scan found it (damaged, another version, no
// database, unreadable); empty for a sound, empty or missing file.
std::string databaseConditionMessage(const cc::DatabaseStatus& db);
// Why a game was not stored: `code` is a code of appendGameToDatabase;
// empty for 0.
std::string databaseStoreFailureMessage(int code, const cc::DatabaseStatus& db);
// Why the last purge failed.
std::string databasePurgeFailureMessage(const cc::DatabaseStatus& db);
// Why the last reset failed.
std::string databaseResetFailureMessage(const cc::DatabaseStatus& db);
// Why the last change of a game's deleted flag failed; empty when there is
// nothing to say (no such game).
std::string databaseFlagFailureMessage(const cc::DatabaseStatus& db);
// What was not made because another program changed the file since the
// list was read, and the list was read again: a delete or a purge, an open
// of a game, or the preview of one.
enum class ListRereadFor { Change, Open, Preview };
std::string databaseListRereadMessage(ListRereadFor what);

}  // namespace zm
