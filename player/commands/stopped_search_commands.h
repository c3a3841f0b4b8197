// The commands that asked the search to stop, run once it has unwound.
#pragma once

#include "cc_engine/search/search_values.h"

namespace zm {

// The search asked to stop for a command has unwound: the command runs now.
void runStoppedCommand(cc::StopReason reason);

}  // namespace zm
