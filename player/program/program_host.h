// The engine's host in the desktop program: its log lines, message pumping,
// sounds, refreshes, cursor and end-of-game calls reach the windows here.
#pragma once

#include <cstdint>
#include <memory>

#include "cc_engine/engine_host.h"

class wxBusyInfo;

namespace zm {

class ProgramHost : public cc::EngineHost {
 public:
  void appendLogLine(std::string_view text) override;
  void pumpMessages() override;
  void playSound(cc::Sound sound) override;
  void refresh(cc::Refresh what) override;
  void setCursor(cc::Cursor cursor) override;
  void updateToolbars() override;
  void clearThinkingLog(cc::ThinkingLog which) override;
  void announceGameOver(bool blackLost) override;
  void closeProgram() override;
  void animateEngineMove(int to, int from, int piece) override;
  void runStoppedCommand(cc::StopReason reason) override;
  // A small window says so, in the user's language, while the engine waits.
  void waitingForDatabase(bool waiting) override;

  ProgramHost();
  ~ProgramHost() override;
  ProgramHost(const ProgramHost&) = delete;
  ProgramHost& operator=(const ProgramHost&) = delete;

 private:
  bool busy_ = false;
  std::unique_ptr<wxBusyInfo> databaseWait_;
};

// The sound resource of each of the engine's sounds.
int soundResourceOf(cc::Sound sound);

// Start-up: installs the program's host for the rest of the run and seeds the
// engine's chance from the time and the system's random source, so that two
// runs do not play the same game.
void startEngineServices();

}  // namespace zm
