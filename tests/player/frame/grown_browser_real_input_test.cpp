// The database browser, put aside at the screen's bottom-right corner on a
// laptop's screen, grows to its captions at each change of language: every
// language the menus hold chosen in turn as a user chooses it, from the
// menu bar by keys. After each change the browser stands whole on the
// screen, moved in by no more than it ran over.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <wx/display.h>

#include "platform/settings/window_placement.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/main_window.h"
#include "player/program/program_host.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"
#include "tests/player/database/database_fixture.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/menu_bar_keys.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/session/session.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/support/steps.h"

namespace zm {
namespace {

using test::text;
using test::workArea;

TEST(GrownBrowser, StaysWholeOnTheScreenAfterEachLanguageChange) {
  test::runSessionUnderWindowManager("GrownBrowserSession.OnTheManagersDisplay", 120, {1024, 768, {}});
}

// The browser as the user sees it: framed, standing where the program last
// put it, at the size the program last gave it.
bool settled(const wxTopLevelWindow* window) {
  if (window == nullptr || !window->IsShown() || awaitingWindowManager(window)) return false;
  const test::ServerWindow server = test::serverWindowOf(window);
  return server.viewable && server.framed && server.size == window->GetClientSize() &&
         test::standsWherePlaced(window);
}

struct LanguageChoice {
  const char* name;
  std::uint32_t language;
  int command;  // its item in the menu bar
};
// From English, each other language in turn and back.
const LanguageChoice kChoices[] = {
    {"French", kFrench, kCommandLanguageFrancais},
    {"Spanish", kSpanish, kCommandLanguageEspanol},
    {"German", kGerman, kCommandLanguageDeutsch},
    {"simplified Chinese", kSimplifiedChinese, kCommandLanguageSimplifiedChinese},
    {"English", kEnglish, kCommandLanguageEnglish},
};

TEST(GrownBrowserSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of GrownBrowser";
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(opening.open({}));
  test::TemporaryFolder folder;
  test::writeTestDatabase(folder.path() / "games.zvd", 6);
  storeDatabasePath(folder.path() / "games.zvd");
  startEngineServices();
  CMainWindow* frame = test::startProgramOnScreen();
  ASSERT_NE(frame, nullptr);
  const auto browser = [frame] { return frame->databaseBrowser().open(); };
  cc::test::Steps steps(cc::test::Steps::Lines::Timed);
  steps.describeWith([browser] {
    const CDatabaseDialog* b = browser();
    if (b == nullptr) return std::string("no browser");
    return "the browser at " + text(test::serverWindowOf(b).outer()) + " for the program's " +
           text(b->GetRect()) + " on " + text(workArea()) + ", language " + std::to_string(languageIndex()) +
           (test::keyboardGrabbed() ? ", the keyboard grabbed" : "");
  });
  // The main window takes the keys: a click on its title bar, which the
  // browser, put aside below and right, leaves clear.
  const auto activateMainWindow = [&steps, frame](const std::string& why) {
    session::addTitleBarClick(steps, frame, why);
  };
  activateMainWindow("before the Database menu");
  steps.add(
      "Database, Browse database",
      [frame] {
        const std::vector<std::string> keys = test::menuBarKeys(*frame, kCommandBrowseDatabase);
        ASSERT_FALSE(keys.empty());
        test::chooseFromMenuBar(keys.front(), {keys.begin() + 1, keys.end()});
      },
      [browser] { return test::xdotoolIdle() && settled(browser()) && session::titleBarPoint(browser()); });
  steps.add(
      "the browser dragged by its title bar to the screen's bottom-right corner",
      [browser] {
        const wxRect outer = test::serverWindowOf(browser()).outer();
        const wxRect area = workArea();
        session::dragWindowBy(
            *session::titleBarPoint(browser()),
            wxPoint(area.GetRight() - outer.GetRight(), area.GetBottom() - outer.GetBottom()));
      },
      [browser] {
        if (!test::xdotoolIdle() || !settled(browser())) return false;
        const wxRect outer = test::serverWindowOf(browser()).outer();
        return outer.GetBottomRight() == workArea().GetBottomRight();
      });
  for (const LanguageChoice& choice : kChoices) {
    activateMainWindow("before " + std::string(choice.name));
    steps.add(
        std::string(choice.name) + " from the menu bar",
        [frame, choice] {
          const std::vector<std::string> keys = test::menuBarKeys(*frame, choice.command);
          ASSERT_FALSE(keys.empty()) << "no item " << choice.command << " in the menu bar";
          test::chooseFromMenuBar(keys.front(), {keys.begin() + 1, keys.end()});
        },
        [browser, choice] {
          return test::xdotoolIdle() && languageIndex() == choice.language && !test::keyboardGrabbed() &&
                 settled(browser());
        });
    // The manager may move the frame before it gives it its new size: the
    // browser is judged once it stands as the program last put it, and it
    // must come to stand whole with its corner at the screen's, where the
    // user put it (moved in only as far as it ran over).
    steps.add(std::string("the browser whole on the screen in ") + choice.name, {}, [browser, choice] {
      if (!settled(browser())) return false;
      const wxRect outer = test::serverWindowOf(browser()).outer();
      const wxRect area = workArea();
      if (!area.Contains(outer) || outer.GetBottomRight() != area.GetBottomRight()) return false;
      std::cout << choice.name << ": the browser at " << text(outer) << "\n";
      return true;
    });
  }
  steps.waitWhile([] { return !test::xdotoolIdle(); });
  EXPECT_TRUE(test::runStepsOnTimer(steps));

  test::closeProgramOfSession(frame);
  test::forgetTestDatabase();
}

}  // namespace
}  // namespace zm
