// The system asking Tomesmith to end, as a desktop session that ends, `kill`
// (SIGTERM) or Ctrl+C in its terminal (SIGINT) does: the real program in a
// process of its own, on the test's own display under a window manager, a
// depth typed into its field and then each kind of loop it can show opened
// with the pointer. From each one it closes as its close box does: what
// waits is answered Cancel, the fields are stored as they stand (the depth
// just typed too) and the process ends with 0.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <wx/utils.h>

#include "book_builder/dialog/tomesmith_dialog.h"
#include "book_builder/dialog/tomesmith_settings.h"
#include "platform/settings/window_placement.h"
#include "tests/player/config_home.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"
#include "tests/support/child_program.h"
#include "tests/support/environment_variable.h"

namespace bb {
namespace {

namespace fs = std::filesystem;
using zm::test::serverWindowTitled;
using zm::test::waitFor;

bool shown(const std::string& title) { return serverWindowTitled(title).viewable; }
bool keysDone() { return zm::test::xdotoolIdle(); }

// Where each control stands in the dialog's client window, found on a dialog
// built in this process: the real program lays it out the same way.
using ControlPlaces = std::map<int, wxPoint>;

ControlPlaces controlPlaces() {
  ControlPlaces places;
  CTomesmithDlg dialog;
  dialog.Show();
  if (!waitFor([&] { return dialog.IsShown() && serverWindowTitled(kTomesmithTitle).viewable; })) return places;
  const wxPoint origin = serverWindowTitled(kTomesmithTitle).origin;
  for (const int id : {kDepthEdit, kAboutButton, kChooseFolderButton, kCreateBookButton}) {
    places[id] = zm::test::screenPointOf(dialog.FindWindow(id)) - origin;
  }
  dialog.Hide();
  return places;
}

void clickControl(const ControlPlaces& places, int id) {
  zm::test::clickAt(serverWindowTitled(kTomesmithTitle).origin + places.at(id));
}

// Repeats `act` until `done` holds, while `nothingShown` says it opened
// nothing: a loaded machine can lose a click.
bool tryUntil(const std::function<void()>& act, const std::function<bool()>& done,
              const std::function<bool()>& nothingShown) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (attempt == 0 || (keysDone() && nothingShown())) act();
    if (waitFor([&] { return keysDone() && done(); }, 15)) return true;
  }
  return false;
}

struct Session {
  fs::path work;
  ControlPlaces places;
};

struct LoopRow {
  const char* name;
  // Opens the loop with real input; true once it shows (or, with none to
  // open, at once).
  bool (*open)(const Session&);
  void (*check)(const Session&);
};

constexpr const char* kOldBook = "an older book\n";

const LoopRow kLoopRows[] = {
    {"NoLoop", [](const Session&) { return true; }, [](const Session&) {}},
    {"AboutBox",
     [](const Session& session) {
       return tryUntil([&] { clickControl(session.places, kAboutButton); }, [] { return shown("About Tomesmith"); },
                       [] { return !shown("About Tomesmith"); });
     },
     [](const Session&) {}},
    {"FolderDialogAndItsBrowser",
     [](const Session& session) {
       // The folder dialog, and above it the folder browser of its Browse
       // button (which has the keyboard focus after Tab Tab).
       return tryUntil([&] { clickControl(session.places, kChooseFolderButton); }, [] { return shown("GetFolder"); },
                       [] { return !shown("GetFolder"); }) &&
              tryUntil([] { zm::test::typeKeys({"Tab", "Tab", "Tab", "space"}); },
                       [] { return shown("Sample of  getting folder."); },
                       [] { return !shown("Sample of  getting folder."); });
     },
     [](const Session&) {}},
    {"ReplaceQuestion",
     [](const Session& session) {
       std::ofstream(session.work / "MYBOOK", std::ios::binary) << kOldBook;
       return tryUntil([&] { clickControl(session.places, kCreateBookButton); }, [] { return shown("Simple Tomesmith"); },
                       [] { return !shown("Simple Tomesmith"); });
     },
     [](const Session& session) {
       std::ifstream in(session.work / "MYBOOK", std::ios::binary);
       EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kOldBook) << "the book was replaced";
     }},
};

