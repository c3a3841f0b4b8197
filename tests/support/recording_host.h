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
  std::uint32_t tickCount() override { return ticks; }

  std::vector<std::string> log;
  std::vector<Sound> sounds;
  std::uint32_t ticks = 0;
};

}  // namespace cc::test
