/*
 * Queues the test's callback before ShowModal blocks, so that it runs inside the dialog's own
 * loop, and delivers button clicks straight to the control's event handler.
 */
#include "tests/player/dialogs/modal_runner.h"

#include <gtest/gtest.h>

namespace zm::test {

int runModal(wxDialog& dialog, const std::function<void()>& whileOpen) {
  dialog.CallAfter([&dialog, &whileOpen] {
    EXPECT_TRUE(dialog.IsShown());
    whileOpen();
    // The callback has usually ended the loop already, and EndModal may only be called on a dialog
    // that is still modal.
    if (dialog.IsModal()) dialog.EndModal(wxID_ABORT);
  });
  return dialog.ShowModal();
}

void clickButton(wxWindow& dialog, int id) {
  wxWindow* button = dialog.FindWindow(id);
  ASSERT_NE(button, nullptr) << "no control " << id;
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
}

}  // namespace zm::test
