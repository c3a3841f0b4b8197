/*
 * Builds the endgame library's tab, fills it from the engine's options and writes them back. The
 * depth field and the check box are bound to EngineOptions members through options_, which shows
 * and collects both; the folder and version are display only. applyPage() checks the depth first
 * and hands nothing over when it is out of range, while the Default button changes only the
 * controls.
 */
#include "player/sheets/engine_endgame_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "cc_engine/game/endgame_library_commands.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/engine_resources.h"
#include "cc_engine/game/engine_resources_view.h"
#include "player/frame/program_folders.h"
#include "player/sheets/engine_field_values.h"
#include "player/sheets/engine_page_controls.h"
#include "player/sheets/engine_page_values.h"

namespace zm {

namespace {

constexpr std::int32_t kDefaultLibraryDepth = 8;

// Without the outside library there is no version to name: a bare "?".
wxString libraryVersionText() {
  return cc::endgameLibraryLoaded() ? wxString::Format("DLL version : %d", cc::endgameLibraryVersion())
                                      : wxString("?");
}

}  // namespace

// The library's own texts: this page is not translated.
CEGPage::CEGPage(wxWindow* book) : SheetPage(book) {
  auto* grid = new wxFlexGridSizer(2, 8, 12);
  grid->AddGrowableCol(1);
  options_.bind(addLabelledField(*this, *grid, kLibraryDepthLabel, kLibraryDepthField),
                &cc::EngineOptions::libraryDepth, kDepthFieldChars);
  addLabelledField(*this, *grid, kInstallFolderLabel, kInstallFolderField, wxTE_READONLY);
  setLabel(*this, kLibraryDepthLabel, wxString("Depth"));
  setLabel(*this, kInstallFolderLabel, wxString("Installation's directory :"));

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 0, wxEXPAND | wxALL, 12);
  column->Add(options_.bind(new wxCheckBox(this, kUseLibraryBox, "Use endgame Table base"),
                            &cc::EngineOptions::useLibrary),
              0, wxLEFT | wxRIGHT | wxBOTTOM, 12);
  column->Add(new wxStaticText(this, kLibraryVersionText, libraryVersionText()), 0, wxLEFT | wxRIGHT, 12);
  column->AddStretchSpacer();
  column->Add(new wxButton(this, kPageDefaultButton, "Default"), 0, wxALIGN_RIGHT | wxALL, 12);
  SetSizer(column);
  Bind(wxEVT_BUTTON, &CEGPage::onDefault, this, kPageDefaultButton);
}

void CEGPage::initPage() {
  options_.show(cc::engineOptions());
  // The folder and version are not bound to options_, so they are filled separately. Layout()
  // follows because the new version text can differ in width.
  setFieldText(*this, kInstallFolderField, wxString::FromUTF8(programDataFolder().string()));
  setLabel(*this, kLibraryVersionText, libraryVersionText());
  Layout();
}

bool CEGPage::checkValues() const {
  return validLibraryDepth(fieldNumber(*this, kLibraryDepthField, kDepthFieldChars));
}

bool CEGPage::applyPage() {
  if (!checkValues()) return false;
  applyEndgameOptions(options_.chosen());
  return true;
}

void CEGPage::onDefault(wxCommandEvent&) {
  // Starting from the engine's current options gives show() a complete set, in which only the
  // depth (8) and the ticked box are replaced. The engine keeps its own values until applyPage().
  cc::EngineOptions options = cc::engineOptions();
  options.libraryDepth = kDefaultLibraryDepth;
  options.useLibrary = true;
  options_.show(options);
}

}  // namespace zm
