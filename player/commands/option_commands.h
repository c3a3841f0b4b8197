// The option commands of the main frame: pondering, saving after each move,
// the move input mode, sounds, the game analysis and the engine options
// sheet. Each is a plain function that the command rows and the tests call.
#pragma once

#include <cstdint>

namespace zm {

class CMainWindow;

// Pondering on or off. On clears permanent analysis (the two exclude each
// other); off while the engine ponders stops that search at its next poll.
void setPondering(bool on);
// Pondering after a game analysis, which ran with it off: it comes back as
// it was, unless permanent analysis was switched on during the analysis.
// `remembered` is the switch as it stood before the analysis.
void givePonderingBack(bool remembered);

// 1 drag and drop, 0 click and click; a piece picked up under the old mode
// is dropped.
void setMoveSelection(CMainWindow& frame, bool dragAndDrop);

// Runs the engine options sheet; after OK every option is stored.
void runEngineConfiguration(CMainWindow& frame);
bool engineConfigurationEnabled(const CMainWindow& frame);

}  // namespace zm
