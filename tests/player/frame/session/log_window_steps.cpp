// The log window as the user meets it while the engine is idle.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <wx/textctrl.h>

#include "cc_engine/engine_host.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/commands/command_table.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "player/windows/log_window.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/session/session.h"

namespace zm::session {
namespace {

using test::serverWindowOf;
using test::typeKeys;

// The same rectangle but for what the toolkit learns of the window
// manager's frame late: its outer size may grow by the frame's border
// without the window changing.
bool nearlySame(const wxRect& a, const wxRect& b) {
  constexpr int kFrameSlack = 8;
  return std::abs(a.x - b.x) <= kFrameSlack && std::abs(a.y - b.y) <= kFrameSlack &&
         std::abs(a.width - b.width) <= kFrameSlack && std::abs(a.height - b.height) <= kFrameSlack;
}

}  // namespace

// Item by item while the engine is idle: the log window opened from the
// Windows menu shows nothing of what the engine logged while it was closed;
// maximised from its title bar, it is stored with its normal rectangle and
// flag 2, both while it is open (as the program's close stores it) and once
// it has been closed, and comes back at that rectangle, not maximised.
void addLogWindowSteps(Session& s) {
  auto normal = std::make_shared<wxRect>();
  const auto log = [&s] { return s.frame.toolWindows().find<CLogsWindow>(); };
  s.script.add("the log from the Windows menu", [&s] {
    cc::appendLogLine("a line nobody reads");
    runMenuCommand(s.frame, kCommandLogs);
  }, [log] {
    return log() != nullptr && log()->IsShown() && !awaitingWindowManager(log()) && titleBarPoint(log()).has_value();
  });
  s.script.add("an empty log", [log] {
    EXPECT_EQ(log()->edit()->GetValue(), "") << "the lines sent while it was closed show";
  }, {});
  // A double click the manager took for two single ones (its two clicks
  // came too far apart on a loaded machine) is given again, once the
  // manager shows that it did not maximise the window.
  const auto clickedAt = std::make_shared<std::chrono::steady_clock::time_point>();
  const auto doubleClickTitleBar = [log, clickedAt] {
    *clickedAt = std::chrono::steady_clock::now();
    const std::optional<wxPoint> p = titleBarPoint(log());
    if (!p) return;
    // From beside the point: a synchronous move to where the pointer stands
    // already waits long.
    test::xdotool({"mousemove", std::to_string(p->x + 1), std::to_string(p->y), "mousemove", "--sync",
                   std::to_string(p->x), std::to_string(p->y), "click", "--repeat", "2", "--delay", "80", "1"});
  };
  s.script.add("the log maximised from its title bar", [log, normal, doubleClickTitleBar] {
    *normal = log()->GetRect();
    doubleClickTitleBar();
  }, [log, clickedAt, doubleClickTitleBar] {
    if (!test::xdotoolIdle()) return false;
    if (log()->IsMaximized() && log()->IsActive()) return true;
    if (!serverWindowOf(log()).maximised && std::chrono::steady_clock::now() - *clickedAt > std::chrono::seconds(3))
      doubleClickTitleBar();
    return false;
  });
  // Stored as the window goes, after it has left the frame's windows.
  const auto stored = [] {
    CProfileStore store;
    if (!store.open(kPlayerProgramKey)) return std::optional<WindowPlacement>();
    auto placement = parsePlacement(store.getString(kPlacementSection, "Logs", ""));
    store.close();
    return placement;
  };
  // The program closing now would store it while it is still open and
  // maximised: with the rectangle it comes back to, not the maximised one.
  const auto storedAsNormal = [normal, stored] {
    const auto placement = stored();
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(placement->flags, kPlacementRestoreToMaximised);
    const wxRect storedRect(wxPoint(placement->left, placement->top), wxPoint(placement->right - 1, placement->bottom - 1));
    EXPECT_TRUE(nearlySame(storedRect, *normal))
        << "stored " << storedRect.x << "," << storedRect.y << " " << storedRect.width << "x" << storedRect.height;
  };
  s.script.add("the maximised log's placement, stored while it is open", [&s, storedAsNormal] {
    s.frame.saveAllSettings();
    storedAsNormal();
    // Gone again, for the close to store.
    CProfileStore store;
    ASSERT_TRUE(store.open(kPlayerProgramKey));
    store.writeString(kPlacementSection, "Logs", "");
    ASSERT_TRUE(store.close());
  }, {});
  s.script.add("the maximised log closed with its keys", [] { typeKeys({"alt+F4"}); },
               [log, stored] { return test::xdotoolIdle() && log() == nullptr && stored().has_value(); });
  s.script.add("the log's placement, stored", storedAsNormal, {});
  s.script.add("the log again from the Windows menu", [&s] { runMenuCommand(s.frame, kCommandLogs); }, [log, normal] {
    return log() != nullptr && log()->IsShown() && !awaitingWindowManager(log()) && !log()->IsMaximized() &&
           nearlySame(log()->GetRect(), *normal);
  });
  s.script.add("the log closed again", [&s] { closeLogsWindow(s.frame.toolWindows()); }, [log] { return log() == nullptr; });
}

}  // namespace zm::session
