// The tests' own look at the X server meets windows that go while it looks:
// another program's, a dialog the program under test closes, any the window
// manager still lists for a moment after they are destroyed. Each helper
// that asks the server about such a window finds it gone, and the test goes
// on: an error the server answers with, left to the toolkit, would end the
// whole test process (and a real-input session with it, on a loaded
// machine, where the manager is slow to drop a destroyed window).
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "platform/settings/window_placement.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"

// Last: Xlib's macros (None, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zm {
namespace {

using test::waitFor;

TEST(VanishingWindows, TheTestsLookAtTheServerFindsAGoneWindowGone) {
  if (test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the session";
  test::runInChildUnderWindowManager("VanishingWindowsSession.OnTheManagersDisplay", 120);
}

// Another program's top-level window: a connection of its own makes it.
class OtherProgramsWindow {
 public:
  explicit OtherProgramsWindow(const std::string& title) : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) return;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 200, 200, 240, 120, 0, 0, 0);
    XStoreName(display_, window_, title.c_str());
    XMapWindow(display_, window_);
    XSync(display_, False);
  }
  ~OtherProgramsWindow() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  OtherProgramsWindow(const OtherProgramsWindow&) = delete;
  OtherProgramsWindow& operator=(const OtherProgramsWindow&) = delete;

  bool made() const { return display_ != nullptr; }
  unsigned long id() const { return window_; }
  // Gone from the server once this returns.
  void destroy() {
    XDestroyWindow(display_, window_);
    XSync(display_, False);
  }

 private:
  Display* display_ = nullptr;
  Window window_ = 0;
};

// The window manager held still: what it lists stays listed, destroyed or
// not, until it goes on.
class ManagerHeld {
 public:
  explicit ManagerHeld(pid_t manager) : manager_(manager) { stopped_ = manager_ > 0 && ::kill(manager_, SIGSTOP) == 0; }
  ~ManagerHeld() {
    if (stopped_) ::kill(manager_, SIGCONT);
  }
  ManagerHeld(const ManagerHeld&) = delete;
  ManagerHeld& operator=(const ManagerHeld&) = delete;
  bool held() const { return stopped_; }

 private:
  pid_t manager_;
  bool stopped_ = false;
};

bool listedByTheManager(unsigned long window) {
  auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
  for (const unsigned long client : test::windowProperty(DefaultRootWindow(display), "_NET_CLIENT_LIST", 1024)) {
    if (client == window) return true;
  }
  return false;
}

TEST(VanishingWindowsSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of VanishingWindows";
  ASSERT_TRUE(test::ensureGuiApp());
  ASSERT_TRUE(waitFor(windowManagerRunning)) << "openbox did not start";
  auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
  // openbox names its process on the root window.
  const std::vector<unsigned long> managerPid = test::windowProperty(DefaultRootWindow(display), "_OPENBOX_PID", 1);
  ASSERT_EQ(managerPid.size(), 1u) << "openbox gives no process number";

  const std::string title = "A window that goes";
  OtherProgramsWindow other(title);
  ASSERT_TRUE(other.made());
  ASSERT_TRUE(waitFor([&] { return test::serverWindowTitled(title).viewable; })) << "the window did not show";
  ASSERT_FALSE(test::windowProperty(other.id(), "_NET_FRAME_EXTENTS", 4).empty()) << "not framed";

  // Each helper that reads a window the manager lists, asked about it once
  // it has gone.
  struct Query {
    const char* what;
    std::function<bool()> findsItGone;
  };
  const Query queries[] = {
      {"found by its title", [&] { return !test::serverWindowTitled(title).found; }},
      {"its frame's extents", [&] { return test::windowProperty(other.id(), "_NET_FRAME_EXTENTS", 4).empty(); }},
      {"its state", [&] { return test::windowProperty(other.id(), "_NET_WM_STATE").empty(); }},
  };
  {
    const ManagerHeld held(static_cast<pid_t>(managerPid[0]));
    ASSERT_TRUE(held.held());
    other.destroy();
    ASSERT_TRUE(listedByTheManager(other.id())) << "the manager dropped it before the queries";
    for (const Query& q : queries) EXPECT_TRUE(q.findsItGone()) << q.what;
  }
  // The manager drops it as it goes on; the helpers still find what stands.
  EXPECT_TRUE(waitFor([&] { return !listedByTheManager(other.id()); })) << "the manager still lists it";

  // The program's own window reaching past the screen's edge: its pixels on
  // the screen cannot be read whole, and none are given.
  wxFrame frame(nullptr, wxID_ANY, "Past the edge");
  frame.SetClientSize(300, 200);
  frame.Show();
  ASSERT_TRUE(waitFor([&] { return test::serverWindowOf(&frame).viewable; }));
  const int screenWidth = DisplayWidth(display, DefaultScreen(display));
  // Where the server has it: the toolkit knows where it asked it to go at once.
  const auto rightEdge = [&] {
    const test::ServerWindow real = test::serverWindowOf(&frame);
    return real.origin.x + real.size.x;
  };
  frame.Move(screenWidth - 100, 100);
  ASSERT_TRUE(waitFor([&] { return rightEdge() > screenWidth; })) << "the manager kept it on the screen";
  EXPECT_FALSE(test::screenImageOf(&frame).IsOk()) << "pixels read past the screen's edge";
  frame.Move(100, 100);
  ASSERT_TRUE(waitFor([&] { return rightEdge() <= screenWidth; }));
  EXPECT_TRUE(test::screenImageOf(&frame).IsOk()) << "no pixels read of a window whole on the screen";
}

}  // namespace
}  // namespace zm
