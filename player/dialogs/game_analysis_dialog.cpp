/*
 * Collects the settings for an engine analysis of the game and hands them to the caller. The
 * constructor builds the controls without texts, then loadSettings and setLabels fill them by
 * control id. On OK, accept reads the controls into plain strings and flags, and
 * analysisRequestFrom turns these into a request without touching a window. A refused range keeps
 * the dialog open; an accepted one is copied to the caller's request and the lasting settings are
 * written to the profile store.
 */
#include "player/dialogs/game_analysis_dialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "player/dialogs/dialog_fit.h"
#include "platform/settings/profile_store.h"
#include "player/dialogs/typed_number.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

constexpr const char* kDialogTitle = "Analyze";
constexpr std::size_t kMostDigitsRead = 19;

// Labels that are controls of their own, with the row each shows.
constexpr int kFirstPlyLabel = 1052;
constexpr int kLastPlyLabel = 1051;
constexpr int kTimeLabel = 1050;
constexpr int kColoursBox = 1081;
constexpr int kOutputBox = 1082;

// The dialog's numbers are the leading integer of at most 19 characters.
std::int32_t fieldNumber(const std::string& text) { return leadingInteger(text, kMostDigitsRead); }

}  // namespace

// For a game of 40 half-moves, "0" and "40" become the range 1 to 39. A game of one half-move is
// always refused: the last is at most 0 and the first at least 1.
std::optional<cc::AnalysisRequest> analysisRequestFrom(const AnalysisFields& f, int gamePlies) {
  cc::AnalysisRequest r{};
  r.firstPly = std::max(fieldNumber(f.firstPly), 1);
  r.lastPly = std::min(fieldNumber(f.lastPly), gamePlies - 1);
  // The engine needs some time for each position, whatever was typed.
  r.secondsPerMove = std::max(fieldNumber(f.seconds), 1);
  r.analyseBlack = f.black ? 1 : 0;
  r.analyseRed = f.red ? 1 : 0;
  r.output = f.commentWindow ? 2 : 0;
  r.includeVariation = f.includeVariation ? 1 : 0;
  // Tested after both ends are clamped, so a first half-move beyond the end of the game is refused
  // too: 50 to 60 of 40 becomes 50 to 39.
  if (r.firstPly > r.lastPly) return std::nullopt;
  r.learnGame = f.learnGame ? 1 : 0;
  r.recogniseBook = f.recogniseBook ? 1 : 0;
  return r;
}

// The dialog keeps a reference to `request`, which must outlive it.
CAnalyseDialog::CAnalyseDialog(wxWindow* parent, cc::AnalysisRequest& request, int gamePlies)
    : wxDialog(parent, wxID_ANY, kDialogTitle), request_(request), gamePlies_(gamePlies) {
  SetFont(dialogFont());
  constexpr int kGap = 6;
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* numbers = new wxFlexGridSizer(2, kGap, kGap);
  // Adds a label and then its field, which fill one row of the two-column grid. The label stays
  // empty until setLabels finds it by its id.
  const auto numberRow = [&](int labelId, int editId) {
    numbers->Add(new wxStaticText(this, labelId, wxString()), 0, wxALIGN_CENTER_VERTICAL);
    numbers->Add(new wxTextCtrl(this, editId, wxString(), wxDefaultPosition, wxSize(70, -1)));
  };
  numberRow(kFirstPlyLabel, kFirstPlyEdit);
  numberRow(kLastPlyLabel, kLastPlyEdit);
  numberRow(kTimeLabel, kAnalysisTimeEdit);
  column->Add(numbers, 0, wxALL, 2 * kGap);

  auto* colours = new wxStaticBoxSizer(new wxStaticBox(this, kColoursBox, wxString()), wxHORIZONTAL);
  // The check boxes are children of the static box, not of the dialog; FindWindow still reaches
  // them because it searches down through the children.
  colours->Add(new wxCheckBox(colours->GetStaticBox(), kAnalyseRedBox, wxString()), 0, wxALL, kGap);
  colours->Add(new wxCheckBox(colours->GetStaticBox(), kAnalyseBlackBox, wxString()), 0, wxALL, kGap);
  column->Add(colours, 0, wxEXPAND | wxLEFT | wxRIGHT, 2 * kGap);

  auto* output = new wxStaticBoxSizer(new wxStaticBox(this, kOutputBox, wxString()), wxVERTICAL);
  output->Add(new wxCheckBox(output->GetStaticBox(), kCommentWindowBox, wxString()), 0, wxALL, kGap);
  output->Add(new wxCheckBox(output->GetStaticBox(), kIncludeVariationBox, wxString()), 0, wxALL, kGap);
  column->Add(output, 0, wxEXPAND | wxALL, 2 * kGap);

  column->Add(new wxCheckBox(this, kLearnGameBox, wxString()), 0, wxLEFT | wxRIGHT, 2 * kGap);
  auto* book = new wxCheckBox(this, kRecogniseBookBox, "Recognize book");
  // A hidden control takes no room in the sizer, yet loadSettings and fields can still find it by
  // id.
  book->Hide();
  column->Add(book);

  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(this, wxID_OK));
  buttons->AddButton(new wxButton(this, wxID_CANCEL));
  buttons->Realize();
  column->Add(buttons, 0, wxEXPAND | wxALL, 2 * kGap);

  // Both calls look controls up by id, so they come after all of them are created, and before the
  // fit, so that the sizer measures the translated labels and not empty ones.
  loadSettings();
  setLabels();
  SetSizerAndFit(column);
  fitDialog(*this);
  CentreOnParent();

  // The findings always go to the comment window: the box cannot be cleared.
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { box(kCommentWindowBox)->SetValue(true); }, kCommentWindowBox);
  // The event is not skipped, so the toolkit's own OK handling does not close the dialog when
  // accept refuses.
  Bind(wxEVT_BUTTON, &CAnalyseDialog::onOk, this, wxID_OK);
}

