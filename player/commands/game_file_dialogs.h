// The open and save dialogs the load and save commands ask for a file with,
// and the message box that tells why a file could not be read or written.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include <wx/string.h>

namespace zm {

class CMainWindow;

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

// The question setFileQuestion put in, else the open or save dialog.
std::optional<ChosenFile> askForFile(CMainWindow& frame, bool forSaving);
// A file name for a message: UTF-8 where it is, else byte by byte.
wxString fileNameText(const std::filesystem::path& path);
void showFileError(CMainWindow& frame, const wxString& message);
// A note on a file done with, such as the games of a file left unloaded.
void showFileNote(CMainWindow& frame, const wxString& message);

}  // namespace zm
