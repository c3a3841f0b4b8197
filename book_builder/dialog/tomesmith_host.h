// What Tomesmith gives its build of the engine: diagnostics on the standard
// output (the dialog shows only the build's own log), a search clock that
// always reads 0 so that the score check never stops by time, and the
// dialog's events dispatched while a build runs (through the playing
// program's throttled pump).
#pragma once

#include <cstdint>
#include <string_view>

#include "cc_engine/engine_host.h"

namespace bb {

class TomesmithHost : public cc::EngineHost {
 public:
  void appendLogLine(std::string_view text) override;
  void pumpMessages() override;
  std::uint32_t tickCount() override { return 0; }
};

}  // namespace bb