// The cast is unchecked: `control` must be the id of a check box already created, since callers
// use the pointer without a null test. The same holds for edit and text fields.
wxCheckBox* CAnalyseDialog::box(int control) const { return static_cast<wxCheckBox*>(FindWindow(control)); }
wxTextCtrl* CAnalyseDialog::edit(int control) const { return static_cast<wxTextCtrl*>(FindWindow(control)); }

void CAnalyseDialog::loadSettings() {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  // ChangeValue, unlike SetValue, sends no text event. A missing entry reads as 1 second.
  edit(kAnalysisTimeEdit)->ChangeValue(wxString::Format("%d", store.getInt(kAnalyzeSection, "Time", 1)));
  box(kLearnGameBox)->SetValue(store.getInt(kAnalyzeSection, "LearnGame", 1) != 0);
  box(kRecogniseBookBox)->SetValue(store.getInt(kAnalyzeSection, "Book reco", 1) != 0);
  store.close();
  edit(kFirstPlyEdit)->ChangeValue("1");
  // Shows the full length of the game, though analysisRequestFrom lowers it by one: 40 is shown
  // and 39 is sent.
  edit(kLastPlyEdit)->ChangeValue(wxString::Format("%d", gamePlies_));
  for (int checked : {kAnalyseBlackBox, kAnalyseRedBox, kIncludeVariationBox, kCommentWindowBox})
    box(checked)->SetValue(true);
}

void CAnalyseDialog::setLabels() {
  const std::pair<int, const TranslatedText*> labels[] = {
      {kLearnGameBox, &txtLearnGoodMoves},  {kFirstPlyLabel, &txtFirstHalfMove},
      {kLastPlyLabel, &txtLastHalfMove},    {kTimeLabel, &txtTimeInSeconds},
      {kAnalyseRedBox, &txtRed},            {kAnalyseBlackBox, &txtBlack},
      {kColoursBox, &txtColorToAnalyze},    {kOutputBox, &txtOutputIn},
      {kIncludeVariationBox, &txtIncludeVariation}, {kCommentWindowBox, &txtCommentWindow},
      {wxID_OK, &txtOk},                    {wxID_CANCEL, &txtCancel},
  };
  // Every id listed must exist by now, as the result of FindWindow is used directly.
  for (const auto& [control, row] : labels) FindWindow(control)->SetLabel(displayText(*row));
}

AnalysisFields CAnalyseDialog::fields() const {
  AnalysisFields f;
  f.firstPly = edit(kFirstPlyEdit)->GetValue().utf8_string();
  f.lastPly = edit(kLastPlyEdit)->GetValue().utf8_string();
  f.seconds = edit(kAnalysisTimeEdit)->GetValue().utf8_string();
  f.red = box(kAnalyseRedBox)->GetValue();
  f.black = box(kAnalyseBlackBox)->GetValue();
  f.commentWindow = box(kCommentWindowBox)->GetValue();
  f.includeVariation = box(kIncludeVariationBox)->GetValue();
  f.learnGame = box(kLearnGameBox)->GetValue();
  f.recogniseBook = box(kRecogniseBookBox)->GetValue();
  return f;
}

// Nothing is changed on refusal: the caller's request and the stored settings are written after
// the range has passed.
bool CAnalyseDialog::accept() {
  const AnalysisFields f = fields();
  const std::optional<cc::AnalysisRequest> request = analysisRequestFrom(f, gamePlies_);
  if (!request) return false;  // the user corrects the range or cancels
  request_ = *request;
  CProfileStore store;
  store.open(kPlayerProgramKey);
  // The time is kept as typed; only the request is raised to a second.
  store.writeInt(kAnalyzeSection, "Time", fieldNumber(f.seconds));
  store.writeInt(kAnalyzeSection, "LearnGame", request->learnGame);
  // Comes from the hidden box, so the loaded setting is written back as 0 or 1: a stored 5 becomes
  // 1.
  store.writeInt(kAnalyzeSection, "Book reco", request->recogniseBook);
  store.close();
  return true;
}

void CAnalyseDialog::onOk(wxCommandEvent&) {
  if (accept()) EndModal(wxID_OK);
}

}  // namespace zm