void closeFromLoop(const LoopRow& row, const Session& session, int signal) {
  ASSERT_TRUE(writeSettings({session.work.string(), "MYBOOK", 40}));
  fs::remove(session.work / "MYBOOK");
  cc::test::ChildProgram program(TOMESMITH_PATH, {});
  ASSERT_TRUE(program.started());
  const cc::test::EndedAtLast guard(program);
  ASSERT_TRUE(waitFor([] { return shown(kTomesmithTitle); }, 60)) << "the dialog did not show";
  // The depth typed as a user types it, stored by no other step.
  const wxPoint depth = serverWindowTitled(kTomesmithTitle).origin + session.places.at(kDepthEdit);
  zm::test::xdotool({"mousemove", "--sync", std::to_string(depth.x), std::to_string(depth.y), "click", "1", "key",
                     "--delay", "60", "ctrl+a", "3", "7"});
  ASSERT_TRUE(waitFor(keysDone));
  ASSERT_TRUE(row.open(session)) << "the loop did not show";
  ASSERT_EQ(readSettings("elsewhere", false).bookDepth, 40);

  ASSERT_EQ(::kill(program.pid(), signal), 0);
  ASSERT_TRUE(waitFor([&] { return program.ended(); }, 60)) << "the program goes on";
  EXPECT_EQ(program.wait(), 0) << "the program did not end as by its close box";
  const TomesmithSettings stored = readSettings("elsewhere", false);
  EXPECT_EQ(stored.bookDepth, 37) << "the depth typed was not stored";
  EXPECT_EQ(stored.workDir, session.work.string());
  row.check(session);
}

constexpr const char* kRowVariable = "ZM_TERMINATION_LOOP";

TEST(TomesmithTermination, ClosesAsItsCloseBoxDoesFromEveryLoop) {
  if (zm::test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the session";
  if (!zm::test::haveXdotool()) GTEST_SKIP() << "needs xdotool (scripts/install-deps)";
  // Each kind of loop on a display of its own, all at once.
  std::vector<zm::test::ManagedDisplay> displays;
  for (const LoopRow& row : kLoopRows) {
    zm::test::ManagedDisplay display;
    display.environment.push_back(std::string(kRowVariable) + "=" + row.name);
    displays.push_back(display);
  }
  const zm::test::TemporaryConfigHome outputs;
  zm::test::runInChildrenUnderWindowManager("TomesmithTerminationSession.OnTheManagersDisplay", displays, 120,
                                            displays.size(), outputs.path());
}

TEST(TomesmithTerminationSession, OnTheManagersDisplay) {
  if (!zm::test::isWindowManagerChild()) GTEST_SKIP() << "runs in the children of TomesmithTermination";
  const char* name = std::getenv(kRowVariable);
  ASSERT_NE(name, nullptr);
  const LoopRow* found = nullptr;
  for (const LoopRow& r : kLoopRows) {
    if (name == std::string(r.name)) found = &r;
  }
  ASSERT_NE(found, nullptr) << name;
  SCOPED_TRACE(found->name);
  ASSERT_TRUE(zm::test::ensureGuiApp());
  ASSERT_TRUE(waitFor(zm::windowManagerRunning)) << "openbox did not start";
  zm::test::TemporaryConfigHome home;
  // The program makes its category folders in the folder it starts in.
  const fs::path before = fs::current_path();
  fs::create_directories(home.path() / "started");
  fs::current_path(home.path() / "started");
  Session session{home.path() / "work", {}};
  fs::create_directories(session.work);
  ASSERT_TRUE(writeSettings({session.work.string(), "MYBOOK", 40}));
  session.places = controlPlaces();
  ASSERT_EQ(session.places.size(), 4u) << "the dialog did not show";
  // Under the sanitizers the program's own exit reports the toolkit's caches
  // as leaks and fails: it is told of them as the test programs are.
  const fs::path suppressions = home.path() / "leak-suppressions";
  std::ofstream(suppressions) << zm::test::toolkitLeakSuppressions();
  cc::test::EnvironmentVariable leakOptions("LSAN_OPTIONS");
  leakOptions.set("suppressions=" + suppressions.string());

  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
    closeFromLoop(*found, session, signal);
  }
  fs::current_path(before);
}

}  // namespace
}  // namespace bb
