#include "player/sheets/property_sheet.h"

#include <algorithm>

#include <wx/bookctrl.h>
#include <wx/button.h>

#include "player/dialogs/dialog_fit.h"

namespace zm {

namespace {

// Room a tab takes beyond its text (padding and borders), and the strip's
// own margins: generous, as the theme decides them.
constexpr int kTabPadding = 40;
constexpr int kStripMargin = 24;

}  // namespace

void fitSheetToLanguage(wxPropertySheetDialog& sheet) {
  labelStockButtons(sheet);
  wxBookCtrlBase* book = sheet.GetBookCtrl();
  int tabs = kStripMargin;
  for (std::size_t i = 0; i < book->GetPageCount(); ++i)
    tabs += book->GetTextExtent(book->GetPageText(i)).x + kTabPadding;
  // A minimum set on a window replaces its best size, never adds to it: the
  // pages' own width counts too.
  wxSize least = book->GetMinSize();
  least.x = std::max({least.x, book->GetBestSize().x, tabs});
  book->SetMinSize(least);
}

PropertySheet::PropertySheet(wxWindow* parent, const wxString& caption) {
  Create(parent, wxID_ANY, caption);
  GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, &PropertySheet::onPageChanged, this);
  Bind(wxEVT_BUTTON, &PropertySheet::onOk, this, wxID_OK);
}

void PropertySheet::addPage(SheetPage* page, const wxString& title) {
  pages_.push_back(page);
  GetBookCtrl()->AddPage(page, title);
}

void PropertySheet::finishSheet() {
  CreateButtons(wxOK | wxCANCEL | wxAPPLY);
  // No page ever reports a change before OK, so Apply is never offered:
  // every change takes effect with OK, after every shown page has agreed.
  if (wxWindow* apply = FindWindow(wxID_APPLY)) apply->Disable();
  fitSheetToLanguage(*this);
  finished_ = true;
  markShown(GetBookCtrl()->GetSelection());
  LayoutDialog();
}

void PropertySheet::selectPage(int index) {
  if (index < 0 || index >= pageCount()) return;
  GetBookCtrl()->SetSelection(static_cast<std::size_t>(index));
  markShown(index);
}

void PropertySheet::markShown(int index) {
  // The toolkit may report a selection while the pages are still being
  // added: nothing is shown before the sheet is complete.
  if (!finished_ || index < 0 || index >= pageCount()) return;
  SheetPage* p = page(index);
  if (p->shown_) return;
  p->shown_ = true;
  p->initPage();
}

void PropertySheet::onPageChanged(wxBookCtrlEvent& event) {
  markShown(event.GetSelection());
  event.Skip();
}

bool PropertySheet::applyShownPages() {
  for (int i = 0; i < pageCount(); ++i) {
    SheetPage* p = page(i);
    if (!p->wasShown() || p->applyPage()) continue;
    selectPage(i);
    return false;
  }
  return true;
}

void PropertySheet::onOk(wxCommandEvent&) {
  if (applyShownPages()) EndModal(wxID_OK);
}

}  // namespace zm
