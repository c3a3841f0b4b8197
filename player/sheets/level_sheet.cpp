/*
 * Lets the user edit a time control in a dialog with a single page. The dialog owns a copy of the
 * caller's timing data and the page works on that copy by reference. A radio button changes the
 * mode in it at once, while the fields reach it only through moveControlsIntoData, which parses
 * and checks them first. OK and Apply both go through that step: OK then closes the dialog for the
 * caller to read data(), and Apply calls the function it was given.
 */
#include "player/sheets/level_sheet.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "player/controls/message_box.h"
#include "player/services/game_over.h"
#include "player/sheets/property_sheet.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

constexpr const char* kPageTitle = "Timing";

// The radio buttons in the order of the modes they stand for.
constexpr std::array<int, 4> kRadios = {kTimePerMoveRadio, kFixedDepthRadio, kGameTimeRadio, kPeriodsRadio};

// Edits exchanged as integers, with the data member each one holds.
struct IntegerField {
  int control;
  std::int32_t TimingPageData::*member;  // null for a period word
  int period;                            // index into periods, else -1
};
// Period words 2, 5 and 8 have no field here, so they pass through the page unchanged. A new edit
// needs a row in this table to be filled, read and enabled.
constexpr IntegerField kIntegerFields[] = {
    {kGameMinutesEdit, &TimingPageData::gameMinutes, -1},
    {kGameSecondsEdit, &TimingPageData::gameSeconds, -1},
    {kSecondsPerMoveEdit, &TimingPageData::secondsPerMove, -1},
    {kFixedDepthEdit, &TimingPageData::fixedDepth, -1},
    {kIncrementEdit, &TimingPageData::incrementSeconds, -1},
    {kPeriod1MovesEdit, nullptr, 0},
    {kPeriod1SecondsEdit, nullptr, 1},
    {kPeriod2MovesEdit, nullptr, 3},
    {kPeriod2SecondsEdit, nullptr, 4},
    {kPeriod3MovesEdit, nullptr, 6},
    {kPeriod3SecondsEdit, nullptr, 7},
};

// Gives a reference, so the same lookup serves filling a field and storing its number.
// kPeriod2SecondsEdit, for instance, has no member and leads to periods[4]. A row without a member
// must have a valid period index.
std::int32_t& valueOf(TimingPageData& data, const IntegerField& field) {
  return field.member != nullptr ? data.*field.member : data.periods[static_cast<std::size_t>(field.period)];
}

// Only typing a game time or a depth offers Apply.
bool marksChanged(int control) {
  return control == kGameMinutesEdit || control == kGameSecondsEdit || control == kFixedDepthEdit;
}

wxStaticText* label(wxWindow* parent, int id, const TranslatedText& row) {
  return new wxStaticText(parent, id, displayText(row));
}

}  // namespace

