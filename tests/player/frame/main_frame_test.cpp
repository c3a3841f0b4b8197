// The main frame built from stored settings and storing them again.
#include "player/main_window.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

#include "cc_engine/records/move_notation.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/learning_table.h"
#include "player/frame/engine_options.h"
#include "player/frame/tool_windows.h"
#include "player/settings/profile_store.h"
#include "player/settings/window_placement.h"
#include "player/text/translated_text.h"
#include "tests/player/config_home.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

class MainFrameTest : public ::testing::Test {
 protected:
  test::TemporaryConfigHome home;
  std::uint32_t savedLanguage = languageIndex;
  CMainWindow* frame = nullptr;

  void SetUp() override {
    ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
    languageIndex = kEnglish;
  }
  void TearDown() override {
    if (frame != nullptr) frame->Destroy();
    test::flushGuiEvents();
    languageIndex = savedLanguage;
    handEngineDefaults();
  }

  // Other tests of this program expect the engine's default options.
  static void handEngineDefaults() {
    handEngineOptions(FrameSettings{});
    applyStoredTimeControl(FrameSettings{});
  }

  static void store(std::initializer_list<std::pair<const char*, int>> options,
                    const char* mainPlacement = nullptr) {
    CProfileStore s;
    ASSERT_TRUE(s.open(kPlayerProgramKey));
    for (const auto& [key, value] : options) s.writeInt("Options", key, value);
    if (mainPlacement != nullptr) s.writeString(kPlacementSection, "MainWindow", mainPlacement);
    ASSERT_TRUE(s.close());
  }

  void build() {
    frame = new CMainWindow();
    frame->Show();
    test::flushGuiEvents();
  }
};

TEST_F(MainFrameTest, OutOfRangeSettingsReachTheFrameAndTheEngineClamped) {
  store({{"Board size", 9},
         {"Pieces Set", 0},
         {"Board type", 99},
         {"Animation Speed", 5},
         {"Board coordinate", 8},
         {"Notation type", 42},
         {"TC", 2},
         {"searchDepth", 1000},
         {"Permanent Analysis", 1}});
  build();
  const FrameSettings& s = frame->settings();
  EXPECT_EQ(s.boardSize, 1);
  EXPECT_EQ(s.pieceSet, 4u);
  EXPECT_EQ(s.boardType, 15u);
  EXPECT_EQ(s.animationSpeed, 2u);
  EXPECT_EQ(s.boardCoordinate, 0u);
  EXPECT_EQ(s.permanentAnalysis, 0u);
  EXPECT_EQ(cc::notationType, 0u);
  EXPECT_EQ(cc::timeControlMode, 2u);
  EXPECT_EQ(cc::searchLevel, 127);
}

TEST_F(MainFrameTest, ACleanStartPlaysByTimeAndStoresTheDefaultLearningTableAsThree) {
  build();
  EXPECT_EQ(cc::timeControlMode, 1u);
  EXPECT_EQ(cc::msPerMove, 2000u);
  EXPECT_EQ(cc::learningTableSize, cc::kDefaultLearningTableSize);
  frame->Close(true);
  frame = nullptr;
  test::flushGuiEvents();
  CProfileStore s;
  s.open(kPlayerProgramKey);
  EXPECT_EQ(s.getInt("Options", "LearningTSize", -1), 3);
  EXPECT_EQ(s.getInt("Options", "TC", -1), 1);
  EXPECT_EQ(s.getInt("Options", "thinkingTime", -1), 2000);
  EXPECT_EQ(s.getInt("Options", "Language", -1), 1);
}

TEST_F(MainFrameTest, SavingStoresTheNinePlacementsAndTheOpenWindowFlags) {
  build();
  std::vector<wxFrame*> tools;
  for (int i = 0; i < kToolWindowCount; ++i) {
    auto* tool = new wxFrame(frame, wxID_ANY, "tool", wxPoint(30 + 10 * i, 40), wxSize(200, 150));
    tool->Show();
    openToolWindow(static_cast<ToolWindow>(i)) = tool;
    tools.push_back(tool);
  }
  test::flushGuiEvents();
  frame->saveAllSettings();
  {
    CProfileStore s;
    s.open(kPlayerProgramKey);
    for (const char* name : {"Reflexion", "Logs", "Game status", "Comment", "MiniClockWindow", "Clock",
                             "Liste", "BarGraph", "MainWindow"}) {
      EXPECT_TRUE(parsePlacement(s.getString(kPlacementSection, name, "")).has_value()) << name;
    }
    for (const ToolWindowNames& t : kToolWindowNames) {
      EXPECT_EQ(s.getInt("Options", t.optionsFlag, -1), 1) << t.optionsFlag;
    }
  }
  for (int i = 0; i < kToolWindowCount; ++i) openToolWindow(static_cast<ToolWindow>(i)) = nullptr;
  for (wxFrame* tool : tools) tool->Destroy();
  test::flushGuiEvents();
  frame->saveAllSettings();
  CProfileStore s;
  s.open(kPlayerProgramKey);
  for (const ToolWindowNames& t : kToolWindowNames) {
    EXPECT_EQ(s.getInt("Options", t.optionsFlag, -1), 0) << t.optionsFlag;
  }
}

TEST_F(MainFrameTest, APlacementOfNineNumbersOpensTheFrameAtTheTopLeft) {
  store({}, "0,1,-1,-1,-1,-1,300,200,900,800");
  build();
  EXPECT_EQ(frame->GetPosition(), wxPoint(300, 200));
  frame->Destroy();
  frame = nullptr;
  test::flushGuiEvents();
  store({}, "0,1,-1,-1,-1,-1,300,200,900");
  build();
  EXPECT_EQ(frame->GetPosition(), wxPoint(0, 0));
}

}  // namespace
}  // namespace zm
