#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>

#include "cc_engine/game/database_session.h"
#include "cc_engine/game/game_view.h"
#include "player/controls/list_ctrl_ex.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/database/games_page.h"
#include "player/database/preview_board.h"
#include "player/main_window.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/session/session.h"
#include "tests/support/child_program.h"
#include "tests/support/file_bytes.h"

namespace zm::session {

using test::clickAt;
using test::DialogAnswer;
using test::screenPointOf;
using test::serverWindowOf;
using test::typeKeys;

// The database browser while another program changes the file: opened from
// the Database menu, a game chosen with a click and the arrow keys, then
// Delete and Purge clicked after the other program purged the file. Each
// says why nothing was deleted, the list is the file's new one, and the
// chosen game stays selected under its new number.
void addDatabaseBrowserSteps(Session& s) {
  Script& script = s.script;
  CMainWindow& frame = s.frame;
  DialogAnswer& dialogs = s.dialogs;
  const std::string& dialogState = s.dialogState;
  const std::filesystem::path file = s.folder / "shared.zvd";
  const std::function<void()> clickBeforeMenu = [&s] { s.clickRiver(); };
  const std::function<bool()> frameFocused = [&s] { return s.boardFocused(); };
  const auto otherProgram = [file](std::vector<std::string> steps) {
    steps.insert(steps.begin(), file.string());
    cc::test::ChildProgram peer(DATABASE_PEER_PATH, steps);
    const std::vector<std::string> said = peer.readAll();
    EXPECT_EQ(peer.wait(), 0) << "the other program";
    return said;
  };
  const auto browser = [&frame] { return frame.databaseBrowser().open(); };
  // A button of the browser's own (a page has a control of the same number).
  const auto button = [browser](int id) {
    wxWindow* found = nullptr;
    for (wxWindow* child : browser()->GetChildren())
      if (child->GetId() == id && dynamic_cast<wxButton*>(child) != nullptr) found = child;
    EXPECT_NE(found, nullptr) << id;
    return found;
  };
  const auto games = [browser]() -> CListCtrlEx& { return browser()->gamesPage()->list(); };
  // The event of the selected game, and its number.
  const auto selected = [games]() -> std::pair<std::string, int> {
    const int row = games().firstSelectedItem();
    if (row < 0) return {"", -1};
    const GameRowRecord* record = rowRecord(games(), row);
    return {record->event, record->gameNumber};
  };
  auto chosen = std::make_shared<std::pair<std::string, int>>();
  auto bytes = std::make_shared<std::string>();
  const std::string reread =
      "The database was changed by another program; its list has been read again. Nothing was deleted.";

  script.add("a database of eight games", [=] {
    std::vector<std::string> steps;
    for (int n = 0; n < 8; ++n) steps.insert(steps.end(), {"store", "game " + std::to_string(n)});
    EXPECT_EQ(otherProgram(steps).size(), 8u);
    storeDatabasePath(file);
  }, {});
  script.add("a click before the Database menu", clickBeforeMenu, frameFocused);
  script.add(
      "Database, Browse database", [] { test::chooseFromMenuBar("alt+d", {"b"}); },
      [=] {
        return test::xdotoolIdle() && browser() != nullptr && allShown({browser()}) &&
               games().itemCount() == 8;
      });
  // The keys only once the click has come about: typed at once, they may
  // reach the list before the click and be undone by it. A click before the
  // X server shows the browser goes elsewhere, and is given again.
  const auto clickedAt = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
  script.add("a game chosen with a click", {}, [=] {
    if (!test::xdotoolIdle()) return false;
    const wxWindow* focus = wxWindow::FindFocus();
    const bool listFocused = focus != nullptr && (focus == &games() || focus->GetParent() == &games());
    if (*clickedAt && listFocused && games().firstSelectedItem() >= 0) return true;
    if (!serverWindowOf(browser()).viewable) return false;
    if (!*clickedAt || std::chrono::steady_clock::now() - **clickedAt > std::chrono::seconds(2)) {
      *clickedAt = std::chrono::steady_clock::now();
      clickAt(screenPointOf(&games(), wxPoint(60, 40)));
    }
    return false;
  });
  script.add("and the arrow keys", [] { typeKeys({"Down", "Down", "Down"}); }, [=] {
    if (!test::xdotoolIdle() || selected().second < 2) return false;
    *chosen = selected();
    return true;
  });
  script.add("Delete after the other program purged", [=, &dialogs] {
    EXPECT_EQ(otherProgram({"list", "delete", "1", "purge"}), (std::vector<std::string>{"listed 8", "delete done", "purge done"}));
    *bytes = cc::test::fileBytes(file);
    dialogs.clear();
    clickAt(screenPointOf(button(kBrowserDelete)));
  }, [&dialogs] { return dialogs.shown().size() == 1 && !dialogs.showing(); });
  script.add("nothing deleted, said; the same game selected in the new list", [=, &dialogState] {
    EXPECT_EQ(dialogState, reread);
    EXPECT_EQ(cc::test::fileBytes(file), *bytes);
    EXPECT_EQ(games().itemCount(), 7);
    EXPECT_EQ(selected(), std::make_pair(chosen->first, chosen->second - 1));
  }, {});
  script.add("Purge after the other program purged again", [=, &dialogs] {
    EXPECT_EQ(otherProgram({"list", "delete", "0", "purge"}), (std::vector<std::string>{"listed 7", "delete done", "purge done"}));
    *bytes = cc::test::fileBytes(file);
    dialogs.clear();
    clickAt(screenPointOf(button(kBrowserPurge)));
  }, [&dialogs] { return dialogs.shown().size() == 1 && !dialogs.showing(); });
  script.add("nothing purged, said; the same game selected again", [=, &dialogState] {
    EXPECT_EQ(dialogState, reread);
    EXPECT_EQ(cc::test::fileBytes(file), *bytes);
    EXPECT_EQ(games().itemCount(), 6);
    EXPECT_EQ(selected(), std::make_pair(chosen->first, chosen->second - 2));
  }, {});
  // Open and the preview notice the other program's purge as Delete does:
  // no game that is gone, nor the one now at the chosen number, is opened
  // or shown.
  const auto listFocused = [=] {
    wxWindow* focus = wxWindow::FindFocus();
    return test::xdotoolIdle() && focus != nullptr && (focus == &games() || games().IsDescendant(focus));
  };
  const auto lastSelected = [=] { return listFocused() && selected().second == games().itemCount() - 1; };
  // Each its own step: two xdotool runs at once may act in either order.
  const auto chooseLast = [=, &script](const std::string& name) {
    script.add(name + ": a click in the list", [=] { clickAt(screenPointOf(&games(), wxPoint(60, 40))); }, listFocused);
    script.add(name + ": End", [] { typeKeys({"End"}); }, lastSelected);
  };
  auto event = std::make_shared<std::string>();
  chooseLast("the last game chosen");
  script.add("Open after the other program purged again", [=, &dialogs] {
    *chosen = selected();
    EXPECT_EQ(otherProgram({"list", "delete", "0", "purge"}), (std::vector<std::string>{"listed 6", "delete done", "purge done"}));
    *event = cc::gameView().header.event;
    dialogs.clear();
    clickAt(screenPointOf(button(kBrowserOpen)));
  }, [&dialogs] { return dialogs.shown().size() == 1 && !dialogs.showing(); });
  script.add("no game opened, said; the same game selected", [=, &dialogState] {
    EXPECT_EQ(dialogState,
              "The database was changed by another program; its list has been read again. No game was opened.");
    EXPECT_EQ(cc::gameView().header.event, *event);
    EXPECT_EQ(games().itemCount(), 5);
    EXPECT_EQ(selected(), std::make_pair(chosen->first, chosen->second - 1));
  }, {});
  script.add("Open once more: the chosen game", [=] { clickAt(screenPointOf(button(kBrowserOpen))); },
             [=] { return test::xdotoolIdle() && cc::gameView().header.event == chosen->first; });
  chooseLast("the last game chosen again");
  script.add("the game above chosen with a key after the other program purged again", [=, &dialogs] {
    const int row = games().firstSelectedItem();
    ASSERT_GT(row, 0);
    *chosen = {rowRecord(games(), row - 1)->event, rowRecord(games(), row - 1)->gameNumber};
    EXPECT_EQ(otherProgram({"list", "delete", "0", "purge"}), (std::vector<std::string>{"listed 5", "delete done", "purge done"}));
    dialogs.clear();
    typeKeys({"Up"});
  }, [&dialogs] { return dialogs.shown().size() == 1 && !dialogs.showing(); });
  script.add("the list read again, said; that game selected and shown", [=, &dialogState] {
    EXPECT_EQ(dialogState, "The database was changed by another program; its list has been read again.");
    EXPECT_EQ(games().itemCount(), 4);
    EXPECT_EQ(selected(), std::make_pair(chosen->first, chosen->second - 1));
    cc::DatabasePreview source;
    GamePreview shown;
    ASSERT_TRUE(cc::previewGameFromDatabase(chosen->second - 1, source) && takePreview(source, shown));
    EXPECT_EQ(browser()->previewBoard()->preview().plies.size(), shown.plies.size());
    EXPECT_TRUE(std::equal(std::begin(shown.board), std::end(shown.board),
                           std::begin(browser()->previewBoard()->preview().board)));
    browser()->Close();
  }, [=] { return browser() == nullptr; });
}

}  // namespace zm::session
