/*
 * Records calls for a test to check; animated moves and game-over messages are noted first and
 * then passed on to the base host.
 */
#include "tests/support/recording_host.h"

namespace cc::test {

RecordingHost::RecordingHost() { installHost(this); }
// Installs null rather than the host found at construction, so an outer recorder is not put back.
RecordingHost::~RecordingHost() { installHost(nullptr); }

void RecordingHost::appendLogLine(std::string_view text) { log.emplace_back(text); }
void RecordingHost::playSound(Sound sound) { sounds.push_back(sound); }

void RecordingHost::animateEngineMove(int to, int from, int piece) {
  animations.push_back(static_cast<std::uint32_t>(from) << 16 | static_cast<std::uint32_t>(to));
  EngineHost::animateEngineMove(to, from, piece);
}

void RecordingHost::announceGameOver(bool blackLost) {
  gameOverBlackLost.push_back(blackLost);
  EngineHost::announceGameOver(blackLost);
}

}  // namespace cc::test
