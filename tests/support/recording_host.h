// A host for tests: keeps every log line and sound so that a test can check
// the engine's diagnostics, and installs itself for the lifetime of the object.
#pragma once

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
  void runStoppedCommand(std::uint32_t reason) override { stoppedCommands.push_back(reason); }
  std::uint32_t tickCount() override { return ticks; }

  std::vector<std::string> log;
  std::vector<Sound> sounds;
  // Each animated move as from << 16 | to, and each game-over message.
  std::vector<std::uint32_t> animations;
  std::vector<bool> gameOverBlackLost;
  std::vector<std::uint32_t> stoppedCommands;
  int closeCalls = 0;
  std::uint32_t ticks = 0;
};

}  // namespace cc::test
