/*
 * Default services for an engine without its own host, and the pointer through which the engine
 * reaches the installed one. Window-related calls do nothing here, while clock, memory size and
 * random numbers give real values.
 */
#include "cc_engine/engine_host.h"

#include <chrono>

#include <unistd.h>

namespace cc {

void EngineHost::appendLogLine(std::string_view) {}
void EngineHost::pumpMessages() {}
void EngineHost::playSound(Sound) {}
void EngineHost::refresh(Refresh) {}
void EngineHost::setCursor(Cursor) {}
void EngineHost::updateToolbars() {}
void EngineHost::clearThinkingLog(ThinkingLog) {}
void EngineHost::announceGameOver(bool) {}
void EngineHost::closeProgram() {}
// The virtual call lets a derived host's playSound make the sound.
void EngineHost::animateEngineMove(int, int, int) { playSound(Sound::MovePlayed); }
void EngineHost::runStoppedCommand(StopReason) {}
void EngineHost::waitingForDatabase(bool) {}

std::uint32_t EngineHost::tickCount() {
  using namespace std::chrono;
  // The cast keeps the low 32 bits, so the count wraps after about 49.7 days.
  return static_cast<std::uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::uint64_t EngineHost::physicalMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 when it cannot tell; 0 then means unknown.
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

int EngineHost::random15() {
  // The classic linear congruential generator: reproducible across platforms.
  static std::uint32_t state = 1;
  // From state 1 the first result is 16838.
  state = state * 1103515245u + 12345u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

namespace {
EngineHost defaultHost;
EngineHost* current = &defaultHost;
}  // namespace

EngineHost& host() { return *current; }

void installHost(EngineHost* h) { current = h ? h : &defaultHost; }

}  // namespace cc
