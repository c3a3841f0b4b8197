// Placements as a user meets them under a window manager: the test starts
// its own X server with openbox and runs the restart in a child process of
// this test program on that display, so no other test shares the manager.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "player/board/board_canvas.h"
#include "player/frame/program_start.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/text/translated_text.h"
#include "tests/player/config_home.h"
#include "tests/player/gui_app.h"

extern char** environ;

namespace zm {
namespace {

constexpr const char* kChildVariable = "ZM_WINDOW_MANAGER_CHILD";

std::filesystem::path onPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / program;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

// A started program, ended and reaped with the object.
class Child {
 public:
  Child(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
        const posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env(extraEnvironment);
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  }
  ~Child() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  // The exit status once the program has ended within `seconds`; -1 when it
  // had to be ended.
  int wait(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      ::usleep(20'000);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
};

TEST(WindowManagerRestart, StoredPlacementsComeBackUnderAWindowManager) {
  if (std::getenv(kChildVariable) != nullptr) GTEST_SKIP() << "the child runs only the restart";
  const auto xvfb = onPath("Xvfb");
  const auto openbox = onPath("openbox");
  if (xvfb.empty() || openbox.empty()) GTEST_SKIP() << "needs Xvfb and openbox (scripts/install-deps)";

  // The server writes the number of the display it found free.
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  Child server({xvfb.string(), "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", "1600x1200x24",
                "-nolisten", "tcp", "-noreset"},
               {}, &actions);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  ASSERT_TRUE(server.started());
  std::string number;
  char c = 0;
  while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(pipeEnds[0]);
  ASSERT_FALSE(number.empty()) << "the X server did not start";
  const std::string display = "DISPLAY=:" + number;

  Child manager({openbox.string()}, {display});
  ASSERT_TRUE(manager.started());
  Child restart({"/proc/self/exe", "--gtest_filter=WindowManagerRestart.RestartOnTheManagersDisplay"},
                {display, std::string(kChildVariable) + "=1"});
  ASSERT_TRUE(restart.started());
  EXPECT_EQ(restart.wait(120), 0) << "the restart under openbox failed (its output is above)";
}

// Answers the "New Game ?" of a first start with No; any other dialog is a
// failure.
class NewGameRefused : public wxModalDialogHook {
 public:
  NewGameRefused() { Register(); }
  ~NewGameRefused() override { Unregister(); }

 protected:
  int Enter(wxDialog* dialog) override {
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    if (box == nullptr || box->GetMessage() != "New Game ?") {
      ADD_FAILURE() << "unexpected dialog: " << dialog->GetTitle().utf8_string();
      return wxID_CANCEL;
    }
    return wxID_NO;
  }
  void Exit(wxDialog*) override {}
};

bool waitFor(const std::function<bool()>& condition, int seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    test::flushGuiEvents();
    wxMilliSleep(10);
  }
  return true;
}

CMainWindow* startProgram() {
  NewGameRefused answers;
  CMainWindow* frame = openProgram({}, [] { return kEnglish; });
  test::flushGuiEvents();
  return frame;
}

void closeProgram() {
  ASSERT_NE(mainWindow, nullptr);
  mainWindow->Close(true);
  EXPECT_TRUE(waitFor([] { return mainWindow == nullptr; }));
}

// The whole board lies in the frame's client area.
bool boardWhole(const CMainWindow* frame) {
  const wxRect board = frame->boardCanvas()->GetRect();
  return wxRect(frame->GetClientSize()).Contains(board) && board.GetSize() == frame->boardCanvas()->boardSize();
}

struct Spot {
  wxTopLevelWindow* window;
  wxPoint position;
};

TEST(WindowManagerRestart, RestartOnTheManagersDisplay) {
  if (std::getenv(kChildVariable) == nullptr) GTEST_SKIP() << "runs in the child of StoredPlacements...";
  ASSERT_TRUE(test::ensureGuiApp());
  ASSERT_TRUE(waitFor(windowManagerRunning)) << "openbox did not start";
  test::TemporaryConfigHome home;
  {
    CProfileStore s;
    ASSERT_TRUE(s.open(kPlayerProgramKey));
    s.writeInt("Options", "Language", static_cast<int>(kEnglish));
    ASSERT_TRUE(s.close());
  }

  // First start: the main window at the top left, the tool windows open by
  // default beside it, on neither the board nor each other.
  CMainWindow* frame = startProgram();
  ASSERT_NE(frame, nullptr);
  std::vector<ToolWindow> open;
  for (const ToolWindowNames& names : kToolWindowNames) {
    if (isToolWindowOpen(names.window)) open.push_back(names.window);
  }
  ASSERT_GE(open.size(), 3u);
  EXPECT_TRUE(waitFor([&] { return frame->GetPosition() == wxPoint(0, 0) && boardWhole(frame); }))
      << "main window at " << frame->GetPosition().x << "," << frame->GetPosition().y;
  for (std::size_t i = 0; i < open.size(); ++i) {
    const wxRect r = openToolWindow(open[i])->GetRect();
    EXPECT_FALSE(r.Intersects(frame->GetRect())) << toolWindowNames(open[i]).placement;
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(r.Intersects(openToolWindow(open[j])->GetRect()))
          << toolWindowNames(open[i]).placement << " on " << toolWindowNames(open[j]).placement;
    }
  }

  // The user puts the windows elsewhere and closes the program.
  std::vector<Spot> spots = {{frame, wxPoint(260, 180)}};
  for (std::size_t i = 0; i < open.size(); ++i) {
    spots.push_back({openToolWindow(open[i]), wxPoint(900 + 40 * static_cast<int>(i), 100 + 150 * static_cast<int>(i))});
  }
  for (const Spot& s : spots) s.window->Move(s.position);
  ASSERT_TRUE(waitFor([&] {
    for (const Spot& s : spots) {
      if (s.window->GetPosition() != s.position) return false;
    }
    return true;
  }));
  std::vector<wxSize> sizes;
  // Client sizes: what the user sees of a window whatever its frame.
  for (const ToolWindow w : open) sizes.push_back(openToolWindow(w)->GetClientSize());
  const wxSize mainSize = frame->GetClientSize();
  closeProgram();

  // The restart: every window where it was put, with its size; the board whole.
  frame = startProgram();
  ASSERT_NE(frame, nullptr);
  for (const ToolWindow w : open) ASSERT_TRUE(isToolWindowOpen(w)) << toolWindowNames(w).placement;
  spots[0].window = frame;
  for (std::size_t i = 0; i < open.size(); ++i) spots[i + 1].window = openToolWindow(open[i]);
  const bool placed = waitFor([&] {
    for (const Spot& s : spots) {
      if (s.window->GetPosition() != s.position) return false;
    }
    return boardWhole(frame);
  });
  EXPECT_TRUE(placed);
  EXPECT_TRUE(boardWhole(frame)) << "client " << frame->GetClientSize().y << " high";
  EXPECT_EQ(frame->GetClientSize(), mainSize);
  for (std::size_t i = 0; i < spots.size(); ++i) {
    EXPECT_EQ(spots[i].window->GetPosition(), spots[i].position) << spots[i].window->GetTitle().utf8_string();
  }
  for (std::size_t i = 0; i < open.size(); ++i) {
    EXPECT_EQ(openToolWindow(open[i])->GetClientSize(), sizes[i]) << toolWindowNames(open[i]).placement;
  }
  closeProgram();
}

}  // namespace
}  // namespace zm
