#include "player/commands/game_file_dialogs.h"

#include <string>
#include <utility>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "player/commands/game_formats.h"
#include "player/commands/save_game_commands.h"
#include "player/controls/file_dialog_filters.h"
#include "player/controls/message_box.h"
#include "player/main_window.h"
#include "player/services/game_over.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

FileQuestion& fileQuestion() {
  static FileQuestion question;
  return question;
}

}  // namespace

void setFileQuestion(FileQuestion question) { fileQuestion() = std::move(question); }

std::optional<ChosenFile> askForFile(CMainWindow& frame, bool forSaving) {
  if (fileQuestion()) return fileQuestion()(frame, forSaving);
  wxFileDialog dialog(&frame, displayText(forSaving ? txtSaveTheGame : txtLoadAGame), wxEmptyString, wxString(),
                      wxString::FromUTF8(forSaving ? saveDialogFilter() : openDialogFilter()),
                      forSaving ? wxFD_SAVE : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  // Proposed once the filter is set: a name given with the filter would come
  // with the filter's extension, and a path typed over the name, which the
  // dialog then selects without that extension, would keep it behind its own.
  if (forSaving) dialog.SetFilename(wxString::FromUTF8(proposedSaveName()));
  // A file named in upper case (GAME.PGN) is listed as game.pgn is: the
  // toolkit's patterns are case-sensitive, and the program opens either.
  if (!forSaving) replaceFilterPatterns(dialog, caseBlindFilter(openDialogFilter()));
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  ChosenFile chosen{std::filesystem::path(dialog.GetPath().utf8_string()), dialog.GetFilterIndex()};
  if (!chosen.path.has_filename()) return std::nullopt;
  return chosen;
}

// File names are bytes; shown as UTF-8 where they are, else byte by byte, so
// that a message never loses the name.
wxString fileNameText(const std::filesystem::path& path) {
  const std::string name = path.string();
  const wxString utf8 = wxString::FromUTF8(name);
  return !utf8.empty() || name.empty() ? utf8 : wxString(name.data(), wxConvISO8859_1, name.size());
}

void showFileError(CMainWindow& frame, const wxString& message) {
  messageBox(message, kMessageCaption, wxOK | wxICON_ERROR, &frame);
}

void showFileNote(CMainWindow& frame, const wxString& message) {
  wxMessageBox(message, kMessageCaption, wxOK | wxICON_INFORMATION, &frame);
}

}  // namespace zm
