#include "tests/player/frame/window_manager_display.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <wx/utils.h>

#include "tests/player/gui_app.h"

// Last: Xlib's macros (None, Status) would clash with names above.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

extern char** environ;

namespace zm::test {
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
    // A child that runs one test of this program runs it whatever shard of a
    // sharded run this is.
    for (char** e = environ; *e != nullptr; ++e)
      if (std::string_view(*e).rfind("GTEST_TOTAL_SHARDS=", 0) != 0 && std::string_view(*e).rfind("GTEST_SHARD_INDEX=", 0) != 0)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  }
  ~Child() {
    if (pid_ > 0 && !reaped_) {
      ::kill(pid_, SIGTERM);
      // One a session held stopped (the manager, say) and died before it
      // let it go would never take the signal.
      ::kill(pid_, SIGCONT);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  static constexpr int kRunning = -2;
  // Its exit status once it has ended, kRunning before; -1 when a signal
  // ended it.
  int poll() {
    if (reaped_) return status_;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) return kRunning;
    reaped_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }
  // The exit status once the program has ended within `seconds`; -1 when it
  // had to be ended.
  int wait(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (const int status = poll(); status != kRunning) return status;
      ::usleep(20'000);
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = -1;
};

}  // namespace

bool isWindowManagerChild() { return std::getenv(kChildVariable) != nullptr; }

namespace {

// An X server with openbox on it and a child of this program on that
// display, ended with the object.
class ManagedChild {
 public:
  // The child's output goes to `output` when given, else to this program's.
  bool start(const std::string& test, const ManagedDisplay& screen, const std::filesystem::path& output = {}) {
    const auto xvfb = onPath("Xvfb");
    const auto openbox = onPath("openbox");
    // The server writes the number of the display it found free.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    server_ = std::make_unique<Child>(
        std::vector<std::string>{xvfb.string(), "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
                                 std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x24",
                                 "-nolisten", "tcp", "-noreset"},
        std::vector<std::string>{}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string number;
    char c = 0;
    while (server_->started() && ::read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(pipeEnds[0]);
    if (!server_->started() || number.empty()) {
      problem_ = "the X server did not start";
      return false;
    }
    const std::string display = "DISPLAY=:" + number;
    manager_ = std::make_unique<Child>(std::vector<std::string>{openbox.string()}, std::vector<std::string>{display});
    std::vector<std::string> environment = {display, std::string(kChildVariable) + "=1"};
    environment.insert(environment.end(), screen.environment.begin(), screen.environment.end());
    posix_spawn_file_actions_t childActions;
    posix_spawn_file_actions_init(&childActions);
    if (!output.empty()) {
      posix_spawn_file_actions_addopen(&childActions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      posix_spawn_file_actions_adddup2(&childActions, STDOUT_FILENO, STDERR_FILENO);
    }
    child_ = std::make_unique<Child>(std::vector<std::string>{"/proc/self/exe", "--gtest_filter=" + test}, environment,
                                     &childActions);
    posix_spawn_file_actions_destroy(&childActions);
    if (!manager_->started() || !child_->started()) {
      problem_ = "openbox or the child did not start";
      return false;
    }
    return true;
  }
  const std::string& problem() const { return problem_; }
  Child& child() { return *child_; }

 private:
  // Ended in the reverse order: the child before its display.
  std::unique_ptr<Child> server_, manager_, child_;
  std::string problem_;
};

bool haveServerAndManager() { return !onPath("Xvfb").empty() && !onPath("openbox").empty(); }

}  // namespace

void runInChildUnderWindowManager(const std::string& test, int seconds, const ManagedDisplay& screen) {
  if (!haveServerAndManager()) GTEST_SKIP() << "needs Xvfb and openbox (scripts/install-deps)";
  ManagedChild run;
  ASSERT_TRUE(run.start(test, screen)) << run.problem();
  EXPECT_EQ(run.child().wait(seconds), 0) << test << " under openbox failed (its output is above)";
}

void runInChildrenUnderWindowManager(const std::string& test, const std::vector<ManagedDisplay>& screens, int seconds,
                                     std::size_t atOnce, const std::filesystem::path& outputFolder) {
  if (!haveServerAndManager()) GTEST_SKIP() << "needs Xvfb and openbox (scripts/install-deps)";
  struct Running {
    std::size_t index;
    std::unique_ptr<ManagedChild> run;
    std::chrono::steady_clock::time_point deadline;
  };
  std::vector<Running> running;
  const auto output = [&](std::size_t index) { return outputFolder / ("child-" + std::to_string(index) + ".log"); };
  const auto finish = [&](Running& r, int status) {
    if (status == 0) return;
    std::ifstream in(output(r.index));
    ADD_FAILURE() << test << " under openbox failed for child " << r.index << "; its output:\n"
                  << std::string(std::istreambuf_iterator<char>(in), {});
  };
  std::size_t next = 0;
  while (next < screens.size() || !running.empty()) {
    while (next < screens.size() && running.size() < std::max<std::size_t>(atOnce, 1)) {
      auto run = std::make_unique<ManagedChild>();
      if (!run->start(test, screens[next], output(next))) {
        ADD_FAILURE() << run->problem();
      } else {
        running.push_back({next, std::move(run), std::chrono::steady_clock::now() + std::chrono::seconds(seconds)});
      }
      ++next;
    }
    for (auto r = running.begin(); r != running.end();) {
      const int status = r->run->child().poll();
      if (status == Child::kRunning && std::chrono::steady_clock::now() < r->deadline) {
        ++r;
        continue;
      }
      finish(*r, status);
      r = running.erase(r);
    }
    ::usleep(50'000);
  }
}

// The toolkit's traps for its own connection. A trap of Xlib's own would be
// no better: its error handler is one for the whole process, and the
// toolkit's stands in it. None before the toolkit has opened its display.
XErrorTrap::XErrorTrap() {
  GdkDisplay* display = gdk_display_get_default();
  if (display != nullptr && GDK_IS_X11_DISPLAY(display)) {
    display_ = display;
    gdk_x11_display_error_trap_push(display);
  }
}

XErrorTrap::~XErrorTrap() {
  // Answers still to come are matched to the trap by their serial numbers:
  // no need to wait for them.
  if (display_ != nullptr) gdk_x11_display_error_trap_pop_ignored(display_);
}

bool XErrorTrap::failed() {
  if (display_ == nullptr) return false;
  // Waits for the server's answers, then traps the requests to come.
  failed_ = gdk_x11_display_error_trap_pop(display_) != 0 || failed_;
  gdk_x11_display_error_trap_push(display_);
  return failed_;
}

std::vector<unsigned long> windowProperty(unsigned long window, const char* name, long count) {
  std::vector<unsigned long> out;
  auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
  // A window gone has no property: the request fails.
  const XErrorTrap gone;
  const Atom property = XInternAtom(display, name, True);
  if (property == None) return out;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, count, False, AnyPropertyType, &type, &format, &items,
                         &after, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    out.assign(values, values + items);
  }
  if (data != nullptr) XFree(data);
  return out;
}

bool waitFor(const std::function<bool()>& condition, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    flushGuiEvents();
    wxMilliSleep(10);
  }
  return true;
}

}  // namespace zm::test
