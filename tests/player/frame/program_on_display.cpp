// The program started on a test's display as a player starts it.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_flow.h"
#include "platform/settings/window_placement.h"
#include "player/main_window.h"
#include "player/program/program_start.h"
#include "player/text/translated_text.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"

namespace zm::test {
namespace {

// Answers the "New Game ?" of a first start with No; any other dialog is a
// failure.
class NewGameRefused : public wxModalDialogHook {
 public:
  // The hook answers from the constructor to the destructor, so a dialog opened after the object
  // is gone is shown as usual.
  NewGameRefused() { Register(); }
  ~NewGameRefused() override { Unregister(); }

 protected:
  // Any value but wxID_NONE makes ShowModal return it at once without showing the dialog, so no
  // question waits here for a user.
  int Enter(wxDialog* dialog) override {
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    // The message is compared whole and in English, which is why the program is opened with
    // kEnglish.
    if (box == nullptr || box->GetMessage() != "New Game ?") {
      ADD_FAILURE() << "unexpected dialog: " << dialog->GetTitle().utf8_string();
      return wxID_CANCEL;
    }
    return wxID_NO;
  }
  void Exit(wxDialog*) override {}
};

}  // namespace

CMainWindow* startProgramRefusingNewGame() {
  NewGameRefused answers;
  CMainWindow* frame = openProgram({}, [] { return kEnglish; });
  flushGuiEvents();
  return frame;
}

CMainWindow* startProgramOnScreen() {
  CMainWindow* frame = startProgramRefusingNewGame();
  if (frame == nullptr) {
    ADD_FAILURE() << "the program did not start";
    return nullptr;
  }
  // IsShown alone speaks only for the toolkit. Real clicks and keys need the window viewable on
  // the server as well.
  if (!waitFor([&] {
        return frame->IsShown() && !awaitingWindowManager(frame) && serverWindowOf(frame).viewable;
      })) {
    ADD_FAILURE() << "the frame did not open";
    return nullptr;
  }
  return frame;
}

void closeProgram(CMainWindow* frame) {
  // The forced close cannot be vetoed, but the frame is destroyed later, from the event loop, so
  // the wait runs until mainFrame() is null.
  frame->Close(true);
  EXPECT_TRUE(waitFor([] { return mainFrame() == nullptr; })) << "the program did not close";
}

void closeProgramOfSession(CMainWindow* frame) {
  // The program goes first, while the game flow and the host are still in place.
  closeProgram(frame);
  cc::disableGameFlow();
  cc::installHost(nullptr);
}

}  // namespace zm::test
