// The system asking the desktop program to end, as a desktop session that
// ends or `kill` does, on the real program in a process of its own, on the
// test's display under a window manager: SIGINT while the first start's
// question waits, SIGTERM once sounds have played and while the computer
// ponders. Each closes the program as its close box does: the question
// answered, the game kept, the settings stored, the process ended well.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "cc_engine/records/binary_game.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/frame/frame_settings.h"
#include "player/frame/program_folders.h"
#include "player/main_window.h"
#include "player/text/translated_text.h"
#include "tests/player/config_home.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"
#include "tests/support/child_program.h"
#include "tests/support/environment_variable.h"

namespace zm {
namespace {

namespace fs = std::filesystem;
using test::waitFor;

TEST(TerminationSignals, CloseTheProgramAsItsCloseBoxDoes) {
  if (test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the session";
  if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool (scripts/install-deps)";
  test::runInChildUnderWindowManager("TerminationSignalSession.OnTheManagersDisplay", 240);
}

bool shown(const std::string& title) { return test::serverWindowTitled(title).viewable; }

// The frame's place is stored only when it closes.
bool framePlacementStored() {
  CProfileStore store;
  if (!store.open(kPlayerProgramKey)) return false;
  const bool stored = store.hasValue(kPlacementSection, kMainWindowPlacementName);
  store.close();
  return stored;
}

TEST(TerminationSignalSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of TerminationSignals";
  ASSERT_TRUE(test::ensureGuiApp());
  ASSERT_TRUE(waitFor(windowManagerRunning)) << "openbox did not start";
  test::TemporaryConfigHome home;
  {
    CProfileStore s;
    ASSERT_TRUE(s.open(kPlayerProgramKey));
    s.writeInt("Options", "Language", static_cast<int>(kEnglish));
    s.writeInt("Options", "Sound", 1);
    s.writeInt("Options", "Ponder", 1);
    // Each move of the computer is written where the next start finds it.
    s.writeInt("Options", "Save on each move", 1);
    s.writeInt("Options", "HTSize", 1);
    s.writeInt("Options", "Board size", 1);
    for (const char* window : {"ThinkingWindow", "ClockWindow", "BarGraphWindow", "GameListWindow"}) s.writeInt("Options", window, 0);
    ASSERT_TRUE(s.close());
  }
  const fs::path autosave = programDataFolder() / cc::kAutosaveFileName;
  // Under the sanitizers the program's own exit reports the toolkit's caches
  // as leaks and fails: it is told of them as the test programs are.
  const fs::path suppressions = home.path() / "leak-suppressions";
  std::ofstream(suppressions) << test::toolkitLeakSuppressions();
  cc::test::EnvironmentVariable leakOptions("LSAN_OPTIONS");
  leakOptions.set("suppressions=" + suppressions.string());
  // A program that outlives a failed check is ended, so that the session
  // fails instead of waiting for it.
  struct EndedAtLast {
    cc::test::ChildProgram& program;
    ~EndedAtLast() {
      if (!program.ended()) ::kill(program.pid(), SIGKILL);
    }
  };
  const auto endedWell = [](cc::test::ChildProgram& program) {
    if (!waitFor([&] { return program.ended(); }, 60)) {
      ADD_FAILURE() << "the program goes on";
      return false;
    }
    return program.wait() == 0;
  };

  {
    SCOPED_TRACE("SIGINT while the first start's question waits");
    cc::test::ChildProgram program(ZORVANMASTER_PATH, {});
    ASSERT_TRUE(program.started());
    const EndedAtLast guard{program};
    ASSERT_TRUE(waitFor([] { return shown("Zorvan"); }, 60)) << "the first start's \"New Game ?\" did not show";
    ASSERT_FALSE(framePlacementStored());
    ASSERT_EQ(::kill(program.pid(), SIGINT), 0);
    EXPECT_TRUE(endedWell(program)) << "the program did not end as by its close box";
    EXPECT_TRUE(framePlacementStored()) << "the settings were not stored";
    EXPECT_TRUE(fs::exists(autosave)) << "the game was not kept";
  }

  {
    SCOPED_TRACE("SIGTERM once sounds have played, while the computer ponders");
    cc::test::ChildProgram program(ZORVANMASTER_PATH, {});
    ASSERT_TRUE(program.started());
    const EndedAtLast guard{program};
    // The kept game comes back without a question.
    ASSERT_TRUE(waitFor([] { return shown(kMainWindowTitle); }, 60)) << "the frame did not show";
    // Both are written again by the close.
    fs::remove(autosave);
    {
      CProfileStore s;
      ASSERT_TRUE(s.open(kPlayerProgramKey));
      s.writeString(kPlacementSection, nullptr, nullptr);
      ASSERT_TRUE(s.close());
    }
    ASSERT_FALSE(framePlacementStored());
    // Thinking: Ponder, Permanent analysis, Show computed moves, Chess engine
    // configuration, Play on the current position. The computer's move is
    // heard and kept; then it ponders.
    bool moved = false;
    for (int attempt = 0; attempt < 3 && !moved; ++attempt) {
      // Keys chained after a search would go to the window found as sent
      // events, which the toolkit ignores: they are typed apart.
      test::xdotool({"search", "--sync", "--onlyvisible", "--name", std::string("^") + kMainWindowTitle + "$",
                     "windowactivate", "--sync"});
      ASSERT_TRUE(waitFor(test::xdotoolIdle));
      test::xdotool({"key", "alt+t", "sleep", "0.8", "key", "--delay", "150", "Down", "Down", "Down", "Down", "Return"});
      moved = waitFor([&] { return test::xdotoolIdle() && fs::exists(autosave); }, 30);
    }
    ASSERT_TRUE(moved) << "the computer did not play";
    fs::remove(autosave);
    ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
    EXPECT_TRUE(endedWell(program)) << "the program did not end as by its close box";
    EXPECT_TRUE(framePlacementStored()) << "the settings were not stored";
    EXPECT_TRUE(fs::exists(autosave)) << "the game was not kept";
  }
}

}  // namespace
}  // namespace zm
