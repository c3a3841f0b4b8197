// Tests that need a window manager start their own X server with openbox
// and rerun this test program, limited to one test, as a child on that
// display: no other test process shares the manager, and the display of the
// run is left as it was.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The toolkit's display, as its own headers declare it.
struct _GdkDisplay;

namespace zm {
class CMainWindow;
}

namespace zm::test {

// True in the child that runInChildUnderWindowManager started.
bool isWindowManagerChild();

// The display a child runs on: the screen's size and what the child's
// environment holds beyond this program's ("NAME=value").
struct ManagedDisplay {
  int width = 1600;
  int height = 1200;
  std::vector<std::string> environment;
};

// Starts Xvfb and openbox, runs the test named `test` ("Suite.Name") in a
// child of this program on that display, and fails unless it passes within
// `seconds`. Skips when Xvfb or openbox is missing.
void runInChildUnderWindowManager(const std::string& test, int seconds = 120, const ManagedDisplay& display = {});
// The same for several children at once, one on each display of `displays`
// (its environment tells the child what to do), at most `atOnce` running at
// a time; each child's output goes to a file in `outputFolder`, shown when it
// fails.
void runInChildrenUnderWindowManager(const std::string& test, const std::vector<ManagedDisplay>& displays, int seconds,
                                     std::size_t atOnce, const std::filesystem::path& outputFolder);

// Flushes the toolkit's events until `condition` holds; false after
// `seconds`, generous because a loaded machine (CI runs every test at once)
// slows the window manager down.
bool waitFor(const std::function<bool()>& condition, int seconds = 30);

// Requests about X windows that may go at any moment (another program's, one
// the program closes, any the window manager lists): while the object lives,
// an error the server answers them with (BadWindow for a window already
// destroyed) is taken here. Left to the toolkit, which expects none on its
// connection, it ends the whole test process.
class XErrorTrap {
 public:
  XErrorTrap();
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // Whether a request made since the trap was set failed (the window it
  // asked about is gone, say), once the server has answered them all.
  bool failed();

 private:
  _GdkDisplay* display_ = nullptr;
  bool failed_ = false;
};

// A property of the X window `window` on the program's display that holds
// 32-bit items (CARDINAL, ATOM or WINDOW), at most `count` of them; empty
// when the window has none, or is gone.
std::vector<unsigned long> windowProperty(unsigned long window, const char* name, long count = 64);

// Opens the program in English as a player starts it, answering the "New
// Game ?" of a first start with No; any other dialog is a failure.
CMainWindow* startProgramRefusingNewGame();
// The same, once its main window is shown, framed by the window manager and
// viewable on the server; null, with the test failed, when it does not get
// there.
CMainWindow* startProgramOnScreen();
// Closes the program's main window and waits until it has gone; the
// engine's game flow and host stay, for a restart.
void closeProgram(CMainWindow* frame);
// Closes the program a session opened and takes back the engine's game flow
// and host that its start installed.
void closeProgramOfSession(CMainWindow* frame);

}  // namespace zm::test