// The page keeps a reference to `data`, so the owner must keep it alive for as long as the page is
// used.
CTimePergamePage::CTimePergamePage(wxWindow* parent, TimingPageData& data) : wxPanel(parent), data_(data) {
  for (std::size_t i = 0; i < kRadios.size(); ++i) {
    // Only the first button starts a group; the other three join it, so that checking one unchecks
    // the rest.
    radios_[i] = new wxRadioButton(this, kRadios[i], wxString(), wxDefaultPosition, wxDefaultSize,
                                   i == 0 ? wxRB_GROUP : 0);
  }
  // Modes count from 1 and the array from 0: radio(3) is radios_[2], the game time button. The
  // rows below are laid out in another order than the modes.
  const auto radio = [this](int mode) { return radios_[static_cast<std::size_t>(mode - 1)]; };
  constexpr int kGap = 6;
  const auto row = [](std::initializer_list<wxWindow*> items) {
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    for (wxWindow* item : items) line->Add(item, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    return line;
  };
  // An empty text 20 pixels wide indents the rows that have no radio button of their own.
  const auto spacer = [this] { return new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(20, -1)); };

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(row({radio(3), addEdit(kGameMinutesEdit, true), label(this, 1088, txtMinutes),
                   addEdit(kGameSecondsEdit, true), label(this, 1087, txtSecondsPerGame)}),
              0, wxALL, kGap);
  column->Add(row({spacer(), new wxStaticText(this, wxID_ANY, "Time Increment per move"),
                   addEdit(kIncrementEdit, false), label(this, 1091, txtSeconds)}),
              0, wxLEFT | wxRIGHT | wxBOTTOM, kGap);
  exact_ = new wxCheckBox(this, kExactBox, displayText(txtExact));
  column->Add(row({radio(1), addEdit(kSecondsPerMoveEdit, true), label(this, 1089, txtSecondsPerMove), exact_}),
              0, wxALL, kGap);
  column->Add(row({radio(2), addEdit(kFixedDepthEdit, true), label(this, 1090, txtFixedDepth)}), 0, wxALL,
              kGap);
  column->Add(row({radio(4), addEdit(kPeriod1MovesEdit, false), label(this, 1133, txtMoves),
                   addEdit(kPeriod1SecondsEdit, true), label(this, 1093, txtSeconds)}),
              0, wxLEFT | wxRIGHT | wxTOP, kGap);
  column->Add(row({spacer(), addEdit(kPeriod2MovesEdit, false), label(this, 1094, txtMoves),
                   addEdit(kPeriod2SecondsEdit, true), label(this, 1095, txtSeconds)}),
              0, wxLEFT | wxRIGHT | wxTOP, kGap);
  column->Add(row({spacer(), addEdit(kPeriod3MovesEdit, false), label(this, 1096, txtMoves),
                   addEdit(kPeriod3SecondsEdit, true), label(this, 1097, txtSeconds)}),
              0, wxALL, kGap);
  SetSizer(column);

  // Command events travel from a control up to its parent, so one handler on the page hears every
  // radio button and one every edit.
  Bind(wxEVT_RADIOBUTTON, &CTimePergamePage::onRadio, this);
  Bind(wxEVT_TEXT, &CTimePergamePage::onText, this);
  // Must come after all edits and the check box are made, since both calls use them without a null
  // check.
  moveDataIntoControls();
  enableFieldsForMode();
}

// Without the digit filter a sign, a blank or a letter can be typed too; parseTimingInteger then
// decides whether the text is a number.
wxTextCtrl* CTimePergamePage::addEdit(int control, bool digitsOnly) {
  auto* edit = new wxTextCtrl(this, control, wxString(), wxDefaultPosition, wxSize(64, -1));
  // A char filter only: the page judges the values itself when it is left.
  if (digitsOnly) edit->SetValidator(wxTextValidator(wxFILTER_DIGITS));
  return edit;
}

// The cast is unchecked, so pass only control numbers that the constructor gave to addEdit.
wxTextCtrl* CTimePergamePage::edit(int control) const {
  return static_cast<wxTextCtrl*>(FindWindow(control));
}

void CTimePergamePage::moveDataIntoControls() {
  // ChangeValue sends no text event, so filling never marks the page changed.
  for (const IntegerField& field : kIntegerFields)
    edit(field.control)->ChangeValue(wxString::Format("%d", valueOf(data_, field)));
  exact_->SetValue(data_.exact != 0);
}

bool CTimePergamePage::moveControlsIntoData() {
  // Works on a copy, so a refused field leaves data_ as it was. The copy also carries over what
  // has no field: the mode and the period flags.
  TimingPageData taken = data_;
  // Fields of the other modes are parsed as well, and text that is no integer refuses the page
  // whatever the mode. The range check further down looks at the chosen mode alone.
  for (const IntegerField& field : kIntegerFields) {
    wxTextCtrl* box = edit(field.control);
    const std::optional<std::int32_t> value = parseTimingInteger(box->GetValue().utf8_string());
    if (!value) {
      messageBox(displayText(txtEnterAnInteger), kMessageCaption, wxOK | wxICON_EXCLAMATION, this);
      box->SetFocus();
      return false;
    }
    valueOf(taken, field) = *value;
  }
  taken.exact = exact_->GetValue() ? 1 : 0;
  // Run after all fields are taken, because a game time is judged by its minutes and seconds
  // together.
  if (const std::optional<TimingRangeFault> fault = timingRangeFault(taken)) {
    messageBox(wxString::FromUTF8(fault->prompt), kMessageCaption, wxOK | wxICON_EXCLAMATION, this);
    edit(fault->control)->SetFocus();
    edit(fault->control)->SelectAll();
    return false;
  }
  // Through the reference this also updates the dialog's own data, which data() and the Apply step
  // read.
  data_ = taken;
  return true;
}

