/*
 * Asks for the interface language with one row per entry of kLanguageButtons, a button between two
 * copies of its flag. A click is looked up in the table by control id, and the language itself
 * becomes the modal result, which chosenLanguage checks against the table again. Results that
 * match no entry end as kLanguageNeverChosen.
 */
#include "player/dialogs/choose_language_dialog.h"

#include <memory>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "player/dialogs/dialog_fit.h"
#include "player/imaging/pictures.h"
#include "player/text/translated_text.h"
#include "resources/resource_icon.h"

namespace zm {

// The sign is tested before the cast, since -1 would turn into 4294967295.
std::uint32_t storedLanguage(int stored) {
  return stored >= 0 && isLanguage(static_cast<std::uint32_t>(stored)) ? static_cast<std::uint32_t>(stored)
                                                                      : kLanguageNeverChosen;
}

// French is language 0, so a result of 0 is a real choice; wxID_CANCEL (5101) matches no entry and
// falls through.
std::uint32_t chosenLanguage(int modalResult) {
  for (const LanguageButton& b : kLanguageButtons) {
    if (modalResult == static_cast<int>(b.language)) return b.language;
  }
  return kLanguageNeverChosen;
}

namespace {

wxStaticBitmap* flagPicture(wxWindow* parent, int bitmap) {
  const CDIBitmap flag(bitmap);
  // A flag that fails to load leaves an empty picture, and its row keeps a working button.
  return new wxStaticBitmap(parent, wxID_ANY, flag.isLoaded() ? wxBitmap(flag.image()) : wxBitmap());
}

}  // namespace

CChooseLanguageDialog::CChooseLanguageDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Choose your language") {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  for (const LanguageButton& b : kLanguageButtons) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(flagPicture(this, b.flagBitmap), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    auto* button = new wxButton(this, b.control, wxString::FromUTF8(b.label));
    button->Bind(wxEVT_BUTTON, &CChooseLanguageDialog::onLanguageButton, this);
    row->Add(button, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(flagPicture(this, b.flagBitmap), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    rows->Add(row, 0, wxEXPAND | wxALL, 6);
  }
  SetSizerAndFit(rows);
  fitDialog(*this);
  if (const wxIcon icon = resourceIcon(kProgramIcon); icon.IsOk()) SetIcon(icon);
  CentreOnScreen();
  // Owned by no window, the dialog is put by the window manager's own rule
  // (its corner of the screen) when it maps it; the first paint comes after
  // that, and the centre is asked for again.
  auto first = std::make_shared<bool>(true);
  Bind(wxEVT_PAINT, [this, first](wxPaintEvent& event) {
    event.Skip();
    // Later paints must not centre again, or the dialog would jump back after the user has moved
    // it.
    if (!*first) return;
    *first = false;
    CallAfter([this] { CentreOnScreen(); });
  });
}

void CChooseLanguageDialog::onLanguageButton(wxCommandEvent& event) {
  for (const LanguageButton& b : kLanguageButtons) {
    // Control ids do not follow the language order: 1024 ends the dialog with 3, 1023 with 4.
    if (b.control == event.GetId()) EndModal(static_cast<int>(b.language));
  }
}

std::uint32_t askLanguage(wxWindow* parent) {
  CChooseLanguageDialog dialog(parent);
  return chosenLanguage(dialog.ShowModal());
}

}  // namespace zm
