#include "player/sheets/property_sheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>

namespace zm {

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
  CreateButtons(wxOK | wxCANCEL);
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
