// A wx application for tests that need windows, started once per test program
// on the display that xvfb-run provides.
#pragma once

namespace zm::test {

// True when the toolkit runs; false when no display can be opened.
bool ensureGuiApp();

// Runs the handlers queued with CallAfter and the idle updates.
void flushGuiEvents();

}  // namespace zm::test
