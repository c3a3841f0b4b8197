// The interface's language changed as a user changes it, while the computer
// ponders: with the languages button, from the Preferences menu and from the
// languages drop-down, the database browser and every tool window open. Each
// change reaches every window at once, the search running on; a change that
// came while a toolbar's drop-down was shown reaches its menus once it has
// closed, and is then done with: a later drop-down does not bring it back.
// And the toolkit says nothing all along.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/commands/option_commands.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/frame/tool_windows.h"
#include "player/frame/toolbars.h"
#include "player/main_window.h"
#include "player/program/program_host.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"
#include "player/windows/game_status_window.h"
#include "tests/player/board/board_points.h"
#include "tests/player/config_home.h"
#include "tests/player/database/database_fixture.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/menu_bar_keys.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/shown_texts.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"
#include "tests/player/toolkit_messages.h"
#include "tests/support/steps.h"

namespace zm {
namespace {

using test::clickAt;
using test::waitFor;

TEST(LanguageChange, ReachesEveryWindowAtOnceWhileTheComputerPonders) {
  test::runSessionUnderWindowManager("LanguageChangeSession.OnTheManagersDisplay", 300);
}

// The shown toolbar that holds the button.
const wxToolBar* shownToolbarWith(const CMainWindow& frame, int command) {
  for (const ToolbarShape& shape : kToolbarShapes) {
    const wxToolBar* bar = frame.toolbars().bar(shape.kind);
    if (bar != nullptr && bar->IsShown() && bar->FindById(toWxId(command)) != nullptr) return bar;
  }
  return nullptr;
}

// A drop-down button on the screen: its arrow at its right end, or the
// button itself left of it.
std::optional<wxPoint> dropDownPoint(const CMainWindow& frame, int command, bool arrow) {
  const wxToolBar* bar = shownToolbarWith(frame, command);
  if (bar == nullptr) return std::nullopt;
  const std::optional<wxRect> tool = test::toolScreenRect(*bar, toWxId(command));
  if (!tool) return std::nullopt;
  return wxPoint(arrow ? tool->GetRight() - 6 : tool->x + (tool->width - 14) / 2, tool->y + tool->height / 2);
}

bool pondering() { return cc::searchView().state == cc::StatePonder; }

// The first lines of what stands apart from the language, for a failed step.
std::string apartFrom(const CMainWindow& frame, std::uint32_t language) {
  const std::vector<std::string> lines = test::notInLanguage(frame, language);
  std::string out = "language " + std::to_string(languageIndex()) + ", wanted " + std::to_string(language);
  for (std::size_t i = 0; i < lines.size() && i < 6; ++i) out += "\n  " + lines[i];
  if (lines.size() > 6) out += "\n  and " + std::to_string(lines.size() - 6) + " more";
  return out;
}

bool boardSizeMenuHas(const test::SeenPopup& popup, int command) { return popup.item(toWxId(command)) != nullptr; }

// The program with every tool window open, quick engine moves and
// pondering, a database of a few games at hand.
std::vector<test::StoredSetting> everyToolWindowAndPondering() {
  std::vector<test::StoredSetting> own = {
      {"Board size", 2}, {"TC", cc::TimePerMove}, {"thinkingTime", 500}, {"Ponder", 1}};
  for (const ToolWindowRow& names : kToolWindowRows) own.emplace_back(names.optionsFlag, 1);
  return own;
}

void startWithEveryToolWindow(CMainWindow*& frame, const std::filesystem::path& database) {
  test::writeTestDatabase(database, 6);
  storeDatabasePath(database);
  startEngineServices();
  frame = test::startProgramOnScreen();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(waitFor([&] {
    for (const ToolWindowRow& names : kToolWindowRows) {
      const wxTopLevelWindow* w = frame->toolWindows().open(names.window);
      if (w == nullptr || !w->IsShown() || awaitingWindowManager(w)) return false;
    }
    return true;
  })) << "the windows did not all open";
}

// What the session's steps share: the program's windows, the steps, the
// dialogs and popups the user answers, and the language every window is
// awaited in.
struct LanguageSteps {
  explicit LanguageSteps(CMainWindow& program) : frame(&program), canvas(*program.boardCanvas()) {
    steps.describeWith([this] {
      return apartFrom(*frame, wanted) + (pondering() ? "\n  pondering" : "\n  not pondering") +
             (frame->toolbars().dropDownShown() ? ", a drop-down shown" : "") +
             (test::keyboardGrabbed() ? ", the keyboard grabbed" : "");
    });
  }

