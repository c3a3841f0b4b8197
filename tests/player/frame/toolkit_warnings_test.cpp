// The toolkit says nothing while a player opens every window: GTK prints a
// critical or a warning on stderr for a control laid out smaller than its
// content or a call on the wrong widget, and each is a fault of ours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/bookctrl.h>
#include <wx/dialog.h>
#include <wx/propdlg.h>
#include <wx/textctrl.h>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/game_analysis.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/search/game_clock.h"
#include "platform/question/question_box.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/dialogs/about_dialog.h"
#include "player/dialogs/choose_language_dialog.h"
#include "player/dialogs/end_setup_dialog.h"
#include "player/dialogs/game_analysis_dialog.h"
#include "player/dialogs/game_status_dialog.h"
#include "player/dialogs/input_dialog.h"
#include "player/dialogs/set_time_dialog.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/sheets/engine_property_sheet.h"
#include "player/sheets/level_sheet.h"
#include "player/sheets/level_timing.h"
#include "player/text/command_ids.h"
#include "player/text/translated_text.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/config_home.h"
#include "tests/player/database/database_fixture.h"
#include "tests/player/dialogs/modal_runner.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"
#include "tests/player/sheets/engine_options_guard.h"
#include "tests/player/toolkit_messages.h"

namespace zm {
namespace {

// The Windows menu's commands: every tool window.
constexpr int kToolWindowCommands[] = {kCommandClock,      kCommandMiniClock, kCommandThinking,
                                       kCommandLogs,       kCommandGameList,  kCommandEvaluationBarGraph,
                                       kCommandGameStatus, kCommandComments,  kCommandSpanishComments};

// Shows a dialog modally, brings each page of a sheet to the front, and
// closes it.
void openAndClose(wxDialog& dialog) {
  test::runModal(dialog, [&dialog] {
    test::flushGuiEvents();
    if (auto* sheet = dynamic_cast<wxPropertySheetDialog*>(&dialog)) {
      for (std::size_t i = 0; i < sheet->GetBookCtrl()->GetPageCount(); ++i) {
        sheet->GetBookCtrl()->SetSelection(i);
        test::flushGuiEvents();
      }
    }
    dialog.EndModal(wxID_CANCEL);
  });
}

// Every multi-line field below `window` holds more lines than it shows, so
// that its scroll bar shows.
void fillMultiLineFields(wxWindow& window) {
  for (wxWindow* child : window.GetChildren()) {
    if (auto* field = dynamic_cast<wxTextCtrl*>(child); field != nullptr && field->IsMultiLine()) {
      wxString lines;
      for (int i = 1; i <= 30; ++i) lines += wxString::Format("line %d of a text longer than the field\n", i);
      field->ChangeValue(lines);
    }
    if (dynamic_cast<wxTopLevelWindow*>(child) == nullptr) fillMultiLineFields(*child);
  }
}

// Opens and closes every dialog and both sheets over `frame`; each is gone
// before its parent is.
void openEveryDialog(wxWindow* frame) {
  CAboutDialog about(frame);
  openAndClose(about);
  CChooseLanguageDialog chooser(frame);
  openAndClose(chooser);
  CInputDialog input(frame);
  input.prompt = std::string("Move number");
  openAndClose(input);
  CSetTimeDialog setTime(frame);
  openAndClose(setTime);
  CEndSetupDlg endSetup(frame);
  openAndClose(endSetup);
  cc::GameHeader header{};
  CGameStatusDialog status(frame, header);
  openAndClose(status);
  cc::AnalysisRequest request{};
  CAnalyseDialog analysis(frame, request, 10);
  openAndClose(analysis);
  CEnginePropertySheet options(frame);
  openAndClose(options);
  CLevelPropertySheet level(frame, currentTimingPageData(), [](const TimingPageData&) {});
  openAndClose(level);
}

class ToolkitWarnings : public test::FrameTest {
 protected:
  void TearDown() override {
    if (frame != nullptr && frame->databaseBrowser().open() != nullptr) frame->databaseBrowser().open()->Close();
    test::flushGuiEvents();
    test::forgetTestDatabase();
    FrameTest::TearDown();
  }
  test::EngineOptionsGuard guard;
  test::TemporaryFolder folder;
};

// A field's scroll bar needs more room than a line or two of text: every
// multi-line field, filled past its height in a window at its least size,
// is laid out with the room its scroll bar needs.
TEST_F(ToolkitWarnings, NoneWithEveryMultiLineFieldFilledPastItsHeightInWindowsAtTheirLeastSize) {
  const std::filesystem::path database = folder.path() / "games.zvd";
  test::writeTestDatabase(database, 5);
  storeDatabasePath(database);
  test::ToolkitMessages messages;
  buildFrame();
  for (const int command : kToolWindowCommands) send(command);
  openDatabaseBrowser(frame->databaseBrowser(), frame);
  test::flushGuiEvents();
  std::vector<wxTopLevelWindow*> windows;
  for (int kind = 0; kind < kToolWindowCount; ++kind) {
    if (wxTopLevelWindow* w = frame->toolWindows().open(static_cast<ToolWindow>(kind))) windows.push_back(w);
  }
  windows.push_back(frame->databaseBrowser().open());
  for (wxTopLevelWindow* window : windows) {
    fillMultiLineFields(*window);
    window->SetSize(window->GetMinSize());
  }
  test::flushGuiEvents();
  {
    // The game information dialog of a save, at its least size too; gone
    // before its parent.
    cc::GameHeader header{};
    CGameStatusDialog status(frame, header);
    test::runModal(status, [&status] {
      fillMultiLineFields(status);
      status.SetSize(status.GetMinSize());
      test::flushGuiEvents();
      status.EndModal(wxID_CANCEL);
    });
  }
  frame->databaseBrowser().open()->Close();
  frame->Destroy();
  frame = nullptr;
  test::flushGuiEvents();
  for (const std::string& line : messages.warnings()) ADD_FAILURE() << line;
}

TEST_F(ToolkitWarnings, NoneWhileTheMainWindowEveryToolWindowAndEveryDialogOpen) {
  const std::filesystem::path database = folder.path() / "games.zvd";
  test::writeTestDatabase(database, 5);
  storeDatabasePath(database);
  for (const Language language : {kFrench, kEnglish, kGerman, kSimplifiedChinese}) {
    cc::setLanguage(language);
    test::ToolkitMessages messages;
    buildFrame();
    for (const int command : kToolWindowCommands) send(command);
    openDatabaseBrowser(frame->databaseBrowser(), frame);
    test::flushGuiEvents();

    openEveryDialog(frame);

    if (frame->databaseBrowser().open() != nullptr) frame->databaseBrowser().open()->Close();
    frame->Destroy();
    frame = nullptr;
    test::flushGuiEvents();
    for (const std::string& line : messages.warnings()) ADD_FAILURE() << "language " << language << ": " << line;
  }
}

// A window manager frames the windows only after wx has sized them: what
// wx lays out before it learns the frame's borders must fit its content too.
TEST(ToolkitWarningsUnderAWindowManager, NoneAtStartUpWithEveryToolWindowOpen) {
  if (test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the start-up";
  test::runInChildUnderWindowManager("ToolkitWarningsUnderAWindowManager.StartUpOnTheManagersDisplay");
}

TEST(ToolkitWarningsUnderAWindowManager, StartUpOnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of NoneAtStartUp...";
  test::ToolkitMessages messages;
  ASSERT_TRUE(test::ensureGuiApp());
  ASSERT_TRUE(test::waitFor(windowManagerRunning)) << "openbox did not start";
  test::TemporaryConfigHome home;
  {
    CProfileStore s;
    ASSERT_TRUE(s.open(kPlayerProgramKey));
    s.writeInt("Options", "Language", static_cast<int>(kEnglish));
    for (const ToolWindowRow& names : kToolWindowRows) s.writeInt("Options", names.optionsFlag, 1);
    ASSERT_TRUE(s.close());
  }

  {
    // A first start asks the language before any window is up.
    CChooseLanguageDialog chooser(nullptr);
    openAndClose(chooser);
  }

  // Twice: a first start, and a restart with every placement stored.
  for (int start = 0; start < 2; ++start) {
    CMainWindow* frame = test::startProgramRefusingNewGame();
    ASSERT_NE(frame, nullptr);
    std::vector<wxTopLevelWindow*> windows = {frame};
    for (const ToolWindowRow& names : kToolWindowRows) {
      ASSERT_TRUE(frame->toolWindows().isOpen(names.window)) << names.placement;
      windows.push_back(frame->toolWindows().open(names.window));
    }
    EXPECT_TRUE(test::waitFor([&] {
      for (const wxTopLevelWindow* w : windows) {
        if (awaitingWindowManager(w) || !w->IsShownOnScreen()) return false;
      }
      return true;
    }));
    test::flushGuiEvents();
    // The dialogs too, as a window manager frames them.
    if (start == 1) openEveryDialog(frame);
    mainFrame()->Close(true);
    EXPECT_TRUE(test::waitFor([] { return mainFrame() == nullptr; }));
  }
  for (const std::string& line : messages.warnings()) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace zm
