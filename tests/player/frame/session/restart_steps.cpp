// The program as it comes back after a close, at the medium board: the
// board's sizes both ways, the move list of a long game, a save with the
// extensions the user types and the move list in French.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <wx/textctrl.h>

#include "cc_engine/game/game_files.h"
#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/game_header.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/commands/game_file_dialogs.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"
#include "player/windows/move_list_window.h"
#include "tests/player/frame/file_dialog_keys.h"
#include "tests/player/frame/frame_fits_board.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/session/session.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/support/positions.h"

namespace zm::session {
namespace {

using test::clickAt;
using test::DialogAnswer;
using test::frameFitsBoard;
using test::screenPointOf;
using test::serverWindowOf;
using test::ServerWindow;
using test::typeKeys;
using test::waitFor;


// The highlighted move of the list lies whole in the list's view.
bool highlightInView(const CListeWindow& list) {
  const wxTextCtrl& edit = *list.edit();
  if (list.highlightEnd() <= list.highlightStart()) return false;
  const wxPoint at = edit.PositionToCoords(list.highlightStart());
  return at.y >= 0 && at.y + edit.GetCharHeight() <= edit.GetClientSize().y;
}

// A game of 40 plies, the horses going out and back, with both players
// named: the program opens it again as the game it saved on closing.
void storeLongNamedGameForTheRestart() {
  cc::startNewGame();
  for (int ply = 0; ply < 40; ++ply) {
    static const char* const kShuffle[] = {"h0g2", "h9g7", "g2h0", "g7h9"};
    ASSERT_TRUE(cc::recordUserMove(cc::test::mv(kShuffle[ply % 4]))) << ply;
    cc::endGameAtCurrentPly();
  }
  cc::GameHeader header = cc::defaultGameHeader;
  std::strcpy(header.redPlayer, "Red Player");
  std::strcpy(header.blackPlayer, "Black Player");
  cc::setGameHeader(header);
  ASSERT_TRUE(cc::autosaveCurrentGame());
  CProfileStore s;
  ASSERT_TRUE(s.open(kPlayerProgramKey));
  s.writeInt("Options", "Board size", 3);
  // The move list as narrow as its English title lets it be.
  WindowPlacement narrowList;
  narrowList.left = 1000;
  narrowList.top = 700;
  narrowList.right = narrowList.left + 197;
  narrowList.bottom = narrowList.top + 125;
  s.writeString(kPlacementSection, "Liste", formatPlacement(narrowList).c_str());
  ASSERT_TRUE(s.close());
}

}  // namespace

void afterARestartAtMedium(const std::filesystem::path& folder, DialogAnswer& dialogs) {
  storeLongNamedGameForTheRestart();
  CMainWindow* frame = test::startProgramOnScreen();
  ASSERT_NE(frame, nullptr);
  BoardCanvas& canvas = *frame->boardCanvas();
  CListeWindow* list = frame->toolWindows().find<CListeWindow>();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(waitFor([&] { return allShown({frame, list}) && cc::gameLength == 40; }))
      << "the program came back with " << cc::gameLength << " plies"
      << (allShown({frame, list}) ? "" : ", its windows not all shown");
  const auto boardFocused = [&] { return test::xdotoolIdle() && frame->IsActive(); };
  const auto clickRiver = [&] {
    clickAt(screenPointOf(&canvas, boardPointOf(canvas, "e5") + wxPoint(0, canvas.geometry().cell / 2)));
  };
  // An item of a submenu of Preferences, reached with the keys: the
  // submenu's place in the menu and the item's in the submenu (its first
  // item that can be chosen is 0).
  const auto preferencesItem = [](int submenu, int item) {
    std::vector<std::string> keys(static_cast<std::size_t>(submenu), "Down");
    keys.push_back("Right");
    keys.insert(keys.end(), static_cast<std::size_t>(item), "Down");
    keys.push_back("Return");
    test::chooseFromMenuBar("alt+p", keys);
  };
  constexpr int kBoardSizeMenu = 5, kLanguageMenu = 10;

  Script script = sessionScript();
  script.add("a click on the board", clickRiver, boardFocused);
  script.add("Left in a game of 40 plies: the move taken back stays in the list's view", [] { typeKeys({"Left"}); },
             [&] { return cc::gamePly == 39 && highlightInView(*list); });
  // Board size: the English menu names the smallest board "Medium" (its
  // first item, "Small", cannot be chosen) and the next "Big".
  script.add("the smallest board from the Preferences menu", [&] { preferencesItem(kBoardSizeMenu, 0); },
             [&] { return frameFitsBoard(*frame, 1); });
  script.add("the next board from the Preferences menu", [&] { preferencesItem(kBoardSizeMenu, 1); },
             [&] { return frameFitsBoard(*frame, 2); });

  // Saving over the name the dialog proposes for a game whose players are
  // named, typed as a path: the typed extension chooses the form, and only
  // a name without one takes the filter's (EGF, whose header comes first).
  setFileQuestion({});
  dialogs.leaveOpen({"wxFileDialog", "zm::CGameStatusDialog"});
  const std::filesystem::path games = folder / "typed";
  std::filesystem::create_directories(games);
  struct Typed {
    const char* name;
    const char* written;
    bool header;
  };
  static constexpr Typed kTyped[] = {{"g1.zbf", "g1.zbf", false}, {"g2.pgn", "g2.pgn", false}, {"g3", "g3.egf", true}};
  const auto open = [&dialogs](const char* kind) {
    return dialogs.current() != nullptr && dialogs.shown().back() == kind && dialogs.current()->IsShown();
  };
  for (const Typed& t : kTyped) {
    const std::string name = t.name;
    // The menu bar the last save put in place takes the keys.
    script.add("a click on the board before saving " + name, clickRiver, boardFocused);
    script.add(
        "File, Save game for " + name, [] { test::chooseFromMenuBar("alt+f", {"s"}); },
        [&] { return open("wxFileDialog"); });
    // The header editor, once the manager has placed it, takes a click.
    test::addFileNameSteps(
        script, "saving " + name, [&] { return open("wxFileDialog") ? dialogs.current() : nullptr; },
        (games / t.name).string(), [&, t] {
          return t.header ? open("zm::CGameStatusDialog") && dialogs.current()->IsActive() : dialogs.current() == nullptr;
        });
    if (t.header) {
      script.add("OK in the header", [&] { clickAt(screenPointOf(dialogs.current()->FindWindow(wxID_OK))); },
                 [&] { return dialogs.current() == nullptr; });
    }
    script.add("written as " + std::string(t.written), [&, t] {
      EXPECT_TRUE(std::filesystem::is_regular_file(games / t.written)) << t.written;
    }, {});
  }
  script.add("the files saved", [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(games)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"g1.zbf", "g2.pgn", "g3.egf"}));
    // The coordinate text is plain text.
    std::ifstream in(games / "g2.pgn", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isprint(c) || std::isspace(c); }));
    dialogs.leaveOpen({});
  }, {});

  // French widens the move list for its title: the text follows.
  script.add("a click on the board before the menu", clickRiver, boardFocused);
  // The language submenu begins with the pinyin switch, then a separator.
  script.add("French from the Preferences menu", [&] { preferencesItem(kLanguageMenu, 1); }, [&] {
    if (languageIndex() != kFrench || list->GetTitle() != wxString::FromUTF8("Liste des coups")) return false;
    const ServerWindow real = serverWindowOf(list);
    return real.found && list->edit()->GetSize() == real.size && list->GetClientSize() == real.size;
  });

  {
    ScriptTimer timer(script, dialogs);
    EXPECT_TRUE(runScript(script)) << "the steps after the restart ran out of time";
  }
  dialogs.leaveOpen({});
  EXPECT_TRUE(waitFor(test::xdotoolIdle));
  test::closeProgramOfSession(frame);
}

}  // namespace zm::session
