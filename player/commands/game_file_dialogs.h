// The open and save dialogs the load and save commands ask for a file with,
// and the message box that tells why a file could not be read or written.
#pragma once

#include <filesystem>
#include <optional>

#include <wx/string.h>

#include "player/commands/game_commands.h"

namespace zm {

class CMainWindow;

// The question setFileQuestion put in, else the open or save dialog.
std::optional<ChosenFile> askForFile(CMainWindow& frame, bool forSaving);
// A file name for a message: UTF-8 where it is, else byte by byte.
wxString fileNameText(const std::filesystem::path& path);
void showFileError(CMainWindow& frame, const wxString& message);

}  // namespace zm
