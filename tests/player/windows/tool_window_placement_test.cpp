#include "player/windows/tool_window_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <wx/toplevel.h>

#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/commands/tool_window_openers.h"
#include "player/main_window.h"
#include "player/screen/screen_area.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

std::optional<WindowPlacement> storedPlacementOf(ToolWindow kind) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  return parsePlacement(store.getString(kPlacementSection, toolWindowRow(kind).placement, ""));
}

void storePlacement(ToolWindow kind, const wxRect& r) {
  WindowPlacement p;
  p.left = r.x;
  p.top = r.y;
  p.right = r.GetRight() + 1;
  p.bottom = r.GetBottom() + 1;
  CProfileStore store;
  store.open(kPlayerProgramKey);
  store.writeString(kPlacementSection, toolWindowRow(kind).placement, formatPlacement(p).c_str());
  store.close();
}

wxRect rectOf(const WindowPlacement& p) { return wxRect(wxPoint(p.left, p.top), wxPoint(p.right - 1, p.bottom - 1)); }

std::string text(const wxRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}

class ToolWindowPlacement : public test::FrameTest {
 protected:
  // Opens the window of `kind` as the Windows menu does, lets the toolkit
  // place it and closes it, which stores its placement.
  void openAndClose(ToolWindow kind) {
    ASSERT_TRUE(openToolWindowOfKind(*frame, kind));
    test::flushGuiEvents();
    wxTopLevelWindow* window = frame->toolWindows().open(kind);
    ASSERT_NE(window, nullptr);
    shown = window->GetRect();
    window->Close(true);
    test::flushGuiEvents();
    ASSERT_FALSE(frame->toolWindows().isOpen(kind));
  }

  wxRect shown;
};

// Each start shows a window where and as large as it was last closed: its
// placement, stored from one start to the next, neither grows by the frame
// the window manager has not yet drawn nor moves, for every kind.
TEST_F(ToolWindowPlacement, AWindowComesBackAtTheSizeItWasClosedAtStartAfterStart) {
  buildFrame();
  for (int i = 0; i < kToolWindowCount; ++i) {
    const auto kind = static_cast<ToolWindow>(i);
    SCOPED_TRACE(toolWindowRow(kind).placement);
    if (toolWindowOpener(kind) == nullptr) continue;
    openAndClose(kind);
    const std::optional<WindowPlacement> first = storedPlacementOf(kind);
    ASSERT_TRUE(first.has_value());
    for (int start = 2; start <= 4; ++start) {
      openAndClose(kind);
      const std::optional<WindowPlacement> again = storedPlacementOf(kind);
      ASSERT_TRUE(again.has_value());
      EXPECT_EQ(rectOf(*again), rectOf(*first)) << "start " << start << ": " << text(rectOf(*again)) << " after "
                                                << text(rectOf(*first));
    }
  }
}

// A placement stored on a larger screen, larger than this one's work area:
// the window comes back no larger than the work area, whole on it.
TEST_F(ToolWindowPlacement, APlacementLargerThanTheScreenComesBackCutToIt) {
  buildFrame();
  const wxRect area = workAreaOf(*frame);
  for (int i = 0; i < kToolWindowCount; ++i) {
    const auto kind = static_cast<ToolWindow>(i);
    SCOPED_TRACE(toolWindowRow(kind).placement);
    if (toolWindowOpener(kind) == nullptr) continue;
    storePlacement(kind, wxRect(area.x + 40, area.y + 30, area.width + 900, area.height + 700));
    openAndClose(kind);
    EXPECT_LE(shown.width, area.width) << text(shown);
    EXPECT_LE(shown.height, area.height) << text(shown);
    EXPECT_TRUE(area.Contains(shown)) << text(shown) << " on " << text(area);
  }
}

}  // namespace
}  // namespace zm
