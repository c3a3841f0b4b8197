#include "tests/support/recording_host.h"

namespace cc::test {

RecordingHost::RecordingHost() { installHost(this); }
RecordingHost::~RecordingHost() { installHost(nullptr); }

void RecordingHost::appendLogLine(std::string_view text) { log.emplace_back(text); }
void RecordingHost::playSound(Sound sound) { sounds.push_back(sound); }

}  // namespace cc::test
