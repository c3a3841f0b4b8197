// Answers one message box of the database, checking its text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "player/database/database_browser.h"

namespace zm::test {

class ExpectDatabaseMessage : public wxExpectModalBase<wxMessageDialog, ExpectDatabaseMessage> {
 public:
  explicit ExpectDatabaseMessage(std::string message) : message_(std::move(message)) {}

 protected:
  // Runs in place of showing the box. The checks are EXPECT, so a wrong text is reported and the
  // caller still gets wxID_OK, as if the user had pressed the button.
  int OnInvoked(wxMessageDialog* dialog) const override {
    EXPECT_EQ(dialog->GetMessage().utf8_string(), message_);
    EXPECT_EQ(dialog->GetCaption(), kDatabaseBoxCaption);
    return wxID_OK;
  }

 private:
  std::string message_;
};

}  // namespace zm::test
