// The main frame built from stored settings and storing them again.
#include "cc_engine/records/notation/current_notation.h"
#include "player/main_window.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/learning_table.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/frame/engine_settings.h"
#include "player/frame/tool_windows.h"
#include "player/text/translated_text.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

// The tests store their options before buildFrame, because the frame takes its settings over as it
// is built. A test that ends the frame itself also sets frame to null, so that no dead pointer is
// left behind.
class MainFrameTest : public test::FrameTest {};

// A bad value does not always go to the nearest bound: board type 99 comes down to 15 and search
// depth 1000 to 127, but coordinate 8 and notation 42 fall back to 0, and piece set 0 becomes 4.
// Time control 2 is kept.
TEST_F(MainFrameTest, OutOfRangeSettingsReachTheFrameAndTheEngineClamped) {
  storeOptions({{"Board size", 9},
                {"Pieces Set", 0},
                {"Board type", 99},
                {"Animation Speed", 5},
                {"Board coordinate", 8},
                {"Notation type", 42},
                {"TC", 2},
                {"searchDepth", 1000},
                {"Permanent Analysis", 1}});
  buildFrame();
  const FrameSettings& s = frame->settings();
  EXPECT_EQ(s.boardSize, 1);
  EXPECT_EQ(s.pieceSet, 4u);
  EXPECT_EQ(s.boardType, 15u);
  EXPECT_EQ(s.animationSpeed, 2u);
  EXPECT_EQ(s.boardCoordinate, 0u);
  EXPECT_EQ(s.engine.permanentAnalysis, 0u);
  EXPECT_EQ(cc::notationType, 0u);
  EXPECT_EQ(cc::searchSettings.timeControlMode, 2u);
  EXPECT_EQ(cc::searchSettings.searchLevel, 127);
}

TEST_F(MainFrameTest, ACleanStartPlaysByTimeAndStoresTheDefaultLearningTableAsThree) {
  buildFrame();
  EXPECT_EQ(cc::searchSettings.timeControlMode, 1u);
  EXPECT_EQ(cc::searchSettings.msPerMove, 2000u);
  EXPECT_EQ(cc::learningTableSize, cc::kDefaultLearningTableSize);
  // Closing a frame only schedules its deletion, so events are flushed before the store is read
  // back.
  frame->Close(true);
  frame = nullptr;
  test::flushGuiEvents();
  CProfileStore s;
  s.open(kPlayerProgramKey);
  // The fallback of -1 differs from each expected value, so an entry that was never written fails
  // the check.
  EXPECT_EQ(s.getInt("Options", "LearningTSize", -1), 3);
  EXPECT_EQ(s.getInt("Options", "TC", -1), 1);
  EXPECT_EQ(s.getInt("Options", "thinkingTime", -1), 2000);
  EXPECT_EQ(s.getInt("Options", "Language", -1), 1);
}

TEST_F(MainFrameTest, SavingStoresTheNinePlacementsAndTheOpenWindowFlags) {
  buildFrame();
  std::vector<wxFrame*> tools;
  for (int i = 0; i < kToolWindowCount; ++i) {
    auto* tool = new wxFrame(frame, wxID_ANY, "tool", wxPoint(30 + 10 * i, 40), wxSize(200, 150));
    tool->Show();
    frame->toolWindows().enter(static_cast<ToolWindow>(i), tool, {});
    tools.push_back(tool);
  }
  test::flushGuiEvents();
  frame->saveAllSettings();
  {
    // The block ends this store object before the second save below, which is then read through a
    // new one.
    CProfileStore s;
    s.open(kPlayerProgramKey);
    for (const char* name : {"Reflexion", "Logs", "Game status", "Comment", "MiniClockWindow", "Clock",
                             "Liste", "BarGraph", "MainWindow"}) {
      EXPECT_TRUE(parsePlacement(s.getString(kPlacementSection, name, "")).has_value()) << name;
    }
    for (const ToolWindowRow& t : kToolWindowRows) {
      EXPECT_EQ(s.getInt("Options", t.optionsFlag, -1), 1) << t.optionsFlag;
    }
  }
  // Each window leaves the registry under the slot it entered, before it is destroyed, so the next
  // save finds no window open and writes 0 for each flag.
  for (int i = 0; i < kToolWindowCount; ++i) frame->toolWindows().leave(static_cast<ToolWindow>(i), tools[static_cast<std::size_t>(i)]);
  for (wxFrame* tool : tools) tool->Destroy();
  test::flushGuiEvents();
  frame->saveAllSettings();
  CProfileStore s;
  s.open(kPlayerProgramKey);
  for (const ToolWindowRow& t : kToolWindowRows) {
    EXPECT_EQ(s.getInt("Options", t.optionsFlag, -1), 0) << t.optionsFlag;
  }
}

// The seventh and eighth numbers give the position: the full ten open the frame at (300, 200).
// Without the last one the whole text is refused, and the frame opens at (0, 0).
TEST_F(MainFrameTest, APlacementOfNineNumbersOpensTheFrameAtTheTopLeft) {
  storeOptions({}, "0,1,-1,-1,-1,-1,300,200,900,800");
  buildFrame();
  EXPECT_EQ(frame->GetPosition(), wxPoint(300, 200));
  frame->Destroy();
  frame = nullptr;
  test::flushGuiEvents();
  storeOptions({}, "0,1,-1,-1,-1,-1,300,200,900");
  buildFrame();
  EXPECT_EQ(frame->GetPosition(), wxPoint(0, 0));
}

}  // namespace
}  // namespace zm
