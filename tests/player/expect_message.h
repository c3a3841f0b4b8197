// A message box that a test answers OK while it keeps the box's text, so that
// the test can check what the user was told.
#pragma once

#include <wx/msgdlg.h>
#include <wx/testing.h>

namespace zm::test {

class ExpectMessage : public wxExpectModalBase<wxMessageDialog> {
 public:
  explicit ExpectMessage(wxString* message) : message_(message) {}

 protected:
  int OnInvoked(wxMessageDialog* dialog) const override {
    *message_ = dialog->GetMessage();
    return wxID_OK;
  }

 private:
  wxString* message_;
};

}  // namespace zm::test
