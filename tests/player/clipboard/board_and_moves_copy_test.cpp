/*
 * Checks what the program puts on the clipboard for a game's moves and for the board. The move
 * list tests call moveListCopyText on hand-made plies and need no window. The other tests open a
 * real main window, run a menu command and read the result back from the system clipboard. Both
 * groups change engine globals such as gameLength, so the fixtures and one test body note earlier
 * values and put them back afterwards.
 */
#include "cc_engine/records/notation/current_notation.h"
#include "player/commands/player_commands.h"

#include "player/clipboard/board_and_moves_copy.h"

#include <gtest/gtest.h>

#include <cstring>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>

#include "cc_engine/game/think.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/search/engine_state.h"
#include "player/board/board_canvas.h"
#include "player/clipboard/clipboard_text.h"
#include "player/clipboard/saved_game.h"
#include "player/commands/command_table.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "tests/player/config_home.h"
#include "tests/player/gui_app.h"
#include "tests/support/game_guard.h"

namespace zm {
namespace {

// The text carries its own leading blank, as in " C2.5", and the list adds another in front, which
// gives the two blanks in " 1.  C2.5". The empty braces zero the other fields of the record.
cc::PlyRecord wxfPly(const char* text) {
  cc::PlyRecord ply{};
  std::strncpy(ply.text, text, sizeof ply.text);
  return ply;
}

class MoveListCopy : public ::testing::Test {
 protected:
  void SetUp() override { cc::notationType = cc::NotationWxf; }
  void TearDown() override { cc::notationType = saved_; }

 private:
  // Read when the fixture is constructed, so before SetUp switches to NotationWxf; TearDown can
  // then restore the earlier notation.
  cc::NotationType saved_ = cc::notationType;
};

TEST_F(MoveListCopy, LinesOfPairsForEitherStartingSide) {
  const cc::PlyRecord plies[] = {wxfPly(" C2.5"), wxfPly(" H8+7"), wxfPly(" H2+3"), wxfPly(" R9.8")};
  struct Case {
    const char* name;
    std::size_t count;
    std::uint32_t startSide;
    const char* text;
  };
  const Case cases[] = {
      {"empty game", 0, cc::Red, ""},
      {"one red move", 1, cc::Red, " 1.  C2.5"},
      {"three plies from red", 3, cc::Red, " 1.  C2.5  H8+7\r\n 2.  H2+3"},
      {"four plies from red", 4, cc::Red, " 1.  C2.5  H8+7\r\n 2.  H2+3  R9.8\r\n"},
      {"one black move", 1, cc::Black, " 1.  ...    C2.5\r\n"},
      {"three plies from black", 3, cc::Black, " 1.  ...    C2.5\r\n 2.  H8+7  H2+3\r\n"},
      {"four plies from black", 4, cc::Black, " 1.  ...    C2.5\r\n 2.  H8+7  H2+3\r\n 3.  R9.8"},
  };
  // Each case takes the first count plies of the same array, so a list starting with black reuses
  // the same texts; only their placing differs.
  for (const Case& c : cases)
    EXPECT_EQ(moveListCopyText(std::span(plies, c.count), c.startSide), c.text) << c.name;
}

TEST_F(MoveListCopy, TheNumbersKeepTheirWidthPastNine) {
  // 21 plies make ten full lines and an eleventh holding one ply, which crosses from " 9." to
  // "10." and ends without a line break.
  std::vector<cc::PlyRecord> plies(21, wxfPly(" P7+1"));
  const std::string text = moveListCopyText(plies, cc::Red);
  EXPECT_NE(text.find(" 9.  P7+1  P7+1\r\n10.  P7+1  P7+1\r\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\r\n11.  P7+1"));
}

// A search writes its own plies behind the game; the copy reads the game as
// it stood when the search began, and no further than the game's length.
TEST_F(MoveListCopy, DuringASearchTheSavedGameIsCopied) {
  const cc::ProgramState savedState = cc::searchControl.programState;
  const int savedLength = cc::gameLength;
  // The backup gets a third ply beyond this length, so a copy that ran past gameLength would show
  // R1.2.
  cc::gameLength = 2;
  cc::gameRecordBackup[0] = wxfPly(" C2.5");
  cc::gameRecordBackup[1] = wxfPly(" H8+7");
  cc::gameRecordBackup[2] = wxfPly(" R1.2");
  // Differs from the first backup ply, so the copied text tells which of the two arrays was read.
  cc::gameRecord[0] = wxfPly(" R9.8");
  cc::searchControl.programState = cc::StatePonder;
  EXPECT_EQ(savedGamePlies().size(), 2u);
  EXPECT_EQ(moveListCopyText(savedGamePlies(), cc::Red), " 1.  C2.5  H8+7\r\n");
  cc::searchControl.programState = cc::StateIdle;
  // Only the first nine characters are compared, because this test sets gameRecord[0] but not the
  // second ply that the length of 2 also takes in.
  EXPECT_EQ(moveListCopyText(savedGamePlies(), cc::Red).substr(0, 9), " 1.  R9.8");
  cc::gameLength = savedLength;
  cc::searchControl.programState = savedState;
}

class BoardAndMoveCopies : public ::testing::Test {
 protected:
  const cc::test::GameGuard engine;
  test::TemporaryConfigHome home;
  // Stays null when SetUp stops at the display check, which is why TearDown tests it before
  // calling Destroy.
  CMainWindow* frame = nullptr;
  int savedLength = cc::gameLength;
  std::uint32_t savedStart = cc::gameStartSide;

