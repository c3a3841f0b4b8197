// Tomesmith as a user works it: its dialog run modally on a display of its
// own under a window manager, driven with the pointer and the keyboard
// through the X server (xdotool) while a build runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "book_builder/book_table.h"
#include "book_builder/dialog/get_folder_dialog.h"
#include "book_builder/dialog/tomesmith_dialog.h"
#include "book_builder/dialog/tomesmith_host.h"
#include "book_builder/dialog/tomesmith_settings.h"
#include "book_builder/game_collection.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/game_header.h"
#include "platform/settings/window_placement.h"
#include "tests/book_builder/book_games.h"
#include "tests/player/config_home.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"
#include "tests/support/file_bytes.h"
#include "tests/support/game_guard.h"
#include "tests/support/positions.h"
#include "tests/support/steps.h"
#include "tests/support/zobrist_tables_guard.h"

namespace bb {
namespace {

namespace fs = std::filesystem;
using zm::test::clickAt;
using zm::test::screenPointOf;

TEST(TomesmithRealInput, TheDialogStaysUsableWhileABookIsBuilt) {
  if (zm::test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the session";
  if (!zm::test::haveXdotool()) GTEST_SKIP() << "needs xdotool (scripts/install-deps)";
  zm::test::runInChildUnderWindowManager("TomesmithRealInput.SessionOnTheManagersDisplay", 120);
}

// What the user does, one step after the other, each once the last one
// showed its effect and the keys typed for it are all in.
using cc::test::Steps;

// The program's host. A build of a few games would be over before the first
// click: it waits in its message pump while the user works the dialog, as a
// long build would, until Stop ends it.
class WaitingHost : public TomesmithHost {
 public:
  explicit WaitingHost(Steps& steps) : steps_(steps) { cc::installHost(this); }
  ~WaitingHost() override { cc::installHost(nullptr); }
  void pumpMessages() override {
    TomesmithHost::pumpMessages();
    while (stopRequested == 0 && !steps_.finished()) {
      TomesmithHost::pumpMessages();
      steps_.poll();
      wxMilliSleep(10);
    }
  }

 private:
  Steps& steps_;
};

// Runs the steps from any event loop: the dialog's, or that of a dialog it
// opens while the build waits in its pump.
// After a failed step the dialogs still open are ended.
class StepTimer : public wxTimer {
 public:
  StepTimer(Steps& steps, std::function<void()> afterFailure) : steps_(steps), afterFailure_(std::move(afterFailure)) {
    Start(100);
  }
  void Notify() override {
    steps_.poll();
    if (steps_.failed()) afterFailure_();
  }

 private:
  Steps& steps_;
  std::function<void()> afterFailure_;
};

// The folder dialog while it is open.
class FolderDialogSeen : public wxModalDialogHook {
 public:
  FolderDialogSeen() { Register(); }
  ~FolderDialogSeen() override { Unregister(); }
  CGetFolderDlg* dialog = nullptr;

 protected:
  int Enter(wxDialog* d) override {
    if (auto* folder = dynamic_cast<CGetFolderDlg*>(d)) dialog = folder;
    return wxID_NONE;
  }
  void Exit(wxDialog* d) override {
    if (d == dialog) dialog = nullptr;
  }
};

TEST(TomesmithRealInput, SessionOnTheManagersDisplay) {
  if (!zm::test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of TheDialogStaysUsable...";
  ASSERT_TRUE(zm::test::ensureGuiApp());
  ASSERT_TRUE(zm::test::waitFor(zm::windowManagerRunning)) << "openbox did not start";
  const cc::test::GameGuard engine;
  const cc::test::ZobristTablesGuard keys;
  cc::test::ensureZobristTables();
  zm::test::TemporaryConfigHome home;
  const fs::path started = home.path() / "started";
  const fs::path work = home.path() / "work";
  fs::create_directories(started);
  fs::create_directories(work / "Red/Tournament");
  const fs::path before = fs::current_path();
  fs::current_path(started);
  for (const char* third : {"h0g2", "b0c2", "i0i1", "a0a1"}) {
    test::loadGame({"h2e2", "h9g7", third, "i9h9"});
    ASSERT_EQ(cc::writeBinaryGame(work / "Red/Tournament" / (std::string(third) + ".egf"), cc::defaultGameHeader, 7), 0);
  }
  ASSERT_TRUE(writeSettings({work.string(), "MYBOOK", 40}));

  Steps steps;
  steps.waitWhile([] { return !zm::test::xdotoolIdle(); });
  // After a failed step the build stops.
  steps.onFailure([] { requestStop(); });
  WaitingHost host(steps);
  FolderDialogSeen folderDialog;
  CTomesmithDlg dialog;
  const auto control = [&dialog](int id) { return dialog.FindWindow(id); };
  const auto text = [&control](int id) { return dynamic_cast<wxTextCtrl*>(control(id))->GetValue().utf8_string(); };
  const auto click = [&control](int id) { clickAt(screenPointOf(control(id))); };

  steps.add("the dialog shown", {}, [&] { return dialog.IsShown() && dialog.IsActive(); });
  // With no build running Stop can be clicked, and the build that follows
  // runs all the same.
  steps.add("Stop before any build", [&] {
    stopRequested = 0;
    click(kStopButton);
  }, [] { return stopRequested != 0; });
  steps.add("Create Book", [&] { click(kCreateBookButton); }, [&] { return dialog.isBuilding(); });
  steps.add("the depth typed while the build runs", [&] {
    const wxPoint p = screenPointOf(control(kDepthEdit));
    zm::test::xdotool({"mousemove", "--sync", std::to_string(p.x), std::to_string(p.y), "click", "1", "key",
                       "--delay", "60", "ctrl+a", "1", "2"});
  }, [&] { return text(kDepthEdit) == "12"; });
  steps.add("Check Score clicked while the build runs", [&] { click(kCheckScoreBox); },
            [&] { return dynamic_cast<wxCheckBox*>(control(kCheckScoreBox))->GetValue(); });
  steps.add("\"...\" while the build runs", [&] { click(kChooseFolderButton); },
            [&] { return folderDialog.dialog != nullptr && folderDialog.dialog->IsShown() && folderDialog.dialog->IsActive(); });
  // OK with the folder text left empty: the working folder becomes empty.
  steps.add("OK in the folder dialog", [&] { clickAt(screenPointOf(folderDialog.dialog->FindWindow(wxID_OK))); },
            [&] { return folderDialog.dialog == nullptr && text(kWorkDirEdit).empty(); });
  steps.add("Stop", [&] { click(kStopButton); },
            [&] { return !dialog.isBuilding() && dialog.lastOutcome() == BuildOutcome::Stopped; });
  steps.add("the book of the build", [&] {
    // The build waited before its first move all along: Stop ends it, and
    // that move, red's first of a tournament game, is counted.
    EXPECT_EQ(nbTomesmithEntries, 1);
    test::loadGame({});
    const std::vector<cc::BookMoveEntry> first = test::slotMoves(test::currentSquares(), cc::Red);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].move, cc::test::mv("h2e2"));
    EXPECT_EQ(first[0].weight, 10000);
    // Written where the build was started, whatever the fields say now.
    EXPECT_TRUE(fs::is_regular_file(work / "MYBOOK"));
    const std::string log = text(kLogEdit);
    EXPECT_NE(log.find("stopped"), std::string::npos) << log;
    EXPECT_NE(log.find("SUM UP"), std::string::npos) << log;
  }, {});
  steps.add("Close from the window manager", [] { zm::test::xdotool({"key", "alt+F4"}); },
            [&] { return dialog.isClosed(); });

  {
    StepTimer timer(steps, [&] {
      if (folderDialog.dialog != nullptr) folderDialog.dialog->EndModal(wxID_CANCEL);
      else if (!dialog.isBuilding() && dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
  }
  // The last step's effect came with the end of the dialog.
  EXPECT_TRUE(zm::test::waitFor([&] {
    steps.poll();
    return steps.finished();
  }));
  EXPECT_TRUE(zm::test::waitFor(zm::test::xdotoolIdle));
  // What the fields held when the dialog closed is stored.
  const TomesmithSettings stored = readSettings("elsewhere", false);
  EXPECT_EQ(stored.workDir, "");
  EXPECT_EQ(stored.workFile, "MYBOOK");
  EXPECT_EQ(stored.bookDepth, 12);
  clearBookTables();
  fs::current_path(before);
}

TEST(TomesmithRealInput, TheOverwriteQuestionLeftUnansweredKeepsTheBook) {
  if (zm::test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the session";
  if (!zm::test::haveXdotool()) GTEST_SKIP() << "needs xdotool (scripts/install-deps)";
  zm::test::runInChildUnderWindowManager("TomesmithRealInput.OverwriteQuestionOnTheManagersDisplay", 90);
}

// "Overwrite file ... ?" asked as Create Book finds the book there, left with
// Escape and with its close box: neither is a Yes, the older book stays and
// no build runs.
TEST(TomesmithRealInput, OverwriteQuestionOnTheManagersDisplay) {
  if (!zm::test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of TheOverwriteQuestion...";
  ASSERT_TRUE(zm::test::ensureGuiApp());
  ASSERT_TRUE(zm::test::waitFor(zm::windowManagerRunning)) << "openbox did not start";
  const cc::test::GameGuard engine;
  const cc::test::ZobristTablesGuard keys;
  cc::test::ensureZobristTables();
  zm::test::TemporaryConfigHome home;
  const fs::path work = home.path() / "work";
  fs::create_directories(work / "Red/Tournament");
  test::loadGame({"h2e2", "h9g7"});
  ASSERT_EQ(cc::writeBinaryGame(work / "Red/Tournament/game.egf", cc::defaultGameHeader, 7), 0);
  ASSERT_TRUE(writeSettings({work.string(), "MYBOOK", 40}));
  std::ofstream(work / "MYBOOK", std::ios::binary) << "the older book";

  // Should the question be taken for a Yes, the build runs as the program's.
  TomesmithHost host;
  cc::installHost(&host);
  Steps steps;
  steps.waitWhile([] { return !zm::test::xdotoolIdle(); });
  zm::test::DialogAnswer dialogs;
  dialogs.leaveOpen({"bb::CTomesmithDlg", "wxGenericMessageDialog", "wxMessageDialog"});
  CTomesmithDlg dialog;
  const auto keysDone = [] { return zm::test::xdotoolIdle(); };
  const auto asking = [&] { return dynamic_cast<wxMessageDialogBase*>(dialogs.current()) != nullptr; };
  steps.add("the dialog shown", {}, [&] { return dialog.IsShown() && dialog.IsActive(); });
  constexpr const char* kCaption = "Simple Tomesmith";
  for (const zm::test::Leaving& leaving : zm::test::kLeavings) {
    const std::string name = std::string("Overwrite left with ") + leaving.name;
    steps.add(name + ": asked", [&] {
      dialogs.clear();
      clickAt(screenPointOf(dialog.FindWindow(kCreateBookButton)));
    }, [&] {
      const zm::test::ServerWindow box = zm::test::serverWindowTitled(kCaption);
      return keysDone() && asking() && box.viewable && box.focused && box.frameTop > 0;
    });
    steps.add(name + ": left", [&] { leaving.act(kCaption); }, [&] { return keysDone() && !asking(); }, 10);
    steps.add(name + ": nothing done", {}, [&, name] {
      EXPECT_EQ(dialog.lastOutcome(), BuildOutcome::Declined) << name;
      EXPECT_EQ(cc::test::fileBytes(work / "MYBOOK"), "the older book") << name;
      return !dialog.isBuilding() && dialog.IsActive();
    });
  }
  steps.add("Close from the window manager", [] { zm::test::xdotool({"key", "alt+F4"}); },
            [&] { return dialog.isClosed(); });
  {
    StepTimer timer(steps, [&] {
      if (asking()) zm::test::typeKeys({"Escape"});
      else if (!dialog.isBuilding() && dialog.IsModal()) dialog.EndModal(wxID_CANCEL);
    });
    dialog.ShowModal();
  }
  EXPECT_TRUE(zm::test::waitFor([&] {
    steps.poll();
    return steps.finished();
  }));
  EXPECT_FALSE(steps.failed());
  EXPECT_TRUE(zm::test::waitFor(zm::test::xdotoolIdle));
  cc::installHost(nullptr);
  clearBookTables();
}

}  // namespace
}  // namespace bb
