/*
 * Builds the engine options sheet by creating its five pages inside the book control and adding
 * them as tabs.
 */
#include "player/sheets/engine_property_sheet.h"

#include <wx/bookctrl.h>

#include "player/sheets/engine_endgame_page.h"
#include "player/sheets/engine_general_page.h"
#include "player/sheets/engine_learning_page.h"
#include "player/sheets/engine_opening_page.h"
#include "player/sheets/engine_pieces_page.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

CEnginePropertySheet::CEnginePropertySheet(wxWindow* parent) : PropertySheet(parent, displayText(txtProperties)) {
  wxWindow* book = GetBookCtrl();
  // The pages are child windows of the book, which destroys them, so the sheet keeps plain
  // pointers.
  general_ = new CMemoryAllocPage(book);
  opening_ = new COpeningBookPage(book);
  learning_ = new CLearningAllocPage(book);
  pieces_ = new CPiecesValuePage(book);
  endgame_ = new CEGPage(book);
  // The order of these calls must match EngineSheetTab, whose values number the tabs.
  addPage(general_, displayText(txtGeneralConfiguration));
  addPage(opening_, displayText(txtOpening));
  addPage(learning_, displayText(txtLearning));
  addPage(pieces_, displayText(txtPiecesValue));
  addPage(endgame_, displayText(txtEndgameTablebase));
  finishSheet();
}

}  // namespace zm
