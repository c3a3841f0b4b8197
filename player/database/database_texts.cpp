/*
 * Builds the sentences about a database's condition and failures from a status the caller passes
 * in, keeping no state of its own. The status's condition gives one sentence, which the store and
 * purge messages append to their own when there is one. The reason of a failed operation follows a
 * sentence after a colon. Text is composed as wxString throughout and turned into UTF-8 when a
 * public function returns.
 */
#include "player/database/database_texts.h"

#include <wx/string.h>

#include "cc_engine/records/database/database_values.h"
#include "player/text/display_text.h"
#include "player/text/reason_text.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

// File names are bytes: UTF-8 where they are, else byte for byte, so that a
// message never loses the name.
wxString nameText(const std::filesystem::path& path) {
  const std::string name = path.string();
  const wxString utf8 = wxString::FromUTF8(name);
  // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so empty text from a name
  // that is not empty means the conversion failed. ISO 8859-1 maps each byte to one character and
  // cannot fail: a name ending in the lone byte 0xE9 shows an "é" there.
  return !utf8.empty() || name.empty() ? utf8 : wxString(name.data(), wxConvISO8859_1, name.size());
}

// Why it failed, after the sentence that says what.
wxString because(const std::string& reason) { return reason.empty() ? wxString() : ": " + reasonText(reason); }
wxString because(const cc::DatabaseStatus& db) { return because(db.failureReason); }

// Empty means the condition needs no sentence; the store and purge messages test for that to pick
// another text.
wxString conditionText(const cc::DatabaseStatus& db) {
  const wxString name = nameText(db.databasePath);
  switch (db.condition) {
    // The numbers go in as strings, so the translated sentences need %s for them, not %d.
    case cc::DatabaseCondition::Damaged:
      // The games the user can reach, not the records the walk found.
      return wxString::Format(displayText(txtDatabaseDamaged), std::to_string(db.readableCount),
                              std::to_string(db.damageOffset));
    case cc::DatabaseCondition::NotADatabase: return wxString::Format(displayText(txtNotAGameDatabase), name);
    case cc::DatabaseCondition::UnknownVersion:
      return wxString::Format(displayText(txtDatabaseOfOtherVersion), name, std::to_string(db.fileVersion));
    // The reason here is that of the failed read, not failureReason, which the other messages use.
    case cc::DatabaseCondition::Unreadable:
      return wxString::Format(displayText(txtDatabaseUnreadable), name) + because(db.readFailure);
    case cc::DatabaseCondition::Missing:
    case cc::DatabaseCondition::Empty:
    case cc::DatabaseCondition::Whole: break;
  }
  return {};
}

}  // namespace

std::string databaseConditionMessage(const cc::DatabaseStatus& db) { return conditionText(db).utf8_string(); }

std::string databaseStoreFailureMessage(int code, const cc::DatabaseStatus& db) {
  // With no database path set, the message names the file that was to be created. Both can be
  // empty, and the cannot-create case then says there is no folder.
  const std::filesystem::path& path = db.databasePath.empty() ? db.newDatabasePath : db.databasePath;
  const wxString name = nameText(path);
  wxString text;
  switch (code) {
    case cc::kStored: return {};
    case cc::kStoreCannotCreate:
      text = path.empty() ? displayText(txtGameNotStoredNoFolder)
                          : wxString::Format(displayText(txtGameNotStoredNoFile), name) + because(db);
      break;
    case cc::kStoreCannotAppend: text = wxString::Format(displayText(txtGameNotStoredIn), name) + because(db); break;
    case cc::kStoreTooLong: text = displayText(txtGameTooLongToStore); break;
    // Other codes are explained by the file's condition: a damaged file gives "not stored", a
    // space, then the damage sentence with its counts. A condition without a sentence falls back
    // to "not a game database", so the message does not end without a cause.
    default: {
      const wxString condition = conditionText(db);
      text = displayText(txtGameNotStored) + " " +
             (condition.empty() ? wxString::Format(displayText(txtNotAGameDatabase), name) : condition);
      break;
    }
  }
  return text.utf8_string();
}

std::string databasePurgeFailureMessage(const cc::DatabaseStatus& db) {
  const wxString condition = conditionText(db);
  // The condition goes first, as it explains a refusal better than the bare reason.
  if (!condition.empty()) return (displayText(txtDatabaseNotPurged) + " " + condition).utf8_string();
  return (displayText(txtDatabaseNotPurgedFileKept) + because(db)).utf8_string();
}

std::string databaseResetFailureMessage(const cc::DatabaseStatus& db) {
  return (displayText(txtDatabaseNotEmptiedFileKept) + because(db)).utf8_string();
}

std::string databaseFlagFailureMessage(const cc::DatabaseStatus& db) {
  // Without a recorded reason the result is empty, so a caller can tell that there is nothing to
  // show.
  return db.failureReason.empty() ? std::string() : (displayText(txtGameFlagNotChanged) + because(db)).utf8_string();
}

std::string databaseListRereadMessage(ListRereadFor what) {
  switch (what) {
    case ListRereadFor::Open: return displayText(txtDatabaseChangedNothingOpened).utf8_string();
    case ListRereadFor::Preview: return displayText(txtDatabaseChangedListShownAgain).utf8_string();
    // Leaves the switch for the final return, which also serves a value outside the enumeration.
    case ListRereadFor::Change: break;
  }
  return displayText(txtDatabaseChangedListReread).utf8_string();
}

}  // namespace zm
