#include "player/program/program_host.h"

#include <chrono>
#include <random>

#include <wx/app.h>
#include <wx/busyinfo.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "cc_engine/game/engine_resources.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/position/ply_record.h"
#include "platform/message_pump/message_pump.h"
#include "player/commands/stopped_search_commands.h"
#include "player/frame/sound_playback.h"
#include "player/input/board_animation.h"
#include "player/main_window.h"
#include "player/services/game_over.h"
#include "player/services/log_lines.h"
#include "player/services/window_refresh.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"
#include "player/windows/thinking_text.h"

namespace zm {

int soundResourceOf(cc::Sound sound) {
  switch (sound) {
    case cc::Sound::IllegalMove: return kSoundIllegalMove;
    case cc::Sound::MovePlayed: return kSoundMove;
    case cc::Sound::GameOver: return kSoundGameOver;
    case cc::Sound::NewGame: return kSoundNewGame;
    case cc::Sound::Check: return kSoundCheck;
  }
  return 0;
}

ProgramHost::ProgramHost() = default;
ProgramHost::~ProgramHost() = default;

void ProgramHost::appendLogLine(std::string_view text) { zm::appendLogLine(text); }

void ProgramHost::pumpMessages() { zm::pumpMessages(); }

void ProgramHost::playSound(cc::Sound sound) { playSoundResource(soundResourceOf(sound)); }

void ProgramHost::refresh(cc::Refresh what) {
  switch (what) {
    case cc::Refresh::Board: refreshBoard(); break;
    case cc::Refresh::MoveList: refreshMoveWindows(); break;
    case cc::Refresh::Comments: refreshTarget(RefreshTarget::Comments); break;
    case cc::Refresh::Clocks: refreshTarget(RefreshTarget::Clocks); break;
    case cc::Refresh::Thinking: refreshThinkWindowAndOpening(); break;
    case cc::Refresh::ComputedMoves: refreshTarget(RefreshTarget::ComputedMoves); break;
    case cc::Refresh::Everything:
      refreshBoard();
      refreshMoveWindows();
      refreshTarget(RefreshTarget::Clocks);
      refreshTarget(RefreshTarget::GameStatus);
      refreshThinkWindowAndOpening();
      break;
  }
}

void ProgramHost::setCursor(cc::Cursor cursor) {
  // The busy cursor nests in wx; one level is all the engine ever asks for.
  const bool wantBusy = cursor == cc::Cursor::Wait;
  if (wantBusy == busy_ || wxTheApp == nullptr) return;
  busy_ = wantBusy;
  if (busy_) {
    wxBeginBusyCursor();
  } else {
    wxEndBusyCursor();
  }
}

void ProgramHost::updateToolbars() {
  // Update events do not run inside the pump, so the toolbars are told here.
  CMainWindow* frame = mainFrame();
  if (frame == nullptr) return;
  for (wxWindow* child : frame->GetChildren()) {
    if (auto* bar = dynamic_cast<wxToolBar*>(child)) bar->UpdateWindowUI();
  }
}

void ProgramHost::clearThinkingLog(cc::ThinkingLog which) { zm::clearThinkingLog(which); }

void ProgramHost::announceGameOver(bool blackLost) { zm::announceGameOver(mainFrame(), blackLost); }

void ProgramHost::closeProgram() {
  // The search that asked has not returned yet: close once it has.
  CMainWindow* frame = mainFrame();
  if (frame == nullptr) return;
  frame->CallAfter([] {
    if (CMainWindow* stillThere = mainFrame()) stillThere->Close(true);
  });
}

void ProgramHost::animateEngineMove(int to, int from, int piece) {
  // The record of the move just played tells what it took.
  int taken = 0;
  if (cc::gameView().ply > 0 && cc::gameView().ply <= cc::kGamePlies) {
    const cc::PlyRecord& last = cc::gameView().record[cc::gameView().ply - 1];
    if (last.move == (static_cast<cc::Move>(from) << 16 | static_cast<cc::Move>(to))) taken = last.captured;
  }
  // The sound follows the slide's end, and the engine goes on only after both.
  slidePieceOnBoardToEnd(piece, static_cast<cc::Square>(from), static_cast<cc::Square>(to), taken);
  cc::EngineHost::animateEngineMove(to, from, piece);
}

void ProgramHost::runStoppedCommand(cc::StopReason reason) { zm::runStoppedCommand(reason); }

void ProgramHost::waitingForDatabase(bool waiting) {
  if (!waiting) {
    databaseWait_.reset();
    return;
  }
  if (wxTheApp == nullptr) return;
  if (!databaseWait_) {
    zm::appendLogLine("Waiting for the database, which another program is changing");
    databaseWait_ = std::make_unique<wxBusyInfo>(
        wxBusyInfoFlags().Parent(wxTheApp->GetTopWindow()).Text(displayText(txtWaitingForDatabase)));
  }
  // The wait holds the one thread: the windows, the one above among them,
  // are painted meanwhile; the user's input waits for the change to end.
  paintWindows();
}

void startEngineServices() {
  static ProgramHost programHost;
  cc::installHost(&programHost);
  // The engine's searches play and record their moves in the game.
  cc::enableGameFlow();
  std::random_device device;
  const auto now = std::chrono::system_clock::now().time_since_epoch().count();
  cc::seedEngineChance(device() ^ static_cast<std::uint32_t>(now));
}

}  // namespace zm
