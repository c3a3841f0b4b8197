#include "player/main_window.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/engine_resources.h"
#include "cc_engine/game/game_clock_commands.h"
#include "cc_engine/game/game_files.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/game/search_view.h"
#include "platform/message_pump/message_pump.h"
#include "platform/question/question_box.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/controls/menu_bar_swap.h"
#include "player/database/database_session.h"
#include "player/frame/content_layout.h"
#include "player/frame/endgame_folders.h"
#include "player/frame/engine_settings.h"
#include "player/frame/program_folders.h"
#include "player/frame/tool_windows.h"
#include "player/screen/board_sizes_on_screen.h"
#include "player/screen/screen_area.h"
#include "player/screen/window_spots.h"
#include "player/services/computer_move.h"
#include "player/services/window_refresh.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/windows/clock_commands.h"
#include "player/windows/game_status_window.h"
#include "player/windows/thinking_text.h"
#include "resources/resource_icon.h"

namespace zm {

namespace {

CMainWindow* theMainFrame = nullptr;

constexpr int kFirstCommand = toWxId(kLowestCommand);
constexpr int kLastCommand = toWxId(kHighestCommand);

constexpr int kTimerPeriodMs = 1000;

// The board as the stored settings show it.
BoardStyle boardStyleOf(const FrameSettings& s, bool gameToolbarShown, bool designToolbarShown) {
  BoardStyle style;
  style.boardSize = s.boardSize;
  style.boardType = static_cast<int>(s.boardType);
  style.pieceSet = static_cast<int>(s.pieceSet);
  style.boardCoordinate = static_cast<int>(s.boardCoordinate);
  style.animationSpeed = static_cast<int>(s.animationSpeed);
  style.alphaFactor = static_cast<int>(s.alphaFactor);
  style.rotation = s.rotation != 0;
  style.symmetry = s.symmetry != 0;
  style.gameToolbarShown = gameToolbarShown;
  style.designToolbarShown = designToolbarShown;
  style.namesInPinyin = namesInPinyin != 0;
  return style;
}

}  // namespace

CMainWindow* mainFrame() { return theMainFrame; }

bool applyLanguageCommand(int command) {
  const auto language = languageOfCommand(command);
  if (!language || *language == languageIndex()) return false;
  cc::setLanguage(*language);
  return true;
}

wxBEGIN_EVENT_TABLE(CMainWindow, wxFrame)
  EVT_MENU_RANGE(kFirstCommand, kLastCommand, CMainWindow::onCommand)
  EVT_UPDATE_UI_RANGE(kFirstCommand, kLastCommand, CMainWindow::onUpdateCommand)
  EVT_CLOSE(CMainWindow::onClose)
  EVT_TIMER(wxID_ANY, CMainWindow::onTimer)
wxEND_EVENT_TABLE()

CMainWindow::CMainWindow(const FrameCommands& commands)
    : wxFrame(nullptr, wxID_ANY, kMainWindowTitle, wxDefaultPosition, wxDefaultSize,
              kMainWindowStyle),
      commands_(commands),
      timer_(this) {
  theMainFrame = this;
  const std::filesystem::path dataFolder = programDataFolder();
  std::error_code ec;
  handEngineFolders(installDirectory(), std::filesystem::current_path(ec));
  startEndgameLibrary(programFolder(),
                      dataFolder.empty() ? std::filesystem::path() : dataFolder / kEndgameFolderList);
  CProfileStore store;
  store.open(kPlayerProgramKey);
  settings_ = readFrameSettings(store, cc::host().physicalMemory());
  handEngineOptions(settings_);
  buildEngineTables(settings_);
  applyStoredTimeControl(settings_);
  cc::loadOpeningBooks();
  // The board never shows an empty position, even before the first game.
  cc::startNewGame();

  auto* column = new wxBoxSizer(wxVERTICAL);
  if (!toolbars_.create(this, *column, languageIndex())) cc::appendLogLine("The toolbars cannot be loaded");
  // A stored size the screen cannot hold opens as the largest it can, as the
  // menu would offer: the frame is never taller or wider than the screen.
  settings_.boardSize =
      boardSizeToOpen(*this, boardStyleOf(settings_, gameToolbarShown_, designToolbarShown_), settings_.boardSize);
  boardCanvas_ = new BoardCanvas(this, boardStyleOf(settings_, gameToolbarShown_, designToolbarShown_));
  commands_.installBoardInput(*this);
  column->Add(boardCanvas_);
  SetSizer(column);
  if (const wxIcon icon = resourceIcon(kProgramIcon); icon.IsOk()) SetIcon(icon);
  setRefreshHandler(RefreshTarget::Clocks, [this] { refreshClocks(); });
  setArrowsForgetter([this] { boardCanvas_->forgetArrows(); });
  toolWindows_.setFrameView({
      .boardKey = [this](int keyCode) { return commands_.boardKey(*this, keyCode); },
      .setupMode = [this] { return boardCanvas_->style().setupMode; },
      .boardType = [this] { return settings_.boardType; },
      .keptClear = [this] { return keptClearOnScreen(); },
      .otherWindows =
          [this] {
            std::vector<wxRect> others;
            const CDatabaseDialog* browser = databaseBrowser_.open();
            if (browser != nullptr && browser->IsShown()) others.push_back(outerRectOf(*browser));
            return others;
          },
  });
  setDatabaseFrameView({
      .showNewGame =
          [this] {
            // The players' line over the board comes from the new header.
            boardCanvas_->relayout();
            boardCanvas_->showGame();
          },
      .showGameStatus = [this] { showLoadedGameStatus(toolWindows_, this); },
      .namesInPinyin = [this] { return boardCanvas_->style().namesInPinyin; },
      .withGameOnBoard = [this](const std::function<void()>& read) { setupSession_.withGameOnBoard(read); },
      // A game opened while a position is composed ends the setup: the game
      // set aside comes back first, and is replaced as any game is.
      .beforeGameReplaced =
          [this] {
            if (setupMode()) commands_.cancelSetup(*this);
          },
  });
  relayout();
  // The board decides the frame's size: only its position is restored, on
  // the work area of this screen whatever screen or monitor it was stored
  // on. Until the window manager has framed it and its menu bar is in, its
  // frame is counted with their allowances; once framed, and once fitted to
  // its board, it is moved whole onto the work area.
  const auto onThisScreen = [this](wxPoint stored) {
    const wxSize outer(GetClientSize().x + kUnframedFrameExtra.width, GetClientSize().y + kUnframedFrameExtra.height);
    return keptOnScreen(wxRect(stored, outer), outer, workAreaOf(*this)).GetTopLeft();
  };
  const auto keptWhole = [this] { keepWholeOnWorkAreaWhileSettling(*this); };
  if (!loadWindowPosition(store, kMainWindowPlacementName, this, onThisScreen, keptWhole))
    showWindowAt(this, wxPoint(0, 0), std::nullopt, keptWhole);
  fitAgainWhenPainted(this, boardCanvas_);
  boardCanvas_->Bind(wxEVT_PAINT, [this, first = true](wxPaintEvent& event) mutable {
    event.Skip();
    if (std::exchange(first, false)) CallAfter([this] { moveWholeOntoWorkArea(*this); });
  });
  setTitleAndMenu();
  SetClientSize(GetSizer()->GetMinSize());  // a stored size never crops the board
  store.close();
}

CMainWindow::~CMainWindow() {
  timer_.Stop();
  setRefreshHandler(RefreshTarget::Clocks, {});
  if (theMainFrame == this) {
    setDatabaseFrameView({});
    setArrowsForgetter({});
    theMainFrame = nullptr;
  }
}

void CMainWindow::startUp(const FirstGameRequest& request) {
  {
    CProfileStore store;
    store.open(kPlayerProgramKey);
    const std::array<int, kToolWindowCount> open = readToolWindowFlags(store);
    for (const ToolWindowRow& row : kToolWindowRows) {
      if (open[static_cast<std::size_t>(row.window)] != 0) commands_.openToolWindow(*this, row.window);
    }
    store.close();
  }
  const FirstGamePlan plan = planFirstGame(request);
  cc::OpenGameResult fileResult = cc::OpenGameLoaded;
  int fileGames = 1;
  if (loadFirstGame(plan, &fileResult, &fileGames)) {
    boardCanvas_->relayout();  // the players' line of the game's header
    boardCanvas_->showGame();
    // The games after the first of a file the user named are not lost without a word.
    if (fileGames > 1 && commands_.showSeveralGames) commands_.showSeveralGames(*this, plan.file, fileGames);
  } else {
    boardCanvas_->showGame();
    // A file the user named says why it did not open, as the load command does.
    if (plan.source == FirstGameSource::File) commands_.showLoadFailure(*this, plan.file, fileResult);
    offerNewGame();
  }
  refreshMoveWindows();
  refreshTarget(RefreshTarget::GameStatus);
  refreshThinkWindowAndOpening();
  timer_.Start(kTimerPeriodMs);
}

void CMainWindow::offerNewGame() {
  // The New game command asks and starts the game itself.
  if (commands_.run(*this, kCommandNewGame)) return;
  // Until then the question is asked here.
  if (!askYesNo(this, "New Game ?", "Zorvan")) return;
  if (cc::searchView().state != cc::StateIdle) {
    cc::stopSearch(cc::StopNewGame);
    return;
  }
  cc::startNewGame();
  refreshBoard();
  refreshMoveWindows();
  refreshTarget(RefreshTarget::GameStatus);
}

void CMainWindow::replayOneMove() {
  // The game's moves are not walked from a composed position.
  if (setupMode()) return;
  if (commands_.run(*this, kCommandReplay1Move)) return;
  // Until the replay command exists, the same step without its animation.
  if (cc::searchView().state != cc::StateIdle || !cc::replayOneMove()) return;
  refreshBoard();
  refreshMoveWindows();
}

void CMainWindow::timerTick() {
  cc::refreshClockElapsed(cc::host().tickCount());
  refreshClocks();
  refreshTarget(RefreshTarget::Thinking);
  const bool pieceHeld = boardCanvas_->scene().held.has_value();
  switch (advanceAutoReplay(autoReplay_, settings_.replayDelay, cc::searchView().state == cc::StateIdle, pieceHeld,
                            cc::gameView().ply < cc::gameView().length)) {
    case ReplayTick::ReplayMove:
      replayOneMove();
      break;
    case ReplayTick::Ended:
      updateToolbars();
      break;
    case ReplayTick::Wait:
      break;
  }
  if (boardCanvas_->arrowsPending()) {
    boardCanvas_->animateComputedMoves(settings_.spyComputing != 0, cc::searchView().state, cc::searchView().ponderMove,
                                       cc::searchView().bestMove, cc::searchView().bestReply);
  }
}

void CMainWindow::onTimer(wxTimerEvent&) { timerTick(); }

void CMainWindow::refreshClocks() {
  refreshClockWindows(toolWindows_, settings_.rotation != 0);
}

void CMainWindow::toggleGameToolbar() {
  gameToolbarShown_ = !gameToolbarShown_;
  relayout();
}

void CMainWindow::toggleDesignToolbar() {
  designToolbarShown_ = !designToolbarShown_;
  relayout();
}

void CMainWindow::relayout() { applyBoardStyle(boardStyleOf(settings_, gameToolbarShown_, designToolbarShown_)); }

void CMainWindow::applyBoardStyle(const BoardStyle& style) {
  // The pair of toolbars of the board's size, before the frame takes its size.
  toolbars_.show(style.boardSize, gameToolbarShown_, designToolbarShown_);
  boardCanvas_->setStyle(style);
  Layout();
  // Fitted as a client size: when the window manager's borders become known,
  // wx keeps this client size rather than the outer size, which it would
  // keep by squeezing the content below its minimum.
  fitFixedClientArea(this, GetSizer()->GetMinSize());
  updateToolbars();
  Refresh();
}

void CMainWindow::updateToolbars() { toolbars_.updateStates(); }

wxRect CMainWindow::keptClearOnScreen() const {
  const wxRect outer = outerRectOf(*this);
  if (boardCanvas_->style().setupMode) return outer;
  // Read from the outer rectangle, as the tool windows' spots are: the
  // client area lies at its bottom, between borders as wide as the sides'.
  const wxSize client = GetClientSize();
  const int border = std::max(0, (outer.width - client.x) / 2);
  const wxPoint clientOrigin(outer.x + border, outer.GetBottom() + 1 - border - client.y);
  const PixelRect box = squaresBoxOf(boardCanvas_->geometry());
  const wxPoint corner = clientOrigin + boardCanvas_->GetPosition() + wxPoint(box.x, box.y);
  return wxRect(corner, wxSize(box.width, box.height));
}

void CMainWindow::setTitleAndMenu() {
  // A menu of the bar open meanwhile keeps its bar until it closes.
  swapMenuBar(*this, [this] { return buildMenuBar(languageIndex()); });
  toolWindows_.relabel();
  if (CDatabaseDialog* browser = databaseBrowser_.open()) browser->setLabels();
  SetTitle(kMainWindowTitle);
  toolbars_.setLanguage(languageIndex());
}

void CMainWindow::setTitleAndMenuAfterCommand() {
  afterCurrentEvent(*this, [this] { setTitleAndMenu(); });
}

void CMainWindow::onCommand(wxCommandEvent& event) {
  if (!commands_.run(*this, toCommand(event.GetId()))) event.Skip();
}

void CMainWindow::onUpdateCommand(wxUpdateUIEvent& event) {
  const int command = toCommand(event.GetId());
  event.Enable(commands_.enabled(*this, command));
  if (event.IsCheckable()) event.Check(commands_.checked(*this, command));
}

void CMainWindow::setGameTimeControl(std::uint32_t minutes, std::uint32_t seconds,
                                     std::uint32_t increment) {
  applyGameTimeControl(minutes, seconds, increment);
  refreshClocks();
}

void CMainWindow::saveAllSettings() {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  StoredWindowState windows;
  windows.language = languageIndex();
  for (const ToolWindow tool : kPlacementSaveOrder) {
    wxTopLevelWindow* window = toolWindows_.open(tool);
    windows.toolWindowOpen[static_cast<std::size_t>(tool)] = window != nullptr ? 1 : 0;
    // One hidden for want of room clear of the board keeps the place stored before.
    if (window != nullptr && !toolWindows_.isPutAsideForTheBoard(tool))
      saveWindowPlacement(store, toolWindowRow(tool).placement, window);
  }
  databaseBrowser_.close();
  // Stored whole on the work area: the toolkit may report the frame's
  // position a title bar low while its size counts the title bar.
  saveWindowPlacement(store, kMainWindowPlacementName, this,
                      [this](const wxRect& r) { return keptOnScreen(r, r.GetSize(), workAreaOf(*this)); });
  takeEngineOptions(settings_);
  writeFrameSettings(store, settings_, windows);
  store.close();
}

void CMainWindow::onClose(wxCloseEvent& event) {
  // The game set aside for a setup is the one to keep, not the half-made position.
  if (setupMode()) commands_.cancelSetup(*this);
  saveAllSettings();
  if (cc::searchView().state != cc::StateIdle && event.CanVeto()) {
    // The search runs below this handler: it stops first, and the engine
    // saves the game and asks the program to close once it has unwound.
    cc::stopSearch(cc::StopExit);
    event.Veto();
    return;
  }
  timer_.Stop();
  if (cc::searchView().state == cc::StateIdle) cc::autosaveCurrentGame();
  event.Skip();  // the default handler destroys the frame
}

}  // namespace zm
