// A real-input session is two tests: the one the test run starts, which runs
// the other, the session itself, in a child of this program on a display of
// its own under a window manager (so that sessions run side by side), and
// the session, which opens as every session does: the toolkit up, the window
// manager running, a settings folder of its own holding what every session
// starts with and the session's own options.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tests/player/config_home.h"
#include "tests/player/frame/window_manager_display.h"

namespace zm::test {

// The run's side: runs the test `session` ("Suite.Name") in the child
// within `seconds`. Skips in the child itself and without xdotool.
void runSessionUnderWindowManager(const std::string& session, int seconds, const ManagedDisplay& display = {});

// A setting the session starts with: a number among the options, or a text
// under its own section.
struct StoredSetting {
  StoredSetting(const char* option, int number) : section("Options"), name(option), value(number) {}
  StoredSetting(const char* group, const char* entry, const char* text)
      : section(group), name(entry), value(std::string(text)) {}
  std::string section;
  std::string name;
  std::variant<int, std::string> value;
};

// The child's side. Every session starts in English, without sound and with
// the same hash table size; `own` adds to these or overrides them.
class SessionOpening {
 public:
  // Fails the test fatally when the toolkit, the window manager or the
  // settings do not come about: call it under ASSERT_NO_FATAL_FAILURE.
  void open(const std::vector<StoredSetting>& own);
  // The session's own folder (its settings' home), removed with the object.
  const std::filesystem::path& folder() const { return home_->path(); }
  const TemporaryConfigHome& home() const { return *home_; }

 private:
  std::optional<TemporaryConfigHome> home_;
};

}  // namespace zm::test
