#include "player/commands/game_commands.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <system_error>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/endgame_library_commands.h"
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/engine_resources.h"
#include "cc_engine/game/engine_resources_view.h"
#include "cc_engine/game/game_files.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_flow_view.h"
#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/position/ply_record.h"
#include "cc_engine/records/game_info/game_header_type.h"
#include "platform/replace_file.h"
#include "player/board/board_canvas.h"
#include "player/commands/engine_menu_commands.h"
#include "player/commands/game_formats.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/dialogs/game_status_dialog.h"
#include "player/dialogs/input_dialog.h"
#include "player/dialogs/question_box.h"
#include "player/frame/program_folders.h"
#include "player/main_window.h"
#include "player/services/game_over.h"
#include "player/services/shown_ply.h"
#include "player/services/stop_request.h"
#include "player/services/window_refresh.h"
#include "player/sheets/engine_field_values.h"
#include "player/text/code_page.h"
#include "player/text/display_text.h"
#include "player/text/reason_text.h"
#include "player/text/translation_rows.h"
#include "player/windows/game_status_window.h"
#include "player/windows/think_window.h"
#include "player/windows/thinking_text.h"

namespace zm {

namespace {

constexpr const char* kNewGameQuestion = "New Game ?";
constexpr const char* kNewGameCaption = "Zorvan";

// The game ply the user saw when a save stopped the search.
std::int32_t visiblePly = -1;

std::string lowerExtension(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext;
}

// The board, the opening, the move list, the graph and the comments after
// the game moved along its record.
void refreshAfterWalk() {
  refreshBoard();
  recogniseGameOpening();
  refreshMoveWindows();
}

FileQuestion& fileQuestion() {
  static FileQuestion question;
  return question;
}

std::optional<ChosenFile> askForFile(CMainWindow& frame, bool forSaving) {
  if (fileQuestion()) return fileQuestion()(frame, forSaving);
  wxFileDialog dialog(&frame, displayText(forSaving ? txtSaveTheGame : txtLoadAGame), wxEmptyString, wxString(),
                      wxString::FromUTF8(forSaving ? saveDialogFilter() : openDialogFilter()),
                      forSaving ? wxFD_SAVE : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  // Proposed once the filter is set: a name given with the filter would come
  // with the filter's extension, and a path typed over the name, which the
  // dialog then selects without that extension, would keep it behind its own.
  if (forSaving) dialog.SetFilename(wxString::FromUTF8(proposedSaveName()));
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  ChosenFile chosen{std::filesystem::path(dialog.GetPath().utf8_string()), dialog.GetFilterIndex()};
  if (!chosen.path.has_filename()) return std::nullopt;
  return chosen;
}

void clearReplay(CMainWindow& frame) { frame.autoReplay().stop(); }

// File names are bytes; shown as UTF-8 where they are, else byte by byte, so
// that a message never loses the name.
wxString fileNameText(const std::filesystem::path& path) {
  const std::string name = path.string();
  const wxString utf8 = wxString::FromUTF8(name);
  return !utf8.empty() || name.empty() ? utf8 : wxString(name.data(), wxConvISO8859_1, name.size());
}

void showFileError(CMainWindow& frame, const wxString& message) {
  wxMessageBox(message, kMessageCaption, wxOK | wxICON_ERROR, &frame);
}

}  // namespace

wxString openGameFailureText(cc::OpenGameResult result) {
  switch (result) {
    case cc::OpenGameLoaded: return {};
    case cc::OpenGameNotRead: return displayText(txtFileNotReadable);
    case cc::OpenGameBadRecord: return displayText(txtFileDamaged);
    case cc::OpenGameNotMxq: return displayText(txtFileNotMxq);
    case cc::OpenGameInvalidBoard: return displayText(txtFilePositionUnplayable);
    case cc::OpenGameNoReader: return displayText(txtNoReaderForFile);
    case cc::OpenGameEmptyFile: return displayText(txtFileEmpty);
    case cc::OpenGameRefusedFirstMove: return displayText(txtFirstMoveRefused);
    case cc::OpenGameNoGame: return displayText(txtFileHoldsNoGame);
    case cc::OpenGameTooLarge: return displayText(txtFileTooLarge);
  }
  return displayText(txtFileUnreadable);
}

wxString loadFailureMessage(const std::filesystem::path& path, cc::OpenGameResult result) {
  return wxString::Format(displayText(txtGameNotLoaded), fileNameText(path), openGameFailureText(result));
}

void showLoadFailure(CMainWindow& frame, const std::filesystem::path& path, cc::OpenGameResult result) {
  showFileError(frame, loadFailureMessage(path, result));
}

wxString saveFailureMessage(const std::filesystem::path& path, const std::string& reason, bool olderFileKept) {
  const wxString why = reason.empty() ? displayText(txtWriteFailed) : reasonText(reason);
  wxString message = wxString::Format(displayText(txtGameNotSaved), fileNameText(path), why);
  if (olderFileKept) message += "\n" + displayText(txtOlderFileKept);
  return message;
}

// ---- new game --------------------------------------------------------------

bool startNewGame(CMainWindow& frame, std::optional<std::uint32_t> handicap) {
  if (!askYesNo(&frame, kNewGameQuestion, kNewGameCaption)) return false;
  if (!cc::endgameLibraryLoaded()) {
    // Only looked up again: it is started and its files registered at start-up.
    if (const std::filesystem::path folder = programFolder(); !folder.empty()) cc::loadEndgameLibraryFrom(folder);
  }
  if (engineBusy()) {
    // Another request already waits: no new game comes, so the handicap stays.
    if (!requestStop(cc::StopNewGame)) return false;
    // The step after the search sets up the new game from this value.
    if (handicap) cc::changeEngineOptions([&handicap](cc::EngineOptions& o) { o.handicap = *handicap; });
    return true;
  }
  if (handicap) cc::changeEngineOptions([&handicap](cc::EngineOptions& o) { o.handicap = *handicap; });
  beginNewGame(frame);
  return true;
}

void beginNewGame(CMainWindow& frame) {
  if (engineBusy()) return;
  cc::setNodePollStep(cc::kDefaultNodePollStep);
  cc::requestNewGame();
  cc::resetSearchPly();
  // The last game's search lines do not belong to the new one.
  if (CThinkWindow* thinking = frame.toolWindows().find<CThinkWindow>()) thinking->clearOutput();
  refreshMoveWindows();
  refreshTarget(RefreshTarget::GameStatus);
  if (BoardCanvas* canvas = frame.boardCanvas()) canvas->relayout();
  refreshBoard();
  cc::playSound(cc::Sound::NewGame);
  if (cc::gameFlowView().permanentAnalysis && !engineBusy()) startComputerMove(cc::ThinkPermanentAnalysis, 0);
}

// ---- load ------------------------------------------------------------------

void setFileQuestion(FileQuestion question) { fileQuestion() = std::move(question); }

bool hasExtension(const std::filesystem::path& path, std::string_view extension) {
  return lowerExtension(path) == extension;
}

void afterGameLoaded(CMainWindow& frame) {
  if (BoardCanvas* canvas = frame.boardCanvas()) canvas->relayout();
  refreshBoard();
  // The command that loaded may run from the menu bar being replaced.
  frame.CallAfter([&frame] { frame.setTitleAndMenu(); });
  refreshMoveWindows();
  showLoadedGameStatus(frame.toolWindows(), &frame);
}

bool loadGameFile(CMainWindow& frame, const std::filesystem::path& path) {
  if (engineBusy()) return false;
  // Both logs: the pondering lines of the last game no more than its own.
  if (CThinkWindow* thinking = frame.toolWindows().find<CThinkWindow>()) thinking->clearOutput();
  if (const GameFormat* format = gameFormatOf(path); format != nullptr && format->reader == GameFileReader::Database) {
    // A database is browsed, not played: it becomes the browser's file.
    if (!browseDatabaseFile(frame.databaseBrowser(), &frame, path)) showLoadFailure(frame, path, cc::OpenGameNotRead);
    return false;
  }
  const cc::SetAsideGame kept;
  cc::OpenGameResult result = cc::openGameFromFile(path, true);
  if (result == cc::OpenGameLoaded && !cc::positionArraysAgree()) result = cc::OpenGameInvalidBoard;
  const bool loaded = result == cc::OpenGameLoaded;
  // A file that fails halfway would leave half a game, or none.
  if (!loaded) kept.restore();
  afterGameLoaded(frame);
  clearReplay(frame);
  if (!loaded) showLoadFailure(frame, path, result);
  return loaded;
}

void onLoadGame(CMainWindow& frame) {
  if (inSetupMode(frame)) return;
  if (engineBusy()) {
    requestStop(cc::StopLoadGame);
    return;
  }
  if (const std::optional<ChosenFile> chosen = askForFile(frame, false)) loadGameFile(frame, chosen->path);
}

// ---- save ------------------------------------------------------------------

cc::GameFileForm writerFor(const std::filesystem::path& path) {
  // A name the save dialog offers no writer for is written as coordinate text.
  const GameFormat* format = gameFormatOf(path);
  return format != nullptr && format->writer ? *format->writer : cc::GameFileForm::Coordinates;
}

bool editsHeaderFirst(cc::GameFileForm writer) {
  return writer != cc::GameFileForm::OldBinary && writer != cc::GameFileForm::Coordinates;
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

namespace {

// Whether the user lets the file be written: an existing file is replaced
// only on Yes, and the header editor comes first for the forms that keep it.
bool confirmSave(CMainWindow& frame, const std::filesystem::path& path, bool existed, cc::GameFileForm writer) {
  if (existed) {
    const wxString question = wxString::Format(displayText(txtReplaceExistingFile), fileNameText(path.filename()));
    if (wxMessageBox(question, kMessageCaption, wxYES_NO | wxICON_QUESTION, &frame) != wxYES) return false;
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
  frame.CallAfter([&frame] { frame.setTitleAndMenu(); });
  if (confirmed && !written) showFileError(frame, saveFailureMessage(path, reason, existed));
  return written;
}

void rememberVisiblePly() {
  // A ponder search has the predicted move recorded on top of the game.
  visiblePly = shownGamePly();
}

void onSaveGame(CMainWindow& frame) {
  if (inSetupMode(frame)) return;
  clearReplay(frame);
  if (engineBusy()) {
    if (!stopPending()) rememberVisiblePly();
    requestStop(cc::StopSaveGame);
    return;
  }
  if (const std::optional<ChosenFile> chosen = askForFile(frame, true)) {
    saveGameFile(frame, withSaveExtension(chosen->path, chosen->filterIndex));
  }
}

// ---- take back and replay --------------------------------------------------

void takeBackOne(CMainWindow& frame) {
  if (inSetupMode(frame) || cc::gameView().ply <= 0) return;
  cc::forgetPonderMove();
  if (engineBusy()) {
    requestStop(cc::StopTakeBack);
    return;
  }
  if (cc::takeBackOneMove()) {
    // As the engine's own move: the piece slides back to its end, then the
    // move sound, before anything else runs.
    const cc::Move m = cc::gameView().record[cc::gameView().ply].move;
    cc::host().animateEngineMove(cc::moveFrom(m), cc::moveTo(m), cc::gameView().board[cc::moveFrom(m)]);
  }
  refreshAfterWalk();
}

void takeBackAllMoves(CMainWindow& frame) {
  if (inSetupMode(frame)) return;
  cc::forgetPonderMove();
  if (engineBusy()) {
    requestStop(cc::StopTakeBackAll);
    return;
  }
  cc::takeBackToGameStart();
  refreshAfterWalk();
}

void replayOne(CMainWindow& frame) {
  if (inSetupMode(frame) || cc::gameView().ply >= cc::gameView().length) return;
  cc::forgetPonderMove();
  if (engineBusy()) {
    requestStop(cc::StopReplay);
    return;
  }
  if (cc::replayOneMove()) {
    const cc::Move m = cc::gameView().record[cc::gameView().ply - 1].move;
    cc::host().animateEngineMove(cc::moveTo(m), cc::moveFrom(m), cc::gameView().board[cc::moveTo(m)]);
  }
  refreshAfterWalk();
}

void replayAllMoves(CMainWindow& frame) {
  if (inSetupMode(frame)) return;
  cc::forgetPonderMove();
  if (engineBusy()) {
    requestStop(cc::StopReplayAll);
    return;
  }
  cc::replayToGameEnd();
  refreshAfterWalk();
}

int leadingNumber(std::string_view text) {
  return std::clamp(leadingInteger(text, std::string_view::npos), -cc::kGamePlies, cc::kGamePlies);
}

void goToMove(CMainWindow& frame, int moveNumber) {
  if (inSetupMode(frame) || engineBusy()) return;
  cc::walkGameTo(std::clamp(moveNumber, 0, cc::kGamePlies) * 2);
  refreshBoard();
  refreshMoveWindows();
}

void onGotoMove(CMainWindow& frame) {
  if (inSetupMode(frame) || engineBusy()) return;
  if (cc::gameView().ply <= 0 && cc::gameView().ply >= cc::gameView().length) return;
  CInputDialog dialog(&frame);
  dialog.prompt = tr(txtEnterMoveNumber);
  dialog.value.assign(1, '0');
  if (dialog.ShowModal() != wxID_OK) return;
  goToMove(frame, leadingNumber(dialog.value));
}

// ---- automatic replay --------------------------------------------------------

std::int32_t clampReplayDelay(long long seconds) {
  if (seconds < 0) return 1;
  return static_cast<std::int32_t>(std::min<long long>(seconds, 30));
}

void toggleAutoReplay(CMainWindow& frame, bool askDelay) {
  if (frame.autoReplay().running) {
    frame.autoReplay().stop();
    return;
  }
  if (askDelay) {
    CInputDialog dialog(&frame);
    dialog.caption = tr(txtSecondsPerMove);
    dialog.prompt = dialog.caption;
    dialog.value = std::to_string(frame.settings().replayDelay);
    if (dialog.ShowModal() == wxID_OK) frame.settings().replayDelay = clampReplayDelay(leadingNumber(dialog.value));
  }
  frame.autoReplay().start();
}

std::int32_t fasterReplayDelay(std::int32_t delay) {
  if (delay > 5) return delay - 2;
  if (delay >= 2) return delay - 1;
  return delay;
}

std::int32_t slowerReplayDelay(std::int32_t delay) {
  if (delay < 5) return delay + 1;
  if (delay < 10) return delay + 2;
  return delay;
}

// ---- after a stopped search ----------------------------------------------------

void runStoppedCommand(std::uint32_t reason) {
  if (mainFrame() == nullptr) return;
  CMainWindow& frame = *mainFrame();
  switch (reason) {
    case cc::StopNextBest: nextBestMove(frame); break;
    case cc::StopLoadGame: onLoadGame(frame); break;
    case cc::StopLoadDatabaseGame: loadPendingDatabaseGame(); break;
    case cc::StopSaveGame:
      // The step after the search took the game back a move; the user's
      // moves are all still stored and come back before the save.
      cc::extendGameTo(visiblePly);
      cc::replayGameUpTo(visiblePly);
      visiblePly = -1;
      cc::showPositionOnGameBoard();
      refreshAfterWalk();
      onSaveGame(frame);
      break;
    default: break;
  }
}

}  // namespace zm