  void answerPopups(std::vector<std::string> keys) {
    popups.emplace();
    popups->answerWith(std::move(keys));
  }
  // The user clicks a drop-down's arrow, or the button beside it.
  void clickToolbar(int command, bool arrow) const {
    const std::optional<wxPoint> point = dropDownPoint(*frame, command, arrow);
    ASSERT_TRUE(point.has_value());
    clickAt(*point);
  }
  bool popupDone() const {
    return test::xdotoolIdle() && popups && !popups->seen().empty() && !frame->toolbars().dropDownShown() &&
           !test::keyboardGrabbed();
  }
  static bool keysDone() { return test::xdotoolIdle(); }
  // The board size drop-down, opened and closed with Escape, holds the item
  // `shown` of the language the step expects and not `other`.
  void boardSizeDropDownShows(const std::string& name, int shown, int other) {
    steps.add(
        name,
        [this] {
          answerPopups({"Escape"});
          clickToolbar(kCommandNextBoardSize, true);
        },
        [this, shown, other] {
          if (!popupDone()) return false;
          EXPECT_TRUE(boardSizeMenuHas(popups->seen().back(), shown));
          EXPECT_FALSE(boardSizeMenuHas(popups->seen().back(), other));
          return true;
        });
  }
  wxPoint riverPoint() const {
    const PixelPoint p = test::squareCentre(canvas.geometry(), "e5");
    return test::screenPointOf(&canvas, wxPoint(p.x, p.y + canvas.geometry().cell / 2));
  }
  void clickRiver(const std::string& why) {
    steps.add(
        "a click on the river " + why, [this] { clickAt(riverPoint()); },
        [this] { return keysDone() && frame->IsActive(); });
  }
  // The menu opened first, its item chosen once it holds the keyboard: a
  // busy program opens it late.
  void fromMenuBar(const std::string& name, int command, std::function<bool()> done) {
    const auto keys = std::make_shared<std::vector<std::string>>();
    const auto sent = std::make_shared<std::chrono::steady_clock::time_point>();
    clickRiver("before " + name);
    steps.add(
        name + ": its menu",
        [this, command, keys, sent] {
          *keys = test::menuBarKeys(*frame, command);
          ASSERT_FALSE(keys->empty()) << "no item " << command << " in the menu bar";
          *sent = std::chrono::steady_clock::now();
          test::xdotool({"key", keys->front()});
        },
        [keys, sent] {
          if (!test::xdotoolIdle()) return false;
          if (test::keyboardGrabbed()) return true;
          // A key a loaded program lost is given again.
          if (std::chrono::steady_clock::now() - *sent > std::chrono::seconds(3)) {
            *sent = std::chrono::steady_clock::now();
            test::xdotool({"key", keys->front()});
          }
          return false;
        });
    steps.add(name, [keys] {
      std::vector<std::string> rest = {"key", "--delay", "150"};
      rest.insert(rest.end(), keys->begin() + 1, keys->end());
      test::xdotool(rest);
    }, [done = std::move(done)] { return test::xdotoolIdle() && !test::keyboardGrabbed() && done(); });
  }
  // Every window in the language, while the engine ponders on.
  bool inLanguage(std::uint32_t language) {
    wanted = language;
    return pondering() && languageIndex() == language && test::notInLanguage(*frame, language).empty();
  }

