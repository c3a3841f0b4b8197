/*
 * Turns a failure's reason text into a message for the user. Known English reasons are looked up
 * in a table of translated rows, then a lock message is recognised by the seconds it carries, and
 * any other reason is shown as it came.
 */
#include "player/text/reason_text.h"

#include <string_view>

#include "cc_engine/records/database/database_values.h"
#include "platform/file_lock.h"
#include "platform/replace_file.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

struct OwnReason {
  std::string_view english;
  // A reference, so the language is picked when the message is shown, not when the table is built.
  const TranslatedText& row;
};

const OwnReason kOwnReasons[] = {
    {platform::kReadOnlyReason, txtFileReadOnly},
    {platform::kNotARegularFileReason, txtNotARegularFile},
    {cc::kNoFileChosenReason, txtNoFileChosen},
    {cc::kLargestSizeReason, txtFileAtLargestSize},
    {cc::kReadBackDiffersReason, txtRecordReadBackDiffers},
    {cc::kDatabaseNotReadReason, txtDatabaseNotRead},
    {cc::kNewFileNotWrittenReason, txtNewFileNotWritten},
};

}  // namespace

wxString reasonText(const std::string& reason) {
  for (const OwnReason& own : kOwnReasons) {
    // The whole text must match; a reason with anything added falls through to the steps below.
    if (reason == own.english) return displayText(own.row);
  }
  if (const auto seconds = platform::lockHeldSeconds(reason)) {
    return wxString::Format(displayText(*seconds == "1" ? txtLockedForOneSecond : txtLockedForSeconds),
                            wxString::FromUTF8(*seconds));
  }
  return wxString::FromUTF8(reason);
}

}  // namespace zm
