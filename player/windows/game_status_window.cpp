#include "player/windows/game_status_window.h"

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/records/game_info/game_header_type.h"
#include "player/controls/toolkit_size.h"
#include "player/services/window_refresh.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"
#include "player/windows/tool_window.h"

namespace zm {

namespace {

constexpr int kGap = 4;
constexpr int kMargin = 10;

// The fields by column, as indexes of kHeaderFields: players, ratings and
// the result on the left; date, round, author, time control and site on the
// right, which widen with the window.
constexpr std::array<std::size_t, 4> kLeftFields = {0, 1, 2, 3};
constexpr std::array<std::size_t, 5> kRightFields = {6, 7, 8, 9, 5};
constexpr std::size_t kEventField = 4;

wxString pathText(const std::filesystem::path& path) {
  const std::string& bytes = path.native();
  const wxString text = wxString::FromUTF8(bytes);
  // A name that is no UTF-8 still shows, byte for character.
  return text.empty() && !bytes.empty() ? wxString(bytes.c_str(), wxConvISO8859_1) : text;
}

}  // namespace

wxString gameStatusCaption(const std::filesystem::path& gamePath) {
  wxString caption = displayText(txtGameInformation);
  if (!gamePath.empty()) caption += " > " + pathText(gamePath);
  return caption;
}

CGameStatusWindow::CGameStatusWindow(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
              kToolWindowStyle | wxMINIMIZE_BOX | wxMAXIMIZE_BOX) {
  auto* panel = new wxPanel(this);
  for (std::size_t i = 0; i < kHeaderFieldCount; ++i) {
    const HeaderFieldSpec& spec = kHeaderFields[i];
    labels_[i] = new wxStaticText(panel, spec.labelControl, wxEmptyString);
    fields_[i] = new wxTextCtrl(panel, spec.control, wxEmptyString, wxDefaultPosition, wxSize(110, -1), 0,
                                spec.digitsOnly ? wxTextValidator(wxFILTER_DIGITS) : wxDefaultValidator);
    // Only the field typed in is stored, cut to its 127 bytes: rewriting the
    // others would turn bytes their code page cannot show into replacement
    // characters.
    fields_[i]->Bind(wxEVT_TEXT, [this, i](wxCommandEvent&) {
      storeGameHeaderField(i, fields_[i]->GetValue().utf8_string());
    });
  }
  resultLabel_ = new wxStaticText(panel, kStatusResultLabelId, wxEmptyString);
  result_ = new wxChoice(panel, kStatusResultId);
  for (const char* choice : kResultChoices) result_->Append(wxString::FromUTF8(choice));
  result_->Bind(wxEVT_CHOICE,
                [this](wxCommandEvent&) { cc::setGameResult(resultOfChoice(result_->GetSelection())); });
  comment_ = new wxTextCtrl(panel, kStatusCommentId, wxEmptyString, wxDefaultPosition, wxSize(-1, 40),
                            wxTE_MULTILINE | wxVSCROLL);
  comment_->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    storeGameComment(comment_->GetValue().utf8_string());
    // The comment window edits the same text at the game's start.
    if (cc::gameView().ply == 0) refreshTarget(RefreshTarget::Comments);
  });
  for (wxWindow* child : panel->GetChildren()) child->SetFont(dialogFont());
  // Two lines of a comment bring its scroll bar, which needs more room than
  // two lines of text.
  keepToolkitMinimum(*comment_);

  auto* grid = new wxFlexGridSizer(4, kGap, 2 * kGap);
  grid->AddGrowableCol(3, 1);
  const auto addPair = [grid](wxWindow* label, wxWindow* field, bool grows) {
    grid->Add(label, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(field, 0, grows ? wxEXPAND : 0);
  };
  for (std::size_t row = 0; row < kRightFields.size(); ++row) {
    if (row < kLeftFields.size())
      addPair(labels_[kLeftFields[row]], fields_[kLeftFields[row]], false);
    else
      addPair(resultLabel_, result_, false);
    addPair(labels_[kRightFields[row]], fields_[kRightFields[row]], true);
  }
  auto* eventRow = new wxBoxSizer(wxHORIZONTAL);
  eventRow->Add(labels_[kEventField], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
  eventRow->Add(fields_[kEventField], 1, wxEXPAND);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 0, wxEXPAND | wxLEFT | wxTOP | wxRIGHT, kMargin);
  column->Add(eventRow, 0, wxEXPAND | wxLEFT | wxTOP | wxRIGHT, kMargin);
  column->Add(comment_, 1, wxEXPAND | wxALL, kMargin);
  panel->SetSizer(column);
  setLabels();
  auto* whole = new wxBoxSizer(wxVERTICAL);
  whole->Add(panel, 1, wxEXPAND);
  SetSizerAndFit(whole);
  // The window may grow but never shrink below its first size.
  SetMinSize(GetSize());
}

void CGameStatusWindow::refresh() {
  // ChangeValue and SetSelection send no change events, so filling the
  // fields writes nothing back into the header.
  const HeaderTexts texts = headerTexts(cc::gameView().header, cc::gameView().comments[0].text);
  for (std::size_t i = 0; i < kHeaderFieldCount; ++i) {
    const wxString text = wxString::FromUTF8(texts.fields[i]);
    if (fields_[i]->GetValue() != text) fields_[i]->ChangeValue(text);
  }
  const wxString comment = wxString::FromUTF8(texts.comment);
  if (comment_->GetValue() != comment) comment_->ChangeValue(comment);
  result_->SetSelection(resultOfChoice(texts.result));
}

void CGameStatusWindow::setLabels() {
  SetTitle(gameStatusCaption(cc::gameView().lastPath));
  for (std::size_t i = 0; i < kHeaderFieldCount; ++i)
    labels_[i]->SetLabelText(displayText(*kHeaderFields[i].label));
  resultLabel_->SetLabelText(displayText(txtResult));
  // Labels of another length move the fields.
  for (wxWindow* child : GetChildren()) child->Layout();
}

void CGameStatusWindow::connect() {
  setRefreshHandler(RefreshTarget::GameStatus, [this] {
    setLabels();  // the game's file name may have changed
    refresh();
  });
}

void CGameStatusWindow::disconnect() { setRefreshHandler(RefreshTarget::GameStatus, nullptr); }

CGameStatusWindow* openGameStatusWindow(ToolWindowSet& windows, wxWindow* owner) {
  return showRefreshedToolWindow<CGameStatusWindow>(windows, owner);
}

void closeGameStatusWindow(const ToolWindowSet& windows) { closeToolWindow<CGameStatusWindow>(windows); }

void showLoadedGameStatus(ToolWindowSet& windows, wxWindow* owner) {
  if (!windows.isOpen(ToolWindow::GameStatus) && cc::gameView().header.hasInfo != 0 && owner != nullptr) {
    openGameStatusWindow(windows, owner);
    return;
  }
  refreshTarget(RefreshTarget::GameStatus);
}

}  // namespace zm
