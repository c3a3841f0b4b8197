/*
 * Prints games through the move list printout, into PostScript files whose pages are counted and
 * onto a bitmap whose ink is looked for. A game is played into the engine's shared state and
 * PrintedGame::current takes it from there, so it has to be played before its printout is built.
 * printOnto then draws the pages and returns how many there were, which the tests hold against the
 * output itself.
 */
#include "player/printing/move_list_printout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/dcps.h>
#include <wx/dcscreen.h>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/notation/current_notation.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/records/text_games/read_move.h"
#include "tests/player/gui_app.h"
#include "tests/support/game_guard.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

namespace fs = std::filesystem;

// A real game of `cycles` times four cannon and horse moves.
void playGame(int cycles) {
  cc::newGame(1);
  // After these four moves the cannon and the horse are both back where they began, so the same
  // four can be played again in the next cycle.
  const char* moves[] = {"h2e2", "h9g7", "e2h2", "g7h9"};
  for (int i = 0; i < cycles * 4; ++i) {
    const char* m = moves[i % 4];
    // Letter and digit count from a and 0: h2 is (7, 2). A failed ASSERT_TRUE leaves only this
    // helper, and the calling test goes on.
    ASSERT_TRUE(cc::playReadMove(cc::makeMoveValue(cc::squareAt(m[0] - 'a', m[1] - '0'),
                                                   cc::squareAt(m[2] - 'a', m[3] - '0'))));
  }
  cc::refreshGameBoard();
}

class MoveListPrintout : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::ensureGuiApp()) GTEST_SKIP() << "needs a display: run under xvfb-run";
    // The process id keeps test programs that run at the same time out of each other's files.
    dir = fs::temp_directory_path() / ("zm-print-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    // TearDown also runs after a skip, when dir is still empty. With an error code, remove_all
    // does not throw on a failure.
    std::error_code ec;
    fs::remove_all(dir, ec);
    cc::gameHeader = savedHeader;
  }

  // The pages the PostScript file holds.
  int postScriptPages(CMoveListPrintout& printout, const fs::path& file) {
    wxPrintData data;
    data.SetPrintMode(wxPRINT_MODE_FILE);
    data.SetFilename(file.string());
    data.SetPaperId(wxPAPER_A4);
    wxPostScriptDC dc(data);
    EXPECT_TRUE(dc.IsOk());
    dc.StartDoc(kPrintDocumentName);
    const int printed = printOnto(printout, dc, dc.GetResolution(), wxScreenDC().GetPPI().y);
    // Ends the document and closes the file, so it has to come before the file is read back.
    dc.EndDoc();
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    int pages = 0;
    // The colon matters: the document's total stands under %%Pages:, which this search does not
    // match.
    for (std::size_t at = all.str().find("%%Page:"); at != std::string::npos; at = all.str().find("%%Page:", at + 1))
      ++pages;
    EXPECT_EQ(pages, printed);
    return pages;
  }

  const cc::test::GameGuard engine;
  fs::path dir;
  cc::test::RecordingHost host;
  // Member initialisers run before the test body, so the copy is taken before a test writes to the
  // header.
  cc::GameHeader savedHeader = cc::gameHeader;
};

TEST_F(MoveListPrintout, LongGamesTakeMorePagesOnPaper) {
  cc::notationType = cc::NotationCoord0;
  playGame(2);
  CMoveListPrintout shortList(PrintForm::MoveList, PrintedGame::current(4));
  EXPECT_EQ(postScriptPages(shortList, dir / "short.ps"), 1);
  EXPECT_EQ(shortList.pageCount(), 1);

  playGame(100);  // 400 plies: 200 lines
  CMoveListPrintout longList(PrintForm::MoveList, PrintedGame::current(4));
  const int pages = postScriptPages(longList, dir / "long.ps");
  EXPECT_GE(pages, 2);
  EXPECT_EQ(pages, longList.pageCount());

  CMoveListPrintout pictures(PrintForm::Graphical, PrintedGame::current(4));
  EXPECT_GT(postScriptPages(pictures, dir / "pictures.ps"), pages);  // taller lines
}

// A page drawn on a bitmap shows text and pieces; ZM_PRINT_PICTURE names a
// PNG file to keep it for a look.
TEST_F(MoveListPrintout, APageDrawnOnABitmap) {
  cc::notationType = cc::NotationAxf;
  // 20 plies make ten lines, few enough for a single page even with pictures.
  playGame(5);
  std::strcpy(cc::gameHeader.round, "1");
  std::strcpy(cc::gameHeader.redPlayer, "Red side");
  std::strcpy(cc::gameHeader.blackPlayer, "Black side");
  cc::gameHeader.result = cc::RedWon;
  CMoveListPrintout printout(PrintForm::Graphical, PrintedGame::current(4));
  wxBitmap page(595, 842, 24);  // A4 at 72 dots an inch
  wxMemoryDC dc(page);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  EXPECT_EQ(printOnto(printout, dc, 72, 72), 1);
  // The bitmap has to be released from the DC before its pixels are read.
  dc.SelectObject(wxNullBitmap);
  const wxImage image = page.ConvertToImage();
  int dark = 0, coloured = 0;
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
      if (r + g + b < 150) ++dark;
      // Black, white and grey have equal channels, so plain text and paper are not counted here.
      if (r > g + 60) ++coloured;  // the red pieces' ink
    }
  }
  EXPECT_GT(dark, 200);
  EXPECT_GT(coloured, 20);
  if (const char* keep = std::getenv("ZM_PRINT_PICTURE")) image.SaveFile(keep, wxBITMAP_TYPE_PNG);
}

}  // namespace
}  // namespace zm
