#include "platform/question/question_box.h"

#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>

namespace zm {

bool askYesNo(wxWindow* parent, const wxString& message, const wxString& caption) {
  wxGenericMessageDialog dialog(parent, message, caption, wxYES_NO | wxICON_QUESTION);
  // Without a Cancel button the toolkit takes Escape and the close box for
  // the affirmative button, Yes.
  dialog.SetEscapeId(wxID_NO);
  return dialog.ShowModal() == wxID_YES;
}

}  // namespace zm
