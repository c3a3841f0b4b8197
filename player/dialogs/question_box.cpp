/*
 * Runs a modal generic message dialog and turns each result other than Yes into false.
 */
#include "player/dialogs/question_box.h"

#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>

namespace zm {

bool askYesNo(wxWindow* parent, const wxString& message, const wxString& caption) {
  wxGenericMessageDialog dialog(parent, message, caption, wxYES_NO | wxICON_QUESTION);
  return dialog.ShowModal() == wxID_YES;
}

}  // namespace zm
