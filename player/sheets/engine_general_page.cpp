/*
 * Lays out the tab for contempt, hash size, knowledge level and selective search, and carries
 * their values between the controls and EngineOptions. The constructor binds each input to its
 * option member; after that options_.show() fills the controls and options_.chosen() collects
 * them. Only the hash size is checked on this page, and a refused size ends the apply before any
 * option is handed over. The knowledge text is derived from the slider, so it is rewritten when
 * the slider moves and when values are shown.
 */
#include "player/sheets/engine_general_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "cc_engine/engine_host.h"
#include "player/controls/message_box.h"
#include "player/frame/frame_settings.h"
#include "player/sheets/engine_field_values.h"
#include "player/sheets/engine_page_controls.h"
#include "player/sheets/engine_page_values.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

CMemoryAllocPage::CMemoryAllocPage(wxWindow* book) : SheetPage(book) {
  auto* grid = new wxFlexGridSizer(2, 8, 12);
  grid->AddGrowableCol(1);
  options_.bind(addLabelledField(*this, *grid, kContemptRedLabel, kContemptRedField), &cc::EngineOptions::contemptRed,
                kSizeFieldChars);
  options_.bind(addLabelledField(*this, *grid, kContemptBlackLabel, kContemptBlackField),
                &cc::EngineOptions::contemptBlack, kSizeFieldChars);
  options_.bind(addLabelledField(*this, *grid, kHashSizeLabel, kHashSizeField), &cc::EngineOptions::hashSize,
                kSizeFieldChars);

  auto* knowledgeRow = new wxBoxSizer(wxHORIZONTAL);
  knowledgeRow->Add(new wxStaticText(this, kKnowledgeMinLabel, wxString()), 0, wxALIGN_CENTER_VERTICAL);
  // The slider is kept in knowledge_ as well as bound, because its range and position are also
  // needed directly for the label.
  knowledge_ = options_.bind(new wxSlider(this, kKnowledgeSlider, 0, 0, kHighestEvalLevel, wxDefaultPosition,
                                          wxSize(220, -1), wxSL_HORIZONTAL | wxSL_AUTOTICKS),
                             &cc::EngineOptions::evalLevel);
  knowledgeRow->Add(knowledge_, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
  knowledgeRow->Add(new wxStaticText(this, kKnowledgeMaxLabel, wxString()), 0, wxALIGN_CENTER_VERTICAL);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 0, wxEXPAND | wxALL, 12);
  column->Add(new wxStaticText(this, kKnowledgeLabel, wxString()), 0, wxLEFT | wxRIGHT, 12);
  column->Add(knowledgeRow, 0, wxEXPAND | wxALL, 12);
  column->Add(options_.bind(new wxCheckBox(this, kSelectiveSearchBox, wxString()), &cc::EngineOptions::selectiveSearch),
              0, wxLEFT | wxRIGHT, 12);
  column->AddStretchSpacer();
  column->Add(new wxButton(this, kPageDefaultButton, wxString()), 0, wxALIGN_RIGHT | wxALL, 12);
  SetSizer(column);
  // Labelled from the start, so that the sheet is sized for its texts.
  setLabels();

  Bind(wxEVT_BUTTON, &CMemoryAllocPage::onDefault, this, kPageDefaultButton);
  Bind(wxEVT_SLIDER, &CMemoryAllocPage::onSlider, this, kKnowledgeSlider);
}

void CMemoryAllocPage::initPage() {
  showValues(cc::engineOptions());
  Layout();
}

// Needs the controls to exist and knowledge_ to be set, since the last call reads the slider. The
// constructor therefore calls it after the layout is built.
void CMemoryAllocPage::setLabels() {
  setLabel(*this, kContemptRedLabel, txtContemptRed);
  setLabel(*this, kContemptBlackLabel, txtContemptBlack);
  setLabel(*this, kHashSizeLabel, txtHashTableSize);
  setLabel(*this, kKnowledgeMinLabel, txtMin);
  setLabel(*this, kKnowledgeMaxLabel, txtMax);
  setLabel(*this, kSelectiveSearchBox, txtSelectiveSearch);
  setLabel(*this, kPageDefaultButton, txtDefault);
  showKnowledgeLabel();
}

void CMemoryAllocPage::showValues(const cc::EngineOptions& options) {
  // The range comes before the value, as a slider cannot hold a position outside its range. The
  // labels come last, so that the knowledge text is made from the level just shown: level 1 reads
  // 100.
  knowledge_->SetRange(0, kHighestEvalLevel);
  options_.show(options);
  setLabels();
}

void CMemoryAllocPage::showKnowledgeLabel() {
  // The level reads as a percentage of the engine's knowledge.
  setLabel(*this, kKnowledgeLabel, displayText(txtGameKnowledge) + wxString::Format(" \t%d", knowledge_->GetValue() * 100));
}

// Changes `options` only on success, when the size may come out lower than typed. With 4096 MB of
// memory, 5000 brings the message and 0 fails silently.
bool CMemoryAllocPage::acceptHashSize(cc::EngineOptions& options) {
  const SizeCheck size = checkHashSize(options.hashSize, cc::host().physicalMemory());
  if (size.verdict == SizeVerdict::TooBig) {
    messageBox(displayText(txtHashTableTooBig), kMainWindowTitle, wxOK, this);
    return false;
  }
  if (size.verdict != SizeVerdict::Accepted) return false;
  options.hashSize = size.megabytes;
  return true;
}

bool CMemoryAllocPage::applyPage() {
  // A local copy, because acceptHashSize() may lower the size in it before it is applied.
  cc::EngineOptions options = options_.chosen();
  if (!acceptHashSize(options)) return false;
  applyGeneralOptions(options);
  return true;
}

void CMemoryAllocPage::onDefault(wxCommandEvent&) {
  // The defaults are worked out from what the controls hold now and go back to the controls alone;
  // the engine changes only through applyPage().
  showValues(defaultGeneralOptions(options_.chosen(), cc::host().physicalMemory()));
}

void CMemoryAllocPage::onSlider(wxCommandEvent&) { showKnowledgeLabel(); }

}  // namespace zm
