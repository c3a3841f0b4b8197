// The database browser, put aside at the screen's bottom-right corner on a
// laptop's screen, grows to its captions at each change of language: every
// language the menus hold chosen in turn as a user chooses it, from the
// menu bar by keys. After each change the browser stands whole on the
// screen, moved in by no more than it ran over.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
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

TEST(GrownBrowser, StaysWholeOnTheScreenAfterEachLanguageChange) {
  test::runSessionUnderWindowManager("GrownBrowserSession.OnTheManagersDisplay", 120, {1024, 768, {}});
}

std::string text(const wxRect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
  return out.str();
}

wxRect workArea() { return wxDisplay(0u).GetClientArea(); }

// The browser as the user sees it: framed, standing where the program last
// put it, at the size the program last gave it.
bool settled(const wxTopLevelWindow* window) {
  if (window == nullptr || !window->IsShown() || awaitingWindowManager(window)) return false;
  const test::ServerWindow server = test::serverWindowOf(window);
  return server.viewable && server.framed && server.size == window->GetClientSize() &&
         test::standsWherePlaced(window);
}

// A command chosen from the menu bar by its keys (menuBarKeys) on a loaded
// machine: the menu opened first, its items chosen once it holds the
// keyboard, the keys after a Right once its submenu is mapped. A key the
// busy program lost (the menu not opened, or closed with nothing chosen) is
// given again from the start.
class MenuInput {
 public:
  void open(const std::vector<std::string>& keys) {
    parts_.clear();
    std::vector<std::string> part = {"key", "--delay", "150"};
    for (std::size_t i = 1; i < keys.size(); ++i) {
      part.push_back(keys[i]);
      if (keys[i] != "Right" && i + 1 < keys.size()) continue;
      parts_.push_back(part);
      part.resize(3);
    }
    next_ = 0;
    send({"key", keys.front()});
  }
  // Called while the command has not come about and no input is under way:
  // the next part once the menu or submenu it goes to is mapped; the whole
  // again, the menus closed, when that has not come within seconds.
  void onward(const std::vector<std::string>& keys) {
    const bool ready = test::menuMappedSinceLastInput() && test::keyboardGrabbed();
    if (ready && next_ < parts_.size()) {
      send(parts_[next_++]);
      return;
    }
    if (std::chrono::steady_clock::now() - sent_ < std::chrono::seconds(3)) return;
    if (test::keyboardGrabbed()) {
      test::xdotoolWhen({{{"key", "Escape", "Escape", "Escape"}, {}, ""}});
      sent_ = std::chrono::steady_clock::now();
      return;
    }
    open(keys);
  }

 private:
  void send(std::vector<std::string> arguments) {
    test::xdotoolWhen({{std::move(arguments), {}, ""}});
    sent_ = std::chrono::steady_clock::now();
  }

  std::vector<std::vector<std::string>> parts_;
  std::size_t next_ = 0;
  std::chrono::steady_clock::time_point sent_;
};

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
  // A dialog a lost key opened instead is closed, so that the session fails
  // on what it checks rather than waiting in the dialog.
  test::DialogAnswer dialogs;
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
    steps.add(
        "a click on the main window's title bar " + why,
        [frame] {
          const std::optional<wxPoint> point = session::titleBarPoint(frame);
          ASSERT_TRUE(point.has_value()) << "the main window's title bar is not clear";
          test::clickAt(*point);
        },
        [frame] { return test::xdotoolIdle() && frame->IsActive(); });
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
    const auto before = std::make_shared<wxRect>();
    const auto keys = std::make_shared<std::vector<std::string>>();
    const auto input = std::make_shared<MenuInput>();
    activateMainWindow("before " + std::string(choice.name));
    steps.add(
        std::string(choice.name) + " from the menu bar",
        [frame, browser, choice, before, keys, input] {
          *before = test::serverWindowOf(browser()).outer();
          *keys = test::menuBarKeys(*frame, choice.command);
          ASSERT_FALSE(keys->empty()) << "no item " << choice.command << " in the menu bar";
          input->open(*keys);
        },
        [browser, choice, keys, input] {
          if (!test::xdotoolIdle()) return false;
          if (languageIndex() == choice.language) return !test::keyboardGrabbed() && settled(browser());
          input->onward(*keys);
          return false;
        });
    steps.add(std::string("the browser whole on the screen in ") + choice.name, {},
              [browser, choice, before] {
                const wxRect outer = test::serverWindowOf(browser()).outer();
                const wxRect area = workArea();
                std::cout << choice.name << ": the browser at " << text(outer) << "\n";
                EXPECT_TRUE(area.Contains(outer))
                    << choice.name << ": " << text(outer) << " runs off " << text(area);
                // Moved in only as far as it ran over: its corner stays at the
                // screen's bottom-right corner, where the user put it.
                EXPECT_EQ(outer.GetBottomRight(), area.GetBottomRight())
                    << choice.name << ": " << text(outer) << " after " << text(*before);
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
