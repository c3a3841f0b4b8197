// The two printed forms of the game: the move list as text in columns, and the
// graphical list with the game's header and a picture of each moving piece.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/print.h>

#include "cc_engine/position/ply_record.h"
#include "cc_engine/records/game_info/game_header_type.h"
#include "player/printing/print_layout.h"

class wxDC;

namespace zm {

enum class PrintForm { MoveList, Graphical };

// What is printed, taken when the command runs so that a search going on
// meanwhile cannot change it.
struct PrintedGame {
  std::vector<cc::PlyRecord> plies;
  std::uint32_t startSide = 0;
  cc::GameHeader header{};
  wxImage pieceSheet;  // 7 columns by 2 rows of piece pictures

  // The game as the user sees it, with the piece set's pictures.
  static PrintedGame current(int pieceSet);
};

class CMoveListPrintout : public wxPrintout {
 public:
  CMoveListPrintout(PrintForm form, PrintedGame game);

  void OnPreparePrinting() override;
  bool HasPage(int page) override;
  void GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) override;
  bool OnPrintPage(int page) override;

  int pageCount() const { return static_cast<int>(pages_.size()); }

 private:
  wxSize logicalPage();
  wxFont printFont(int pageHeight) const;
  void drawPiece(wxDC& dc, const PrintedPiece& piece) const;

  PrintForm form_;
  PrintedGame game_;
  std::vector<PrintedPage> pages_;
  mutable std::array<wxBitmap, 14> scaledPieces_;
  mutable int scaledSize_ = 0;
};

// Runs `printout` on `dc` as a printer would, at `ppi` dots per inch with the
// dc's whole size as the page, for a screen of `screenPpi`; the number of
// pages printed. For files and pictures of the printed pages.
int printOnto(wxPrintout& printout, wxDC& dc, int ppi, int screenPpi, int firstPage = 1, int lastPage = 0);

// Asks for a printer and prints the game in `form`; false when the user
// cancelled or printing failed.
bool printGame(wxWindow* parent, PrintForm form, int pieceSet);

}  // namespace zm