  void SetUp() override {
    ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
    frame = new CMainWindow(playerCommands());
    frame->Show();
    test::flushGuiEvents();
  }
  void TearDown() override {
    cc::gameLength = savedLength;
    cc::gameStartSide = savedStart;
    if (frame != nullptr) frame->Destroy();
    // Destroy on a top-level window only schedules its deletion; handling the pending events here
    // lets it finish before the next test.
    test::flushGuiEvents();
  }
};

TEST_F(BoardAndMoveCopies, TheBoardPictureHasTheBoardsSizeWhateverTheWindow) {
  frame->SetSize(900, 900);
  ASSERT_TRUE(runMenuCommand(*frame, kCommandCopyToClipboardChessboard));
  wxBitmapDataObject data;
  {
    // The locker holds the clipboard open only for this block and closes it on leaving; GetData
    // has filled the data object by then.
    wxClipboardLocker lock;
    ASSERT_FALSE(!lock);
    ASSERT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
    ASSERT_TRUE(wxTheClipboard->GetData(data));
  }
  const BoardGeometry& g = frame->boardCanvas()->geometry();
  const wxImage copied = data.GetBitmap().ConvertToImage();
  // The size follows from the cell size alone: ten cells across, and eleven cells plus the top
  // offset down, although the window was set to 900 by 900.
  EXPECT_EQ(copied.GetWidth(), 10 * g.cell);
  EXPECT_EQ(copied.GetHeight(), 11 * g.cell + g.top);
  // The same pixels as the board window shows.
  wxBitmap shown(frame->boardCanvas()->boardSize());
  {
    // The inner block ends the memory DC's hold on the bitmap before the bitmap is converted to an
    // image.
    wxMemoryDC dc(shown);
    frame->boardCanvas()->render(dc);
  }
  const wxImage window = shown.ConvertToImage();
  // Samples one cell in from the corner, a point further inside, and one close to the top left
  // edge, rather than comparing whole images.
  for (const auto& [x, y] : {std::pair{g.cell, g.cell}, std::pair{5 * g.cell, 6 * g.cell}, std::pair{3, 3}}) {
    EXPECT_EQ(copied.GetRed(x, y), window.GetRed(x, y)) << x << "," << y;
    EXPECT_EQ(copied.GetBlue(x, y), window.GetBlue(x, y)) << x << "," << y;
  }
}

TEST_F(BoardAndMoveCopies, ChineseMovesReachTheClipboardAsText) {
  cc::notationType = cc::NotationChinese;
  cc::gameStartSide = cc::Red;
  cc::gameLength = 1;
  // "炮二平五" in GBK.
  std::strcpy(cc::gameRecord[0].chineseText, " \xC5\xDA\xB6\xFE\xC6\xBD\xCE\xE5");
  ASSERT_TRUE(runMenuCommand(*frame, kCommandCopyToClipboardMoveList));
  // The record holds two GBK bytes for each character, while the pasted text is UTF-8 with three,
  // so the text must be converted on its way through the clipboard.
  EXPECT_EQ(pasteTextFromClipboard().value_or(""), " 1.  \xE7\x82\xAE\xE4\xBA\x8C\xE5\xB9\xB3\xE4\xBA\x94");
}

}  // namespace
}  // namespace zm