  CMainWindow* frame;
  BoardCanvas& canvas;
  // A dialog the session did not ask for is closed, so that it fails on what
  // it checks instead of waiting in the dialog.
  test::DialogAnswer dialogs;
  // Popups are answered only where a step asks for it.
  std::optional<test::PopupAnswer> popups;
  cc::test::Steps steps{cc::test::Steps::Lines::Timed};
  std::uint32_t wanted = kEnglish;
};

// ---- a two-line comment typed into Game information's comment field
void addCommentSteps(LanguageSteps& s) {
  s.clickRiver("to begin");
  const auto statusComment = [frame = s.frame]() -> wxTextCtrl* {
    auto* status = frame->toolWindows().find<CGameStatusWindow>();
    return status != nullptr ? dynamic_cast<wxTextCtrl*>(status->FindWindow(kStatusCommentId)) : nullptr;
  };
  s.steps.add(
      "a click in Game information's comment field",
      [statusComment] {
        ASSERT_NE(statusComment(), nullptr);
        clickAt(test::screenPointOf(statusComment()));
      },
      [statusComment] { return test::xdotoolIdle() && wxWindow::FindFocus() == statusComment(); });
  s.steps.add(
      "a two-line comment typed there",
      [statusComment] {
        // Each part once the field holds the one before: typed at once, a loaded
        // machine could take them out of order.
        const auto holds = [statusComment](const char* text) {
          return [statusComment, text] { return statusComment()->GetValue() == text; };
        };
        test::xdotoolWhen(
            {{{"type", "--delay", "40", "first line"}, {}, ""},
             {{"key", "Return"}, holds("first line"), "the comment's first line"},
             {{"type", "--delay", "40", "second line"}, holds("first line\n"), "the comment's new line"}});
      },
      [statusComment] {
        return test::xdotoolIdle() && statusComment()->GetValue() == "first line\nsecond line";
      });
  s.clickRiver("after the comment");
}

// ---- the database browser opened and put aside; the user's move, which
// the engine answers and then ponders on
void addBrowserAndMoveSteps(LanguageSteps& s) {
  CMainWindow* frame = s.frame;
  s.fromMenuBar("Database, Browse database", kCommandBrowseDatabase, [frame] {
    const CDatabaseDialog* browser = frame->databaseBrowser().open();
    return browser != nullptr && browser->IsShown() && !awaitingWindowManager(browser);
  });
  s.steps.add(
      "the browser put aside, clear of the main window",
      [frame] {
        CDatabaseDialog* browser = frame->databaseBrowser().open();
        const wxRect screen = wxDisplay(0u).GetClientArea();
        browser->Move(screen.GetRight() - browser->GetSize().x, screen.GetBottom() - browser->GetSize().y);
      },
      [frame] {
        const CDatabaseDialog* browser = frame->databaseBrowser().open();
        return !awaitingWindowManager(browser) &&
               !browser->GetScreenRect().Intersects(frame->GetScreenRect());
      });
  s.clickRiver("before the move");
  s.steps.add(
      "the user's move; the engine answers, then ponders",
      [&s] {
        const PixelPoint a = test::squareCentre(s.canvas.geometry(), "h2");
        const PixelPoint b = test::squareCentre(s.canvas.geometry(), "e2");
        const wxPoint from = test::screenPointOf(&s.canvas, wxPoint(a.x, a.y));
        const wxPoint to = test::screenPointOf(&s.canvas, wxPoint(b.x, b.y));
        test::dragInProgram(from, to);
      },
      [] { return test::xdotoolIdle() && pondering() && cc::gameView().length == 2; }, 60);
}

// ---- the language changed while the engine ponders: by the languages
// button, from the Preferences menu and from the languages drop-down
void addChangesWhileTheEnginePondersSteps(LanguageSteps& s) {
  s.steps.add(
      "the languages button while the engine ponders: Spanish",
      [&s] { s.clickToolbar(kCommandNextLanguage, false); },
      [&s] { return s.keysDone() && s.inLanguage(kSpanish); }, 15);
  s.fromMenuBar("Preferences, Language, Deutsch while the engine ponders", kCommandLanguageDeutsch,
                [&s] { return s.inLanguage(kGerman); });
  s.steps.add(
      "the languages drop-down, simplified Chinese while the engine ponders",
      [&s] {
        s.answerPopups({"Down", "Down", "Down", "Down", "Down", "Return"});
        s.clickToolbar(kCommandNextLanguage, true);
      },
      [&s] { return s.popupDone() && s.inLanguage(kSimplifiedChinese); }, 15);
}

// ---- a change that comes while a drop-down is shown: its menu stays whole,
// and the toolbars take the language once it has closed.
void addChangeWhileADropDownIsShownSteps(LanguageSteps& s) {
  s.steps.add(
      "the board style drop-down shown",
      [&s] {
        s.popups.reset();
        s.clickToolbar(kCommandBoardStyle, true);
      },
      [&s] { return s.keysDone() && s.frame->toolbars().dropDownShown() && test::keyboardGrabbed(); });
  s.steps.add(
      "French chosen while it is shown",
      [&s] {
        s.wanted = kFrench;
        wxCommandEvent choose(wxEVT_MENU, toWxId(kCommandLanguageFrancais));
        choose.SetEventObject(s.frame);
        s.frame->GetEventHandler()->ProcessEvent(choose);
      },
      [&s] {
        const wxMenuBar* bar = s.frame->GetMenuBar();
        const std::unique_ptr<wxMenuBar> french(buildMenuBar(kFrench));
        return s.frame->toolbars().dropDownShown() && bar != nullptr &&
               test::menuLabels(*bar) == test::menuLabels(*french);
      });
  s.steps.add(
      "Escape closes it: French everywhere at once", [] { test::typeKeys({"Escape"}); },
      [&s] {
        return s.keysDone() && !s.frame->toolbars().dropDownShown() && !test::keyboardGrabbed() &&
               s.inLanguage(kFrench);
      },
      15);
  s.boardSizeDropDownShows("the board size drop-down shows the sizes in French", kCommandBoardSize3,
                           kCommandBoardSize3InChinese);
}

// ---- then the language changes while no drop-down is shown; a later
// drop-down must not put the held-back French back.
void addChangeWithNoDropDownShownSteps(LanguageSteps& s) {
  s.fromMenuBar("Preferences, Language, simplified Chinese", kCommandLanguageSimplifiedChinese,
                [&s] { return s.inLanguage(kSimplifiedChinese); });
  s.steps.add(
      "the board style drop-down shown and closed",
      [&s] {
        s.answerPopups({"Escape"});
        s.clickToolbar(kCommandBoardStyle, true);
      },
      [&s] { return s.popupDone(); });
  s.boardSizeDropDownShows("the board size drop-down still shows the sizes in Chinese",
                           kCommandBoardSize3InChinese, kCommandBoardSize3);
  s.steps.add("every window still in simplified Chinese", {},
              [&s] { return s.inLanguage(kSimplifiedChinese); });
  s.steps.add(
      "the languages button: traditional Chinese, the engine still pondering",
      [&s] { s.clickToolbar(kCommandNextLanguage, false); },
      [&s] { return s.keysDone() && s.inLanguage(kTraditionalChinese); }, 15);
}

// Runs the steps, the engine brought to rest last: the session's loop waits
// below the ponder search, which ends first. A failed step leaves nothing
// searching on.
bool runTheSteps(LanguageSteps& s) {
  s.steps.add(
      "the engine at rest", [] { setPondering(false); },
      [] { return cc::searchView().state == cc::StateIdle; });
  s.steps.waitWhile([] { return !test::xdotoolIdle(); });
  s.steps.onFailure([] {
    setPondering(false);
    cc::stopSearch(cc::StopNone);
  });
  return test::runStepsOnTimer(s.steps);
}

TEST(LanguageChangeSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of LanguageChange";
  test::ToolkitMessages messages;
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(opening.open(everyToolWindowAndPondering()));
  test::TemporaryFolder folder;
  CMainWindow* frame = nullptr;
  ASSERT_NO_FATAL_FAILURE(startWithEveryToolWindow(frame, folder.path() / "games.zvd"));
  LanguageSteps s(*frame);
  addCommentSteps(s);
  addBrowserAndMoveSteps(s);
  addChangesWhileTheEnginePondersSteps(s);
  addChangeWhileADropDownIsShownSteps(s);
  addChangeWithNoDropDownShownSteps(s);
  EXPECT_TRUE(runTheSteps(s));

  s.popups.reset();
  test::closeProgramOfSession(frame);
  test::forgetTestDatabase();
  for (const std::string& line : messages.warnings()) ADD_FAILURE() << "the toolkit said: " << line;
}

}  // namespace
}  // namespace zm
