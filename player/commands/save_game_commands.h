// The save command: the game written in the form its file name asks for.
// While the engine is busy it asks the search to stop, and the step after the
// search saves what the user saw.
#pragma once

#include <filesystem>
#include <string>

#include <wx/string.h>

#include "cc_engine/game/game_files.h"

namespace zm {

class CMainWindow;

// The message of a failed save, in the interface's language; it tells of the
// older file only when there was one.
wxString saveFailureMessage(const std::filesystem::path& path, const std::string& reason, bool olderFileKept);

// The form the save command writes for a file name.
cc::GameFileForm writerFor(const std::filesystem::path& path);
// Whether the header editor is shown before that form is written.
bool editsHeaderFirst(cc::GameFileForm writer);
// Whether the file name ends in an extension (a dot and a blank-free word
// after the name's start).
bool hasTypedExtension(const std::filesystem::path& path);
// The extension of the save filter's entry `filterIndex` appended to a name
// without one; a name with an extension stays as it is.
std::filesystem::path withSaveExtension(const std::filesystem::path& path, int filterIndex);
// "red - black" when both players are named, else empty.
std::string proposedSaveName();
// Writes the current game with the file's writer (after the header editor
// where it applies; its Cancel writes nothing). An existing file is replaced
// only once the user has said so. True when the file was written; a file
// that could not be written is left as it was and a message box says why.
bool saveGameFile(CMainWindow& frame, const std::filesystem::path& path);
void onSaveGame(CMainWindow& frame);
// A save that stopped the search, once the search has unwound: the game is
// brought back to where the user saw it, then saved.
void saveAfterStoppedSearch(CMainWindow& frame);
// Where the user's game stood when a save stopped the search, so that the
// save writes what the user saw.
void rememberVisiblePly();

}  // namespace zm
