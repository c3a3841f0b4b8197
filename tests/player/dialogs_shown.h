// Every modal dialog shown while it lives, answered OK at once: a message box
// as its caption and its message, any other dialog as its title, so that a
// test can check what the user was told, or that nothing was.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace zm::test {

class DialogsShown : public wxModalDialogHook {
 public:
  DialogsShown() { Register(); }
  ~DialogsShown() override { Unregister(); }
  DialogsShown(const DialogsShown&) = delete;
  DialogsShown& operator=(const DialogsShown&) = delete;

  // "caption: message" for a message box, the title for another dialog.
  std::vector<std::string> said;

 protected:
  int Enter(wxDialog* dialog) override {
    const auto* box = dynamic_cast<wxMessageDialog*>(dialog);
    said.push_back(box != nullptr ? box->GetCaption().utf8_string() + ": " + box->GetMessage().utf8_string()
                                  : dialog->GetTitle().utf8_string());
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

}  // namespace zm::test
