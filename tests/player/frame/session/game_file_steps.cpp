// Games loaded and saved through the File menu: a failure in French says so
// in French, a game whose header names its players shows them, and a game
// saved as coordinate text (no header to edit) loads again with the same
// moves.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/menu.h>

#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/game_header.h"
#include "player/commands/command_table.h"
#include "player/commands/game_file_dialogs.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/text/language_menus.h"
#include "player/windows/game_status_window.h"
#include "tests/player/frame/session/session.h"

namespace zm::session {

void addGameFileSteps(Session& s) {
  CMainWindow* frame = &s.frame;
  const auto clickRiver = [&s] { s.clickRiver(); };
  const auto boardFocused = [&s] { return s.boardFocused(); };
  // Loading through the File menu: a failure in French says so in French,
  // a game whose header names its players shows them.
  const std::filesystem::path damaged = s.folder / "damaged.zgf";
  std::ofstream(damaged, std::ios::binary) << "not a game";
  const std::filesystem::path named = s.folder / "named.zgf";
  const auto answer = std::make_shared<std::filesystem::path>(damaged);
  setFileQuestion([answer](CMainWindow&, bool) { return std::optional<ChosenFile>(ChosenFile{*answer, 0}); });
  s.script.add("French", [frame, named] {
    cc::GameHeader header = cc::defaultGameHeader;
    std::strcpy(header.redPlayer, "Red Player");
    std::strcpy(header.blackPlayer, "Black Player");
    EXPECT_EQ(cc::writeBinaryGame(named, header, 7), 0);
    runMenuCommand(*frame, kLanguages[kFrench].languageCommand);
  }, [frame] { return frame->GetMenuBar()->GetMenuLabelText(0) == "Fichier"; });
  s.script.add("a click before the menu", clickRiver, boardFocused);
  s.script.add(
      "Fichier, Ouvrir une partie: a damaged file",
      [&s] {
        s.dialogs.clear();
        test::chooseFromMenuBar("alt+f", {"o"});
      },
      [&s] { return s.dialogs.shown().size() == 1 && !s.dialogs.showing(); });
  s.script.add("the failure in French", [&s, frame, answer, named] {
    EXPECT_NE(s.dialogState.find("n'a pas pu \u00eatre charg\u00e9"), std::string::npos) << s.dialogState;
    EXPECT_NE(s.dialogState.find("La partie en cours a \u00e9t\u00e9 conserv\u00e9e."), std::string::npos) << s.dialogState;
    runMenuCommand(*frame, kLanguages[kEnglish].languageCommand);
    if (frame->toolWindows().find<CGameStatusWindow>() != nullptr) closeGameStatusWindow(frame->toolWindows());
    *answer = named;
  }, [frame] { return frame->GetMenuBar()->GetMenuLabelText(0) == "File" && frame->toolWindows().find<CGameStatusWindow>() == nullptr; });
  s.script.add("a click before the menu again", clickRiver, boardFocused);
  s.script.add(
      "File, Load Game: a game with its players", [] { test::chooseFromMenuBar("alt+f", {"l"}); },
      [frame] {
        return frame->toolWindows().find<CGameStatusWindow>() != nullptr &&
               std::strcmp(cc::gameHeader.redPlayer, "Red Player") == 0;
      });

  // Saving through the File menu, as coordinate text (no header to edit),
  // and loading that file again gives the same moves.
  const std::filesystem::path saved = s.folder / "saved.txt";
  const auto moves = std::make_shared<std::vector<cc::Move>>();
  s.script.add("a click before the menu, to save", [&s] { s.clickRiverAt("c5"); }, boardFocused);
  s.script.add(
      "File, Save game: coordinate text",
      [moves, answer, saved] {
        moves->clear();
        for (int ply = 0; ply < cc::gameLength; ++ply) moves->push_back(cc::gameRecord[ply].move);
        *answer = saved;
        test::chooseFromMenuBar("alt+f", {"s"});
      },
      [saved] { return test::xdotoolIdle() && std::filesystem::exists(saved); });
  s.script.add("a new game before loading it", [moves] {
    ASSERT_FALSE(moves->empty());
    cc::startNewGame();
  }, [] { return cc::gameLength == 0; });
  s.script.add("a click before the menu, to load it", clickRiver, boardFocused);
  s.script.add(
      "File, Load Game: the saved text", [] { test::chooseFromMenuBar("alt+f", {"l"}); },
      [moves] {
        if (!test::xdotoolIdle() || cc::gameLength != static_cast<int>(moves->size())) return false;
        for (int ply = 0; ply < cc::gameLength; ++ply)
          EXPECT_EQ(cc::gameRecord[ply].move, (*moves)[ply]) << ply;
        return true;
      });

  // A PGN file of several games loads its first, and the user is told how
  // many the file holds and which was loaded.
  const std::filesystem::path several = s.folder / "three games.pgn";
  std::ofstream(several, std::ios::binary) << "[Red \"First\"]\r\n\r\n1. C2.5 H8+7 2. H2+3 1-0\r\n\r\n"
                                              "[Red \"Second\"]\r\n\r\n1. C8.5 H2+3 0-1\r\n\r\n"
                                              "[Red \"Third\"]\r\n\r\n1. P7+1 *\r\n";
  s.script.add("a click before the menu, to load a file of games", clickRiver, boardFocused);
  s.script.add(
      "File: the menu open",
      [&s, answer, several] {
        *answer = several;
        s.dialogs.clear();
        test::xdotool({"key", "alt+f"});
      },
      [] { return test::xdotoolIdle() && test::keyboardGrabbed(); });
  s.script.add(
      "Load Game: a file of three games",
      [] {
        test::xdotool({"key", "l"});
      },
      [&s] { return s.dialogs.shown().size() == 1 && !s.dialogs.showing(); });
  s.script.add(
      "told of the three games, the first loaded",
      [&s] {
        EXPECT_NE(s.dialogState.find("holds 3 games: the first was loaded"), std::string::npos)
            << s.dialogState;
        EXPECT_NE(s.dialogState.find("three games.pgn"), std::string::npos) << s.dialogState;
        EXPECT_STREQ(cc::gameHeader.redPlayer, "First");
        EXPECT_EQ(cc::gameLength, 3);
      },
      [] { return true; });
}

}  // namespace zm::session
