// The windows a change of language grows (the database browser, to its
// longer captions; each tool window, to its captions and its title) stay
// whole on the screen's work area where the user put them, at each corner
// of the screen: moved in by what they run over, never larger than the area,
// and not moved at all where they fit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <wx/toplevel.h>

#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/commands/tool_window_openers.h"
#include "player/database/database_browser.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/screen/screen_area.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

std::string text(wxPoint p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

std::string text(const wxRect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
  return out.str();
}

// A laptop's screen, and one with a panel along its top.
const wxRect kLaptop(0, 0, 1024, 768);
const wxRect kUnderPanel(0, 30, 1024, 738);

TEST(KeptWholeWithin, MovesInByWhatItRunsOverAndNoFurther) {
  const struct {
    const char* name;
    wxRect area, outer, kept;
  } cases[] = {
      {"whole at the top-left corner", kLaptop, {0, 0, 660, 470}, {0, 0, 660, 470}},
      {"whole in the middle", kLaptop, {200, 150, 660, 470}, {200, 150, 660, 470}},
      {"whole at the bottom-right corner", kLaptop, {364, 298, 660, 470}, {364, 298, 660, 470}},
      {"grown past the right edge", kLaptop, {364, 100, 713, 470}, {311, 100, 713, 470}},
      {"grown past the bottom edge", kLaptop, {100, 298, 660, 520}, {100, 248, 660, 520}},
      {"grown past both", kLaptop, {364, 298, 713, 520}, {311, 248, 713, 520}},
      {"pushed past the left edge", kLaptop, {-53, 397, 713, 371}, {0, 397, 713, 371}},
      {"above the panel", kUnderPanel, {100, 10, 660, 470}, {100, 30, 660, 470}},
      {"whole at the bottom of a screen under a panel",
       kUnderPanel,
       {100, 298, 660, 470},
       {100, 298, 660, 470}},
      {"wider than the screen", kLaptop, {364, 298, 1077, 470}, {0, 298, 1024, 470}},
      {"taller than the screen under a panel", kUnderPanel, {100, 200, 660, 800}, {100, 30, 660, 738}},
      {"larger than the screen both ways", kLaptop, {-20, -20, 1100, 800}, {0, 0, 1024, 768}},
  };
  for (const auto& c : cases) {
    const wxRect kept = keptWholeWithin(c.outer, c.area);
    EXPECT_EQ(text(kept), text(c.kept)) << c.name;
    EXPECT_TRUE(c.area.Contains(kept)) << c.name;
  }
}

struct Language {
  int command;
  const char* name;
};
// From English, each other language in turn and back.
constexpr Language kLanguages[] = {{kCommandLanguageFrancais, "French"},
                                   {kCommandLanguageEspanol, "Spanish"},
                                   {kCommandLanguageDeutsch, "German"},
                                   {kCommandLanguageSimplifiedChinese, "simplified Chinese"},
                                   {kCommandLanguageTraditionalChinese, "traditional Chinese"},
                                   {kCommandLanguageEnglish, "English"}};

enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };
constexpr const char* kCornerNames[] = {"top-left", "top-right", "bottom-left", "bottom-right"};

wxPoint cornerOf(const wxRect& r, Corner corner) {
  switch (corner) {
    case TopLeft:
      return r.GetTopLeft();
    case TopRight:
      return r.GetTopRight();
    case BottomLeft:
      return r.GetBottomLeft();
    case BottomRight:
      return r.GetBottomRight();
  }
  return {};
}

// The window put with its outer corner at the area's.
void putAt(wxTopLevelWindow& window, const wxRect& area, Corner corner) {
  const wxSize size = outerRectOf(window).GetSize();
  const bool right = corner == TopRight || corner == BottomRight;
  const bool bottom = corner == BottomLeft || corner == BottomRight;
  window.Move(right ? area.GetRight() + 1 - size.x : area.x, bottom ? area.GetBottom() + 1 - size.y : area.y);
}

