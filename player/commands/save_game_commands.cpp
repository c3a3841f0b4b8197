#include "player/commands/save_game_commands.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>


#include "cc_engine/game/game_files.h"
#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/records/game_info/game_header_type.h"
#include "cc_engine/search/search_values.h"
#include "platform/replace_file.h"
#include "platform/question/question_box.h"
#include "player/commands/engine_menu_commands.h"
#include "player/commands/game_file_dialogs.h"
#include "player/commands/game_formats.h"
#include "player/commands/take_back_and_replay_commands.h"
#include "player/dialogs/game_status_dialog.h"
#include "player/main_window.h"
#include "player/services/game_over.h"
#include "player/services/shown_ply.h"
#include "player/services/stop_request.h"
#include "player/services/window_refresh.h"
#include "player/text/code_page.h"
#include "player/text/display_text.h"
#include "player/text/reason_text.h"
#include "player/text/translated_text.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

// The game ply the user saw when a save stopped the search.
std::int32_t visiblePly = -1;

// Whether the user lets the file be written: an existing file is replaced
// only on Yes, and the header editor comes first for the forms that keep it.
bool confirmSave(CMainWindow& frame, const std::filesystem::path& path, bool existed, cc::GameFileForm writer) {
  if (existed) {
    const wxString question = wxString::Format(displayText(txtReplaceExistingFile), fileNameText(path.filename()));
    if (!askYesNo(&frame, question, kMessageCaption)) return false;
  }
  if (editsHeaderFirst(writer)) {
    cc::GameHeader edited = cc::gameView().header;
    CGameStatusDialog header(&frame, edited);
    if (header.ShowModal() != wxID_OK) return false;
    cc::setGameHeader(edited);
  }
  return true;
}

}  // namespace

wxString saveFailureMessage(const std::filesystem::path& path, const std::string& reason, bool olderFileKept) {
  const wxString why = reason.empty() ? displayText(txtWriteFailed) : reasonText(reason);
  wxString message = wxString::Format(displayText(txtGameNotSaved), fileNameText(path), why);
  if (olderFileKept) message += "\n" + displayText(txtOlderFileKept);
  return message;
}

cc::GameFileForm writerFor(const std::filesystem::path& path) {
  // A name the save dialog offers no writer for is written as coordinate text.
  const GameFormat* format = gameFormatOf(path);
  return format != nullptr && format->writer ? *format->writer : cc::GameFileForm::Coordinates;
}

bool editsHeaderFirst(cc::GameFileForm writer) {
  // No default: a form the engine gains stops the build here until it says
  // whether its files keep a header.
  switch (writer) {
    case cc::GameFileForm::Extended:
    case cc::GameFileForm::Binary:
    case cc::GameFileForm::Wxf:
    case cc::GameFileForm::Axf: return true;
    case cc::GameFileForm::OldBinary:
    case cc::GameFileForm::Coordinates: return false;
  }
  return true;
}

bool hasTypedExtension(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return false;
  // "Mr. Smith - Lee" names players, not a format.
  return std::none_of(name.begin() + static_cast<std::ptrdiff_t>(dot) + 1, name.end(),
                      [](unsigned char c) { return std::isspace(c) != 0; });
}

std::filesystem::path withSaveExtension(const std::filesystem::path& path, int filterIndex) {
  // An extension the user typed chooses the writer, one the save filter
  // lacks too (coordinate text).
  if (hasTypedExtension(path)) return path;
  const std::size_t index = filterIndex >= 0 && static_cast<std::size_t>(filterIndex) < saveFormatCount()
                                ? static_cast<std::size_t>(filterIndex)
                                : 0;
  std::filesystem::path out = path;
  if (!path.filename().string().ends_with('.')) out += ".";
  out += saveFormat(index).extension;
  return out;
}

std::string proposedSaveName() {
  const cc::GameHeader& h = cc::gameView().header;
  if (h.redPlayer[0] == 0 || h.blackPlayer[0] == 0) return {};
  const auto text = [](const char* field) {
    std::string utf8 = toUtf8(std::string_view(field, strnlen(field, cc::kHeaderTextSize)),
                              codePageOfLanguage(languageIndex()));
    // A name is no folder.
    std::replace(utf8.begin(), utf8.end(), '/', '-');
    return utf8;
  };
  std::string name = text(h.redPlayer);
  name.append(" - ");
  name.append(text(h.blackPlayer));
  return name;
}

bool saveGameFile(CMainWindow& frame, const std::filesystem::path& path) {
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  const cc::GameFileForm writer = writerFor(path);
  bool written = false;
  std::string reason;
  const bool confirmed = confirmSave(frame, path, existed, writer);
  if (confirmed) {
    const cc::GameHeader header = cc::gameView().header;
    written = cc::writeGameFile(path, header, writer);
    reason = zm::platform::lastReplaceError();
  }
  // Whatever came of it, the windows show the game and its header as they
  // stand now.
  refreshBoard();
  refreshTarget(RefreshTarget::GameStatus);
  refreshTarget(RefreshTarget::EvaluationGraph);
  frame.setTitleAndMenuAfterCommand();
  if (confirmed && !written) showFileError(frame, saveFailureMessage(path, reason, existed));
  return written;
}

void rememberVisiblePly() {
  // A ponder search has the predicted move recorded on top of the game.
  visiblePly = shownGamePly();
}

void onSaveGame(CMainWindow& frame) {
  if (inSetupMode(frame)) return;
  frame.autoReplay().stop();
  if (engineBusy()) {
    if (!stopPending()) rememberVisiblePly();
    requestStop(cc::StopSaveGame);
    return;
  }
  if (const std::optional<ChosenFile> chosen = askForFile(frame, true)) {
    saveGameFile(frame, withSaveExtension(chosen->path, chosen->filterIndex));
  }
}

void saveAfterStoppedSearch(CMainWindow& frame) {
  // The step after the search took the game back a move; the user's
  // moves are all still stored and come back before the save.
  cc::extendGameTo(visiblePly);
  cc::replayGameUpTo(visiblePly);
  visiblePly = -1;
  cc::showPositionOnGameBoard();
  refreshAfterWalk();
  onSaveGame(frame);
}

}  // namespace zm
