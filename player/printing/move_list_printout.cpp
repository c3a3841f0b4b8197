/*
 * Prints a game through wxWidgets' print framework: pages are laid out once as lists of placed
 * texts and pieces, then drawn one by one. PrintedGame::current copies the game, OnPreparePrinting
 * measures the font on the dc and fills pages_, and OnPrintPage draws from that list. Both steps
 * go through logicalPage and printFont, so a page is drawn in the units and font it was laid out
 * in. printGame runs this on a printer, and printOnto makes the same calls by hand for any dc.
 */
#include "player/printing/move_list_printout.h"

#include <algorithm>

#include <wx/dc.h>

#include "cc_engine/game/game_view.h"
#include "cc_engine/position/ply_record.h"
#include "player/board/board_geometry.h"
#include "player/clipboard/saved_game.h"
#include "player/imaging/pictures.h"

namespace zm {

namespace {

constexpr int kSheetColumns = 7;
constexpr int kSheetRows = 2;

}  // namespace

// If the sheet does not load, pieceSheet stays invalid and drawPiece skips every picture, while
// the texts still print.
PrintedGame PrintedGame::current(int pieceSet) {
  PrintedGame game;
  const std::span<const cc::PlyRecord> plies = savedGamePlies();
  game.plies.assign(plies.begin(), plies.end());
  game.startSide = cc::gameView().startSide;
  game.header = cc::gameView().header;
  CGdiPlusBitmapResource sheet;
  if (sheet.load(pieceSheetResourceOf(pieceSet))) game.pieceSheet = sheet.image();
  return game;
}

CMoveListPrintout::CMoveListPrintout(PrintForm form, PrintedGame game)
    : wxPrintout(kPrintDocumentName), form_(form), game_(std::move(game)) {}

// Besides returning the size, this sets the dc's scale, so it has to run before anything is
// measured or drawn.
wxSize CMoveListPrintout::logicalPage() {
  // Logical units are screen pixels on every printer, so that fonts and
  // sizes measure alike on all of them.
  MapScreenSizeToPage();
  return GetLogicalPageRect().GetSize();
}

// A page 1050 units high gives a font height of 15, which at 96 pixels per inch is 72 * 15 / 96 =
// 11.25 points. Without a screen resolution it falls back to 12 points.
wxFont CMoveListPrintout::printFont(int pageHeight) const {
  int ppiX = 0, ppiY = 0;
  GetPPIScreen(&ppiX, &ppiY);
  wxFont font(wxFontInfo().Family(wxFONTFAMILY_SWISS).FaceName("arial").Bold().Italic());
  // The height is a part of the page; the dc wants it in points.
  const double points = ppiY > 0 ? 72.0 * printFontHeight(pageHeight) / ppiY : 12.0;
  font.SetFractionalPointSize(std::max(points, 1.0));
  return font;
}

// Without a dc, pages_ stays empty and HasPage then refuses every page.
void CMoveListPrintout::OnPreparePrinting() {
  pages_.clear();
  wxDC* dc = GetDC();
  if (dc == nullptr) return;
  PrintMetrics m;
  const wxSize page = logicalPage();
  m.pageWidth = page.x;
  m.pageHeight = page.y;
  // The font must be in the dc before the sample text is measured, since every column and line
  // step derives from that size.
  dc->SetFont(printFont(m.pageHeight));
  wxCoord w = 0, h = 0;
  dc->GetTextExtent(kPrintSampleText, &w, &h);
  m.sampleWidth = w;
  m.sampleHeight = h;
  if (form_ == PrintForm::MoveList) {
    pages_ = layoutMoveList(game_.plies, game_.startSide, m);
  } else {
    pages_ = layoutGraphicalMoveList(game_.plies, game_.startSide, game_.header, m,
                                     [dc](std::string_view text) {
                                       return dc->GetTextExtent(wxString::FromUTF8(text.data(), text.size())).x;
                                     });
  }
  // An empty game still prints its (empty or header-only) page.
  if (pages_.empty()) pages_.emplace_back();
}

bool CMoveListPrintout::HasPage(int page) { return page >= 1 && page <= pageCount(); }

void CMoveListPrintout::GetPageInfo(int* minPage, int* maxPage, int* selFrom, int* selTo) {
  *minPage = *selFrom = 1;
  *maxPage = *selTo = std::max(pageCount(), 1);
}

bool CMoveListPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (dc == nullptr || !HasPage(page)) return false;
  dc->SetFont(printFont(logicalPage().y));
  dc->SetTextForeground(*wxBLACK);
  dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const PrintedPage& printed = pages_[static_cast<std::size_t>(page - 1)];
  for (const PrintedPiece& piece : printed.pieces) drawPiece(*dc, piece);
  for (const PrintedText& text : printed.texts) dc->DrawText(wxString::FromUTF8(text.text), text.x, text.y);
  return true;
}

