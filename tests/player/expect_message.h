// A message box that a test answers (OK unless told otherwise) while it keeps
// the box's text, so that the test can check what the user was told.
#pragma once

#include <wx/generic/msgdlgg.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace zm::test {

class ExpectMessage : public wxExpectModalBase<wxMessageDialogBase> {
 public:
  // `answer` is the button pressed (a question box's No, say).
  explicit ExpectMessage(wxString* message, int answer = wxID_OK) : message_(message), answer_(answer) {}

 protected:
  int OnInvoked(wxMessageDialogBase* dialog) const override {
    *message_ = dialog->GetMessage();
    return answer_;
  }

 private:
  wxString* message_;
  int answer_;
};

// A yes-or-no question of the programs, answered `answer` (wxID_YES, wxID_NO).
class ExpectQuestion : public wxExpectModalBase<wxGenericMessageDialog, ExpectQuestion> {
 public:
  explicit ExpectQuestion(int answer) : answer_(answer) {}

 protected:
  int OnInvoked(wxGenericMessageDialog*) const override { return answer_; }

 private:
  int answer_;
};

}  // namespace zm::test
