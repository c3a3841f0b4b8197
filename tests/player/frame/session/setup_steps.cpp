// Setup as the user works it: entered from the board's popup while the move
// list holds the keyboard, a chariot dragged, the colours exchanged and the
// board mirrored from the setup popup (the board the windows paint follows
// each), every "Add ..." item and every palette cell placing its one piece,
// and every item offered on an empty board.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <wx/textctrl.h>

#include "cc_engine/game/game_view.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "player/board/board_canvas.h"
#include "player/commands/setup_actions.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/windows/move_list_window.h"
#include "tests/player/frame/session/session.h"
#include "tests/support/positions.h"

namespace zm::session {
namespace {

using test::clickAt;
using test::screenPointOf;

// Each "Add ..." item of the setup popup, chosen in turn on a board holding
// only the kings, places one piece, of its own kind and colour, on a square
// that was empty; nothing else on the board changes.
void addSetupAddPieceSteps(Session& s) {
  struct Row {
    int command;
    const char* label;
    int kind;  // of the piece it places
  };
  // In the popup's order, after its four other items.
  static constexpr Row kRows[] = {
      {kCommandSetupAddRedPawn, "Add red pawn", cc::kind::RedPawn},
      {kCommandSetupAddRedAdviser, "Add red adviser", cc::kind::RedAdvisor},
      {kCommandSetupAddRedElephant, "Add red elephant", cc::kind::RedElephant},
      {kCommandSetupAddRedHorse, "Add red horse", cc::kind::RedHorse},
      {kCommandSetupAddRedCannon, "Add red cannon", cc::kind::RedCannon},
      {kCommandSetupAddRedChariot, "Add red chariot", cc::kind::RedChariot},
      {kCommandSetupAddBlackPawn, "Add black pawn", cc::kind::BlackPawn},
      {kCommandSetupAddBlackAdviser, "Add black adviser", cc::kind::BlackAdvisor},
      {kCommandSetupAddBlackElephant, "Add black elephant", cc::kind::BlackElephant},
      {kCommandSetupAddBlackHorse, "Add black horse", cc::kind::BlackHorse},
      {kCommandSetupAddBlackCannon, "Add black cannon", cc::kind::BlackCannon},
      {kCommandSetupAddBlackChariot, "Add black chariot", cc::kind::BlackChariot},
  };
  BoardCanvas& canvas = *s.frame.boardCanvas();
  const auto before = std::make_shared<Board>();
  int place = 4;
  for (const Row& row : kRows) {
    const std::vector<std::string> keys = [&] {
      std::vector<std::string> k(static_cast<std::size_t>(++place), "Down");
      k.push_back("Return");
      return k;
    }();
    // Two points in turn: a press where the last one was waits long.
    const char* at = place % 2 == 0 ? "d4" : "f4";
    s.script.add(std::string(row.label) + " from the setup popup", [&s, &canvas, before, keys, at] {
      *before = shownBoard();
      s.rightClick(&canvas, keys, boardPointOf(canvas, at));
    }, [&s, before, row] {
      if (!s.popupSeen()) return false;
      const Board now = shownBoard();
      if (now == *before) return false;
      const test::SeenItem* item = s.seen.item(toWxId(row.command));
      EXPECT_TRUE(item != nullptr && item->label == row.label) << row.label;
      // With the engine idle and a free piece of every kind, nothing is greyed.
      for (const test::SeenItem& offered : s.seen.items)
        EXPECT_TRUE(offered.enabled) << row.label << ": " << offered.label << " greyed";
      int placed = 0;
      for (std::size_t sq = 0; sq < now.size(); ++sq) {
        if (now[sq] == (*before)[sq]) continue;
        ++placed;
        EXPECT_EQ((*before)[sq], 0) << row.label << ": a piece taken off or moved";
        EXPECT_EQ(cc::pieceKind[now[sq]], row.kind) << row.label << ": placed piece " << now[sq];
      }
      EXPECT_EQ(placed, 1) << row.label;
      return true;
    });
  }
}

// Each kind of setup's palette, dragged onto an empty square in turn, places
// one piece of that kind and colour there; nothing else on the board
// changes. The board is emptied again after.
void addSetupPaletteSteps(Session& s) {
  struct Cell {
    bool black;
    int row;  // from the top: chariot, cannon, horse, elephant, adviser, pawn
    const char* name;
    int kind;
    const char* to;
  };
  static constexpr Cell kCells[] = {
      {false, 0, "red chariot", cc::kind::RedChariot, "a4"},
      {false, 1, "red cannon", cc::kind::RedCannon, "b4"},
      {false, 2, "red horse", cc::kind::RedHorse, "d4"},
      {false, 3, "red elephant", cc::kind::RedElephant, "e4"},
      {false, 4, "red adviser", cc::kind::RedAdvisor, "f4"},
      {false, 5, "red pawn", cc::kind::RedPawn, "h4"},
      {true, 0, "black chariot", cc::kind::BlackChariot, "i4"},
      {true, 1, "black cannon", cc::kind::BlackCannon, "a5"},
      {true, 2, "black horse", cc::kind::BlackHorse, "b5"},
      {true, 3, "black elephant", cc::kind::BlackElephant, "d5"},
      {true, 4, "black adviser", cc::kind::BlackAdvisor, "e5"},
      {true, 5, "black pawn", cc::kind::BlackPawn, "f5"},
  };
  BoardCanvas& canvas = *s.frame.boardCanvas();
  const auto before = std::make_shared<Board>();
  for (const Cell& cell : kCells) {
    s.script.add(std::string("the palette's ") + cell.name + " dragged to " + cell.to, [&canvas, before, cell] {
      *before = shownBoard();
      EXPECT_EQ((*before)[static_cast<std::size_t>(cc::test::sq(cell.to))], 0) << cell.to << " is not empty";
      const PixelPoint corner = paletteCell(canvas.geometry(), cell.black, cell.row);
      const int half = canvas.geometry().cell / 2;
      dragOnScreen(screenPointOf(&canvas, wxPoint(corner.x + half, corner.y + half)), boardPoint(canvas, cell.to));
    }, [before, cell] {
      const Board now = shownBoard();
      if (!test::xdotoolIdle() || now == *before) return false;
      int placed = 0;
      for (std::size_t sq = 0; sq < now.size(); ++sq) {
        if (now[sq] == (*before)[sq]) continue;
        ++placed;
        EXPECT_EQ(static_cast<int>(sq), cc::test::sq(cell.to)) << cell.name << ": a piece changed elsewhere";
        EXPECT_EQ(cc::pieceKind[now[sq]], cell.kind) << cell.name << ": placed piece " << now[sq];
      }
      EXPECT_EQ(placed, 1) << cell.name;
      return true;
    });
  }
  s.script.add("Empty chessboard again from the setup popup", [&s, &canvas] {
    s.rightClick(&canvas, {"Down", "Down", "Return"}, boardPointOf(canvas, "e7"));
  }, [&s] {
    const auto& b = cc::gameView().board;
    return s.popupSeen() && std::count_if(std::cbegin(b), std::cend(b), [](auto piece) { return piece > 0; }) == 2;
  });
}

}  // namespace

void addSetupSteps(Session& s) {
  BoardCanvas& canvas = s.canvas;
  CMainWindow* frame = &s.frame;
  wxTextCtrl* moveText = dynamic_cast<wxTextCtrl*>(frame->toolWindows().find<CListeWindow>()->FindWindow(kMoveListEditId));
  ASSERT_NE(moveText, nullptr);
  s.script.add("a click in the move list's text", [moveText] { clickAt(screenPointOf(moveText)); }, [moveText] {
    return test::xdotoolIdle() && moveText->IsEnabled() && wxWindow::FindFocus() == moveText;
  });
  s.script.add("Setup position from the board's popup", [&s] { s.rightClick(&s.canvas, {"Down", "Return"}); }, [&s] {
    return s.popupSeen() && s.frame.setupMode();
  });
  // A chariot dragged up its file, then the colours exchanged and the board
  // mirrored from the setup popup: the board the windows paint follows each.
  const auto chariotOn = [](const char* square, bool black) {
    const int p = cc::gameBoard[cc::test::sq(square)];
    return black ? p == cc::piece::BlackChariot1 || p == cc::piece::BlackChariot2
                 : p == cc::piece::RedChariot1 || p == cc::piece::RedChariot2;
  };
  s.script.add("a chariot dragged in setup", [&canvas] { dragPiece(canvas, "a0", "a4"); }, [chariotOn] {
    return test::xdotoolIdle() && chariotOn("a4", false) && cc::gameBoard[cc::test::sq("a0")] == 0;
  });
  s.script.add("Revert colors from the setup popup", [&s] { s.rightClick(&s.canvas, {"Down", "Down", "Down", "Return"}); },
               [&s, chariotOn] { return s.popupSeen() && chariotOn("a5", true) && cc::gameBoard[cc::test::sq("a4")] == 0; });
  s.script.add("Left-right symmetry from the setup popup",
               // Beside the last click: a press where the last one was waits long.
               [&s] { s.rightClick(&s.canvas, {"Down", "Down", "Down", "Down", "Return"}, boardPointOf(s.canvas, "e4")); },
               [&s, chariotOn] { return s.popupSeen() && chariotOn("i5", true) && cc::gameBoard[cc::test::sq("a5")] == 0; });
  s.script.add("Empty chessboard from the setup popup", [&s] { s.rightClick(&s.canvas, {"Down", "Down", "Return"}); },
               [&s] {
                 const auto& board = s.canvas.scene().board;
                 // The kings stay.
                 return s.popupSeen() && std::count_if(board.begin(), board.end(), [](auto piece) { return piece > 0; }) == 2;
               });
  addSetupAddPieceSteps(s);
  addSetupPaletteSteps(s);
  s.script.add("the setup popup on an empty board", [&s] { s.rightClick(&s.canvas, {"Escape"}); }, [&s] {
    if (!s.popupSeen()) return false;
    // Every piece can be added now.
    EXPECT_GT(s.seen.items.size(), 10u);
    for (const test::SeenItem& i : s.seen.items) EXPECT_TRUE(i.enabled) << i.label;
    cancelSetup(s.frame);
    return !s.frame.setupMode();
  });
}

}  // namespace zm::session
