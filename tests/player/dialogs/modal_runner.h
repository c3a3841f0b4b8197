// Runs a dialog modally for a test: `whileOpen` runs inside the dialog's own
// loop once it is up, and should end it (by a button or a close); a dialog
// still open afterwards is ended with wxID_ABORT so that no test can hang.
#pragma once

#include <functional>

#include <wx/dialog.h>

namespace zm::test {

int runModal(wxDialog& dialog, const std::function<void()>& whileOpen);

// Sends a button's click as the button itself would.
void clickButton(wxWindow& dialog, int id);

}  // namespace zm::test