void CTimePergamePage::enableFieldsForMode() {
  for (const IntegerField& field : kIntegerFields)
    edit(field.control)->Enable(controlEnabledInMode(field.control, data_.mode));
  exact_->Enable(controlEnabledInMode(kExactBox, data_.mode));
  // One group: checking the mode's button unchecks the other three.
  const int chosen = radioOfMode(data_.mode);
  // SetValue sends no radio event, so this does not come back into onRadio.
  for (wxRadioButton* radio : radios_) {
    if (radio->GetId() == chosen) radio->SetValue(true);
  }
}

void CTimePergamePage::setChanged(bool changed) {
  // Further typing in a changed page stops here, so the listener hears of real flips only.
  if (changed == changed_) return;
  changed_ = changed;
  if (onChangedState) onChangedState(changed);
}

void CTimePergamePage::onRadio(wxCommandEvent& event) {
  for (std::size_t i = 0; i < kRadios.size(); ++i) {
    // The position in kRadios gives the mode: kGameTimeRadio at index 2 sets mode 3. The mode must
    // be stored before enableFieldsForMode reads it. After Cancel the caller's data is still
    // untouched, as this is the dialog's copy.
    if (kRadios[i] == event.GetId()) data_.mode = static_cast<std::int32_t>(i + 1);
  }
  enableFieldsForMode();
}

void CTimePergamePage::onText(wxCommandEvent& event) {
  if (marksChanged(event.GetId())) setChanged(true);
}

CLevelPropertySheet::CLevelPropertySheet(wxWindow* parent, const TimingPageData& data,
                                         std::function<void(const TimingPageData&)> apply)
    : wxPropertySheetDialog(parent, wxID_ANY, displayText(txtProperties)), data_(data), apply_(std::move(apply)) {
  CreateButtons(wxOK | wxCANCEL | wxAPPLY);
  // The page gets the member data_, not the `data` parameter, whose object may not outlive the
  // constructor.
  page_ = new CTimePergamePage(GetBookCtrl(), data_);
  GetBookCtrl()->AddPage(page_, kPageTitle, true);
  fitSheetToLanguage(*this);
  LayoutDialog();
  // The page starts unchanged, so Apply starts greyed; after that the callback below follows each
  // flip.
  if (wxWindow* applyButton = FindWindow(wxID_APPLY)) applyButton->Disable();
  page_->onChangedState = [this](bool changed) {
    if (wxWindow* applyButton = FindWindow(wxID_APPLY)) applyButton->Enable(changed);
  };
  Bind(wxEVT_BUTTON, &CLevelPropertySheet::onOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CLevelPropertySheet::onApply, this, wxID_APPLY);
}

bool CLevelPropertySheet::applyNow() {
  // On a refusal nothing is applied and the changed state stays, so Apply remains available for
  // another try.
  if (!page_->moveControlsIntoData()) return false;
  if (apply_) apply_(data_);
  // Goes through onChangedState, which greys the Apply button again.
  page_->setChanged(false);
  return true;
}

void CLevelPropertySheet::onOk(wxCommandEvent&) {
  // apply_ is not called here: the caller takes data() once the dialog returns wxID_OK. A refused
  // field keeps the dialog open.
  if (page_->moveControlsIntoData()) EndModal(wxID_OK);
}

void CLevelPropertySheet::onApply(wxCommandEvent&) { applyNow(); }

}  // namespace zm
