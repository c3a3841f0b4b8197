// A host for tests: keeps every log line and sound so that a test can check
// the engine's diagnostics, and installs itself for the lifetime of the object.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cc_engine/engine_host.h"

namespace cc::test {

class RecordingHost : public EngineHost {
 public:
  RecordingHost();
  ~RecordingHost() override;
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  void appendLogLine(std::string_view text) override;
  void playSound(Sound sound) override;
  void animateEngineMove(int to, int from, int piece) override;
  void announceGameOver(bool blackLost) override;
  void closeProgram() override { ++closeCalls; }
  void runStoppedCommand(cc::StopReason reason) override { stoppedCommands.push_back(reason); }
  void waitingForDatabase(bool waiting) override {
    if (databaseWaits.empty() || databaseWaits.back() != waiting) databaseWaits.push_back(waiting);
  }
  std::uint32_t tickCount() override { return ticks; }

  std::vector<std::string> log;
  std::vector<Sound> sounds;
  // Each animated move as from << 16 | to, and each game-over message.
  std::vector<std::uint32_t> animations;
  std::vector<bool> gameOverBlackLost;
  std::vector<std::uint32_t> stoppedCommands;
  // Each time the engine began (true) and stopped (false) waiting for a
  // database another program held; a wait said again is kept once.
  std::vector<bool> databaseWaits;
  int closeCalls = 0;
  std::uint32_t ticks = 0;
};

// Runs `duringSearch` once, from the search's first pump: a command the user
// gives in the middle of a search.
class PumpingHost : public RecordingHost {
 public:
  std::function<void()> duringSearch;
  int pumped = 0;
  void pumpMessages() override {
    if (pumped++ == 0 && duringSearch) duringSearch();
  }
};

}  // namespace cc::test
