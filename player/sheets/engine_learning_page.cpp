/*
 * Builds the learning tab, shows the table's size and how full it is, and applies the size
 * together with the two learning switches. The switches are bound to options_, whereas the size
 * travels separately as a number of megabytes. The size field is enabled while either switch is
 * on, so that state is worked out again after a click and after the boxes are filled by code.
 * Deleting the learning files takes effect at once; the other changes wait for applyPage().
 */
#include "player/sheets/engine_learning_page.h"

#include <span>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/engine_resources.h"
#include "cc_engine/game/engine_resources_view.h"
#include "player/controls/message_box.h"
#include "player/sheets/engine_field_values.h"
#include "player/sheets/engine_page_controls.h"
#include "player/sheets/engine_page_values.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

constexpr std::int32_t kDefaultLearningMegabytes = 3;
constexpr const char* kMessageCaption = "Zor Van";

}  // namespace

CLearningAllocPage::CLearningAllocPage(wxWindow* book) : SheetPage(book) {
  auto* grid = new wxFlexGridSizer(2, 8, 12);
  grid->AddGrowableCol(1);
  // Left unbound: the size is read from cc::learningTableMegabytes() and given to
  // applyLearningOptions() as an argument of its own, so showValues() and applyPage() handle this
  // field by hand.
  addLabelledField(*this, *grid, kLearningSizeLabel, kLearningSizeField);
  addLabelledField(*this, *grid, kLearningShareLabel, kLearningShareField, wxTE_READONLY);
  addLabelledField(*this, *grid, kKillerShareLabel, kKillerShareField, wxTE_READONLY);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 0, wxEXPAND | wxALL, 12);
  column->Add(options_.bind(new wxCheckBox(this, kUseLearningBox, wxString()), &cc::EngineOptions::useLearning), 0,
              wxLEFT | wxRIGHT | wxBOTTOM, 12);
  column->Add(options_.bind(new wxCheckBox(this, kLearnMovesBox, wxString()), &cc::EngineOptions::learnMoves), 0,
              wxLEFT | wxRIGHT | wxBOTTOM, 12);
  column->Add(new wxButton(this, kTotalAmnesyButton, wxString()), 0, wxLEFT | wxRIGHT, 12);
  column->AddStretchSpacer();
  column->Add(new wxButton(this, kPageDefaultButton, wxString()), 0, wxALIGN_RIGHT | wxALL, 12);
  SetSizer(column);
  // Labelled from the start, so that the sheet is sized for its texts.
  setLabels();

  Bind(wxEVT_CHECKBOX, &CLearningAllocPage::onSwitch, this, kUseLearningBox);
  Bind(wxEVT_CHECKBOX, &CLearningAllocPage::onSwitch, this, kLearnMovesBox);
  Bind(wxEVT_BUTTON, &CLearningAllocPage::onTotalAmnesy, this, kTotalAmnesyButton);
  Bind(wxEVT_BUTTON, &CLearningAllocPage::onDefault, this, kPageDefaultButton);
}

void CLearningAllocPage::initPage() {
  showValues(cc::learningTableMegabytes());
  setLabels();
  Layout();
}

void CLearningAllocPage::showValues(std::int32_t megabytes) {
  setFieldNumber(*this, kLearningSizeField, megabytes);
  const std::span<const cc::LearningRecord> records = cc::learningRecords();
  // The share is counted by walking the whole table, so the cost of each refresh grows with its
  // size. An empty table shows 0.00.
  setFieldText(*this, kLearningShareField, shareText(learningTableShare(records.data(), records.size())));
  // The learning data has no table of its own for killer moves.
  setFieldText(*this, kKillerShareField, shareText(0.0));
  options_.show(cc::engineOptions());
  // Must follow show(): setting a wxCheckBox from code sends no wxEVT_CHECKBOX, so onSwitch()
  // would not run and the field could stay in the state of the earlier ticks.
  enableSizeField();
}

void CLearningAllocPage::setLabels() {
  setLabel(*this, kLearningSizeLabel, txtLearningTablesSize);
  setLabel(*this, kLearningShareLabel, txtLearningTableUsed);
  setLabel(*this, kKillerShareLabel, txtLearningKillerTableUsed);
  setLabel(*this, kUseLearningBox, txtUseLearning);
  setLabel(*this, kLearnMovesBox, txtLearnGoodMoves);
  setLabel(*this, kTotalAmnesyButton, txtTotalAmnesy);
  setLabel(*this, kPageDefaultButton, txtDefault);
}

bool CLearningAllocPage::applyPage() {
  // The size is checked whatever the switches say, so a 0 in the field refuses the page even when
  // both are off. A size above the limit is lowered instead, and the lowered number is what gets
  // applied.
  const SizeCheck size =
      checkLearningSize(fieldNumber(*this, kLearningSizeField, kSizeFieldChars), cc::host().physicalMemory());
  if (size.verdict != SizeVerdict::Accepted) return false;
  applyLearningOptions(options_.chosen(), size.megabytes);
  return true;
}

void CLearningAllocPage::enableSizeField() {
  enableControl(*this, kLearningSizeField, isChecked(*this, kUseLearningBox) || isChecked(*this, kLearnMovesBox));
}

void CLearningAllocPage::onSwitch(wxCommandEvent&) { enableSizeField(); }

void CLearningAllocPage::onTotalAmnesy(wxCommandEvent&) {
  // Confirmed deletion is final, whatever becomes of the sheet.
  const int answer = messageBox(displayText(txtRemoveLearningFiles), kMessageCaption,
                                wxOK | wxCANCEL | wxICON_EXCLAMATION, this);
  // Any answer but OK leaves the files alone.
  if (answer == wxOK) cc::removeLearningFiles();
}

// Only the size gets a preset, 3 MB. showValues() fills the two boxes from the engine's options
// again, so ticks not yet applied are lost.
void CLearningAllocPage::onDefault(wxCommandEvent&) { showValues(kDefaultLearningMegabytes); }

}  // namespace zm
