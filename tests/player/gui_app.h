// A wx application for tests that need windows, started once per test program
// on the display that xvfb-run provides.
#pragma once

namespace zm::test {

// True once the toolkit runs. When no display can be opened the test program
// ends at once, failed, saying why: a window test without a display has
// tested nothing and must neither pass as skipped nor crash in its tear-down.
bool ensureGuiApp();

// Runs the handlers queued with CallAfter and the idle updates.
void flushGuiEvents();

// The libraries whose caches for the life of a process LeakSanitizer is told
// to leave alone, one "leak:" line each: in the test programs, and in a
// desktop program a test starts in a process of its own.
const char* toolkitLeakSuppressions();

}  // namespace zm::test
