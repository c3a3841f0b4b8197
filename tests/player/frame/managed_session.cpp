/*
 * Starts a session from both sides. The run's test hands the session's name to a child process;
 * there, open waits for the toolkit and window manager, then fills a fresh settings home. This
 * must happen before the program is built, which reads its options from there.
 */
#include "tests/player/frame/managed_session.h"

#include <gtest/gtest.h>

#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/text/language_menus.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/gui_app.h"

namespace zm::test {

void runSessionUnderWindowManager(const std::string& session, int seconds, const ManagedDisplay& display) {
  if (isWindowManagerChild()) GTEST_SKIP() << "the child runs only the session";
  if (!haveXdotool()) GTEST_SKIP() << "needs xdotool (scripts/install-deps)";
  runInChildUnderWindowManager(session, seconds, display);
}

void SessionOpening::open(const std::vector<StoredSetting>& own) {
  ASSERT_TRUE(isWindowManagerChild()) << "a session runs in the child of its run's test";
  ASSERT_TRUE(ensureGuiApp());
  ASSERT_TRUE(waitFor(windowManagerRunning)) << "openbox did not start";
  // The temporary home comes before the store is opened, so that the settings are written there.
  home_.emplace();
  CProfileStore s;
  ASSERT_TRUE(s.open(kPlayerProgramKey));
  s.writeInt("Options", "Language", static_cast<int>(kEnglish));
  s.writeInt("Options", "Sound", 0);
  s.writeInt("Options", "HTSize", 1);
  // Written after the defaults, so an own setting of the same name wins: {"Sound", 1} replaces the
  // 0 above.
  for (const StoredSetting& setting : own) {
    if (const int* number = std::get_if<int>(&setting.value))
      s.writeInt(setting.section.c_str(), setting.name.c_str(), *number);
    else
      s.writeString(setting.section.c_str(), setting.name.c_str(), std::get<std::string>(setting.value).c_str());
  }
  ASSERT_TRUE(s.close());
}

}  // namespace zm::test
