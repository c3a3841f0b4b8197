// Set time opens beside the clock whose times it sets, so that it hides
// neither of them while they are set.
#include <gtest/gtest.h>

#include <wx/testing.h>

#include <string>

#include "cc_engine/search/game_clock.h"
#include "player/dialogs/set_time_dialog.h"
#include "player/screen/screen_area.h"
#include "player/windows/clock_commands.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/mini_clock_window.h"
#include "tests/player/config_home.h"
#include "tests/player/gui_app.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

class SetTimeBesideTheClock : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
    saved = cc::gameClock;
  }
  void TearDown() override {
    closeDigitalClock(windows);
    closeMiniClock(windows);
    test::flushGuiEvents();
    cc::gameClock = saved;
  }
  test::TemporaryConfigHome home;
  cc::test::RecordingHost host;
  cc::THorloge saved;
  ToolWindowSet windows;
};

void sendCommand(wxWindow* window, int command) {
  wxCommandEvent event(wxEVT_MENU, command);
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

// Answers the Set time dialog with Cancel, keeping the outer rectangle it
// opened at.
class SetTimeOpensAt : public wxExpectModalBase<CSetTimeDialog, SetTimeOpensAt> {
 public:
  explicit SetTimeOpensAt(wxRect* at) : at_(at) {}

 protected:
  int OnInvoked(CSetTimeDialog* dialog) const override {
    *at_ = outerRectOf(*dialog);
    return wxID_CANCEL;
  }

 private:
  wxRect* at_;
};

// Set time opens beside the clock whose times it sets, from either clock,
// wherever the clock stands on the screen: right of it, else left, else
// below, else above; where the screen has no room beside it, centred on it
// as before.
TEST_F(SetTimeBesideTheClock, FromEitherClockWhereverItStands) {
  CMiniClockDialog* mini = openMiniClock(windows, nullptr);
  CDigitalClock* digital = openDigitalClock(windows, nullptr);
  const wxRect area = workAreaOf(*digital);
  enum Side { Right, Left, Below, Above, Centred };
  struct Case {
    const char* where;
    bool miniClock;
    wxRect clock;  // from the work area's top-left; a size of 0 keeps the clock's own
    Side side;
  };
  const int w = area.width, h = area.height;
  const Case cases[] = {
      {"the mini clock in the middle", true, wxRect(w / 3, h / 3, 0, 0), Right},
      {"the clock in the middle", false, wxRect(w / 3, h / 3, 240, 160), Right},
      {"the clock at the screen's right edge", false, wxRect(w - 240, h / 2, 240, 160), Left},
      {"the mini clock at the screen's bottom right", true,
       wxRect(w - mini->GetSize().x, h - mini->GetSize().y, 0, 0), Left},
      {"the clock as wide as the screen, at its top", false, wxRect(0, 0, w, 300), Below},
      {"the clock as wide as the screen, at its bottom", false, wxRect(0, h - 300, w, 300), Above},
      {"the clock filling the screen", false, wxRect(0, 0, w, h), Centred},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    wxTopLevelWindow* clock = c.miniClock ? static_cast<wxTopLevelWindow*>(mini) : digital;
    clock->Move(area.GetTopLeft() + c.clock.GetTopLeft());
    if (c.clock.width > 0) clock->SetSize(c.clock.GetSize());
    test::flushGuiEvents();
    const wxRect at = outerRectOf(*clock);
    wxRect opened;
    wxTEST_DIALOG(sendCommand(clock, kClockSetTimeCommand), SetTimeOpensAt(&opened));
    ASSERT_FALSE(opened.IsEmpty());
    const auto text = [](const wxRect& r) {
      return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
             std::to_string(r.height);
    };
    if (c.side == Centred) {
      // As the dialog stands centred on its parent.
      CSetTimeDialog centred(clock);
      EXPECT_EQ(opened.GetTopLeft(), outerRectOf(centred).GetTopLeft());
      continue;
    }
    EXPECT_FALSE(opened.Intersects(at)) << "the dialog " << text(opened) << " over the clock " << text(at);
    EXPECT_TRUE(area.Contains(opened)) << "the dialog " << text(opened) << " off the work area";
    switch (c.side) {
      case Right:
        EXPECT_GT(opened.x, at.GetRight());
        break;
      case Left:
        EXPECT_LT(opened.GetRight(), at.x);
        break;
      case Below:
        EXPECT_GT(opened.y, at.GetBottom());
        break;
      default:
        EXPECT_LT(opened.GetBottom(), at.y);
        break;
    }
  }
}

}  // namespace
}  // namespace zm