void CMoveListPrintout::drawPiece(wxDC& dc, const PrintedPiece& piece) const {
  const wxImage& sheet = game_.pieceSheet;
  // A negative column is what pieceColumnOfLetter returns for an unknown letter.
  if (!sheet.IsOk() || piece.size <= 0 || piece.column < 0 || piece.column >= kSheetColumns) return;
  const int cellWidth = sheet.GetWidth() / kSheetColumns;
  const int cellHeight = sheet.GetHeight() / kSheetRows;
  if (cellWidth <= 0 || cellHeight <= 0) return;
  // Every move of a long game shows one of fourteen pictures: each is scaled once.
  const std::size_t index = static_cast<std::size_t>(piece.column + (piece.black ? kSheetColumns : 0));
  // The cached bitmaps all share one size, so a new size empties the whole cache.
  if (scaledSize_ != piece.size) {
    scaledPieces_ = {};
    scaledSize_ = piece.size;
  }
  wxBitmap& scaled = scaledPieces_[index];
  if (!scaled.IsOk()) {
    const wxRect cell(piece.column * cellWidth, piece.black ? cellHeight : 0, cellWidth, cellHeight);
    scaled = wxBitmap(sheet.GetSubImage(cell).Scale(piece.size, piece.size, wxIMAGE_QUALITY_HIGH));
  }
  dc.DrawBitmap(scaled, piece.x, piece.y, true);
}

// The resolutions and page size must be set before OnPreparePrinting, whose scaling and font read
// them. `ppi` is a divisor and must not be zero.
int printOnto(wxPrintout& printout, wxDC& dc, int ppi, int screenPpi, int firstPage, int lastPage) {
  const wxSize size = dc.GetSize();
  printout.SetDC(&dc);
  printout.SetPPIScreen(screenPpi, screenPpi);
  printout.SetPPIPrinter(ppi, ppi);
  printout.SetPageSizePixels(size.x, size.y);
  printout.SetPaperRectPixels(wxRect(0, 0, size.x, size.y));
  // An inch is 25.4 mm: 2480 pixels at 300 ppi give 629920 / 3000 = 209 mm, rounded down.
  printout.SetPageSizeMM(size.x * 254 / (10 * ppi), size.y * 254 / (10 * ppi));
  printout.OnPreparePrinting();
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  printout.GetPageInfo(&minPage, &maxPage, &from, &to);
  if (lastPage <= 0) lastPage = maxPage;
  int printed = 0;
  printout.OnBeginPrinting();
  if (printout.OnBeginDocument(firstPage, lastPage)) {
    // HasPage ends the loop when lastPage lies beyond the laid-out pages.
    for (int page = firstPage; page <= lastPage && printout.HasPage(page); ++page) {
      dc.StartPage();
      if (!printout.OnPrintPage(page)) break;
      dc.EndPage();
      ++printed;
    }
    printout.OnEndDocument();
  }
  printout.OnEndPrinting();
  // The dc belongs to the caller, so the printout must not keep pointing to it.
  printout.SetDC(nullptr);
  return printed;
}

bool printGame(wxWindow* parent, PrintForm form, int pieceSet) {
  CMoveListPrintout printout(form, PrintedGame::current(pieceSet));
  wxPrinter printer;
  // The printer's own dialog comes first; anything but OK prints nothing.
  return printer.Print(parent, &printout, true);
}

}  // namespace zm
