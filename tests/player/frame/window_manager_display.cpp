#include "tests/player/frame/window_manager_display.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <wx/utils.h>

#include "tests/player/gui_app.h"

// Last: Xlib's macros (None, Status) would clash with names above.
#include <X11/Xlib.h>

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

}  // namespace

bool isWindowManagerChild() { return std::getenv(kChildVariable) != nullptr; }

void runInChildUnderWindowManager(const std::string& test, int seconds, const ManagedDisplay& screen) {
  const auto xvfb = onPath("Xvfb");
  const auto openbox = onPath("openbox");
  if (xvfb.empty() || openbox.empty()) GTEST_SKIP() << "needs Xvfb and openbox (scripts/install-deps)";

  // The server writes the number of the display it found free.
  int pipeEnds[2];
  ASSERT_EQ(::pipe(pipeEnds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  Child server({xvfb.string(), "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0",
                std::to_string(screen.width) + "x" + std::to_string(screen.height) + "x24",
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
  std::vector<std::string> environment = {display, std::string(kChildVariable) + "=1"};
  environment.insert(environment.end(), screen.environment.begin(), screen.environment.end());
  Child child({"/proc/self/exe", "--gtest_filter=" + test}, environment);
  ASSERT_TRUE(child.started());
  EXPECT_EQ(child.wait(seconds), 0) << test << " under openbox failed (its output is above)";
}

std::vector<unsigned long> windowProperty(unsigned long window, const char* name, long count) {
  std::vector<unsigned long> out;
  auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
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
