// A host that stands in front of the program's own for as long as it lives:
// it passes every call on to the program's host, and a test overrides the
// calls it watches or slows (calling the program's own from there).
#pragma once

#include <cstdint>
#include <string_view>

#include "cc_engine/engine_host.h"

namespace cc::test {

class ForwardingHost : public EngineHost {
 public:
  explicit ForwardingHost(EngineHost& program) : program_(program) { installHost(this); }
  ~ForwardingHost() override { installHost(&program_); }
  ForwardingHost(const ForwardingHost&) = delete;
  ForwardingHost& operator=(const ForwardingHost&) = delete;

  void appendLogLine(std::string_view text) override { program_.appendLogLine(text); }
  void pumpMessages() override { program_.pumpMessages(); }
  void playSound(Sound sound) override { program_.playSound(sound); }
  void refresh(Refresh what) override { program_.refresh(what); }
  void setCursor(Cursor cursor) override { program_.setCursor(cursor); }
  void updateToolbars() override { program_.updateToolbars(); }
  void clearThinkingLog(ThinkingLog which) override { program_.clearThinkingLog(which); }
  void announceGameOver(bool blackLost) override { program_.announceGameOver(blackLost); }
  void closeProgram() override { program_.closeProgram(); }
  void animateEngineMove(int to, int from, int piece) override {
    program_.animateEngineMove(to, from, piece);
  }
  void runStoppedCommand(StopReason reason) override { program_.runStoppedCommand(reason); }
  void waitingForDatabase(bool waiting) override { program_.waitingForDatabase(waiting); }
  std::uint32_t tickCount() override { return program_.tickCount(); }
  std::uint64_t physicalMemory() override { return program_.physicalMemory(); }
  int random15() override { return program_.random15(); }

 protected:
  EngineHost& program() { return program_; }

 private:
  EngineHost& program_;
};

}  // namespace cc::test
