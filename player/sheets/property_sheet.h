// A modal sheet of tabbed pages confirmed together. A page takes part in OK
// only once its tab has been shown: it is filled when first shown, and a page
// never shown keeps every setting it would write. OK asks the shown pages, in
// tab order, to apply themselves; a page that refuses is brought to the front
// and the sheet stays open (the pages before it have already applied, and
// apply again on the next OK).
#pragma once

#include <vector>

#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/propdlg.h>

namespace zm {

class SheetPage : public wxPanel {
 public:
  explicit SheetPage(wxWindow* book) : wxPanel(book, wxID_ANY) {}

  bool wasShown() const { return shown_; }

  // Fills the controls from the settings; runs when the tab is first shown.
  virtual void initPage() {}
  // Takes the controls' values into the settings; false keeps the sheet open
  // on this page.
  virtual bool applyPage() = 0;

 private:
  friend class PropertySheet;
  bool shown_ = false;
};

// Labels a sheet's OK, Cancel and Apply buttons in the interface's language
// (the toolkit's own are English whatever the language), and widens its book
// until every tab fits beside the others, with no scroll arrows.
void fitSheetToLanguage(wxPropertySheetDialog& sheet);

class PropertySheet : public wxPropertySheetDialog {
 public:
  PropertySheet(wxWindow* parent, const wxString& caption);

  // Pages are made with GetBookCtrl() as parent and added in tab order.
  void addPage(SheetPage* page, const wxString& title);
  // Adds the buttons and lays the sheet out, once every page is in; the
  // first tab counts as shown from here on.
  void finishSheet();

  int pageCount() const { return static_cast<int>(pages_.size()); }
  SheetPage* page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
  // Brings a tab to the front, filling its page when it is shown first.
  void selectPage(int index);

  // What OK does, without closing: true when every shown page applied.
  bool applyShownPages();

 private:
  void markShown(int index);
  void onPageChanged(wxBookCtrlEvent& event);
  void onOk(wxCommandEvent& event);

  std::vector<SheetPage*> pages_;
  bool finished_ = false;
};

}  // namespace zm
