/*
 * Edits a game's header and its overall comment. The constructor takes two sets of texts: stored_,
 * the texts as they are in the game, and a shown set in which an empty date and an unlisted result
 * are replaced by proposals. On OK the controls are read back and compared with stored_, so that
 * changed fields alone are written. Cancel leaves the header untouched.
 */
#include "player/dialogs/game_status_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "cc_engine/game/game_view.h"
#include "cc_engine/records/game_info/game_header_type.h"
#include "player/dialogs/dialog_fit.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

const char* gameComment() { return cc::gameView().comments[0].text; }

}  // namespace

CGameStatusDialog::CGameStatusDialog(wxWindow* parent, cc::GameHeader& header)
    : wxDialog(parent, wxID_ANY, "Game Status", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      header_(header),
      stored_(headerTexts(header, gameComment())) {
  // The proposed date is not put in stored_: with an empty stored date, today's date differs from
  // it on OK and is saved even if the user never touched it.
  const HeaderTexts shown = headerEditorTexts(header, gameComment(), todayText());
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->AddGrowableCol(1);
  for (std::size_t i = 0; i < kHeaderFieldCount; ++i) {
    const HeaderFieldSpec& f = kHeaderFields[i];
    grid->Add(new wxStaticText(this, f.labelControl, displayText(*f.label)), 0, wxALIGN_CENTER_VERTICAL);
    // The controls follow the order of kHeaderFields, and editedTexts relies on that index to
    // match each text to its field.
    edits_[i] = new wxTextCtrl(this, f.control, wxString::FromUTF8(shown.fields[i]), wxDefaultPosition,
                               wxSize(220, -1), 0,
                               f.digitsOnly ? wxTextValidator(wxFILTER_DIGITS) : wxDefaultValidator);
    grid->Add(edits_[i], 1, wxEXPAND);
  }
  grid->Add(new wxStaticText(this, 1031, displayText(txtResult)), 0, wxALIGN_CENTER_VERTICAL);
  result_ = new wxChoice(this, kHeaderResultControl);
  for (const char* choice : kResultChoices) result_->Append(wxString::FromUTF8(choice));
  // headerEditorTexts has already brought the result into 0 to 3, so the index is valid for the
  // list.
  result_->SetSelection(shown.result);
  grid->Add(result_, 0);

  comment_ = new wxTextCtrl(this, kHeaderCommentControl, wxString::FromUTF8(shown.comment),
                            wxDefaultPosition, wxSize(-1, 90), wxTE_MULTILINE);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 0, wxEXPAND | wxALL, 8);
  column->Add(comment_, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(column);
  fitDialog(*this);
  Bind(wxEVT_BUTTON, &CGameStatusDialog::onOk, this, wxID_OK);
  CentreOnParent();
}

HeaderTexts CGameStatusDialog::editedTexts() const {
  HeaderTexts t;
  for (std::size_t i = 0; i < kHeaderFieldCount; ++i) t.fields[i] = edits_[i]->GetValue().utf8_string();
  t.comment = comment_->GetValue().utf8_string();
  // With nothing selected this is -1, which resultOfChoice later turns into 0, "*".
  t.result = result_->GetSelection();
  return t;
}

void CGameStatusDialog::onOk(wxCommandEvent&) {
  // Runs the validators of the controls, here the digit filters of the Elo and round fields; a
  // failure keeps the dialog open with nothing written.
  if (!Validate()) return;
  applyHeaderEditor(stored_, editedTexts(), header_);
  EndModal(wxID_OK);
}

}  // namespace zm