class GrownWindowsOnScreen : public test::FrameTest {
 protected:
  // The browser and every tool window, opened anew in English at the sizes
  // a first opening gives them.
  std::vector<wxTopLevelWindow*> openAfresh() {
    send(kCommandLanguageEnglish);
    frame->databaseBrowser().close();
    for (const ToolWindowRow& row : kToolWindowRows)
      if (wxTopLevelWindow* window = frame->toolWindows().open(row.window)) window->Close(true);
    test::flushGuiEvents();
    CProfileStore s;
    EXPECT_TRUE(s.open(kPlayerProgramKey));
    for (const ToolWindowRow& row : kToolWindowRows) s.writeString(kPlacementSection, row.placement, "");
    EXPECT_TRUE(s.close());
    send(kCommandBrowseDatabase);
    std::vector<wxTopLevelWindow*> windows;
    if (CDatabaseDialog* browser = frame->databaseBrowser().open()) windows.push_back(browser);
    for (const ToolWindowRow& row : kToolWindowRows) {
      EXPECT_TRUE(openToolWindowOfKind(*frame, row.window)) << row.placement;
      if (wxTopLevelWindow* window = frame->toolWindows().open(row.window)) windows.push_back(window);
    }
    test::flushGuiEvents();
    EXPECT_EQ(windows.size(), std::size(kToolWindowRows) + 1);
    return windows;
  }
};

// Each window at each corner of the work area of the test's display, as the
// language changes: the program keeps it whole there by itself. And at each
// corner of a laptop's screen: the same rule, handed that screen's area.
TEST_F(GrownWindowsOnScreen, EachStaysWholeAtEachCornerInEachLanguage) {
  buildFrame();
  const wxRect display = workAreaOf(*frame);
  const wxRect laptop = display.Intersect(wxRect(display.GetTopLeft(), kLaptop.GetSize()));
  int grown = 0;
  for (const bool onLaptop : {false, true}) {
    const wxRect area = onLaptop ? laptop : display;
    for (const Corner corner : {TopLeft, TopRight, BottomLeft, BottomRight}) {
      const std::vector<wxTopLevelWindow*> windows = openAfresh();
      for (wxTopLevelWindow* window : windows) putAt(*window, area, corner);
      test::flushGuiEvents();
      for (const Language& language : kLanguages) {
        std::vector<wxSize> before;
        for (const wxTopLevelWindow* window : windows) before.push_back(window->GetSize());
        send(language.command);
        for (std::size_t i = 0; i < windows.size(); ++i) {
          wxTopLevelWindow& window = *windows[i];
          if (onLaptop) keepGrownWindowWhole(window, area);
          if (window.GetSize() != before[i]) ++grown;
          const wxRect outer = outerRectOf(window);
          const std::string where = window.GetTitle().utf8_string() + " at the " + kCornerNames[corner] +
                                    " corner of " + text(area) + " in " + language.name + ": " + text(outer);
          EXPECT_TRUE(area.Contains(outer)) << where;
          // Where the user put it: moved in by what it grew, no further.
          EXPECT_EQ(text(cornerOf(outer, corner)), text(cornerOf(area, corner))) << where;
        }
      }
    }
  }
  EXPECT_GT(grown, 0) << "no window grew in any language";
  send(kCommandLanguageEnglish);
}

// Where a window's contents ask for more than the screen holds, it takes
// the screen's size: its least size gives way, or the toolkit would keep it
// larger.
TEST_F(GrownWindowsOnScreen, OneLargerThanTheScreenTakesTheScreensSize) {
  buildFrame();
  for (wxTopLevelWindow* window : openAfresh()) {
    const wxRect outer = outerRectOf(*window);
    const wxRect area(outer.GetTopLeft() + wxPoint(10, 10), outer.GetSize() - wxSize(40, 30));
    window->SetMinSize(window->GetSize());
    keepGrownWindowWhole(*window, area);
    EXPECT_EQ(text(outerRectOf(*window)), text(area)) << window->GetTitle().utf8_string();
  }
}

}  // namespace
}  // namespace zm
