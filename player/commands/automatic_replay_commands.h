// The automatic replay: started and stopped, its delay asked for and
// changed by the faster and slower keys.
#pragma once

#include <cstdint>

namespace zm {

class CMainWindow;

// Starts or stops the frame's automatic replay; with `askDelay` the delay is
// asked first. The frame's timer does the replaying.
void toggleAutoReplay(CMainWindow& frame, bool askDelay);
// A delay typed for the automatic replay in seconds: at most 30, 0 kept, and
// 1 for a negative one.
std::int32_t clampReplayDelay(long long seconds);
// The replay delay after the faster and slower keys.
std::int32_t fasterReplayDelay(std::int32_t delay);
std::int32_t slowerReplayDelay(std::int32_t delay);

}  // namespace zm
