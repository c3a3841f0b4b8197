// ZorvanMaster's application object: starts the engine's services and opens
// the program with what it was started with.
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "player/dialogs/choose_language_dialog.h"
#include "player/program/program_start.h"
#include "player/program/program_host.h"
#include "player/program/termination_close.h"
#include "platform/settings/profile_store.h"

namespace zm {

class CMyApp : public wxApp {
 public:
  bool OnInit() override {
    wxInitAllImageHandlers();
    SetAppName("ZorvanMaster");
    reportSettingsFailuresInMessageBoxes("ZorvanMaster");
    // Before anything logs: the lines wait for the log window.
    startEngineServices();
    // From the start: the system may ask the program to end while it still
    // asks its first questions.
    terminationClose_ = std::make_unique<TerminationClose>();
    FirstGameRequest request;
    // Once, now: a Shift pressed later for another command must not reset.
    request.shiftHeld = wxGetKeyState(WXK_SHIFT);
    for (int i = 1; i < argc; ++i) {
      if (i > 1) request.commandLine += ' ';
      request.commandLine += argv[i].utf8_string();
    }
    openProgram(request, [] { return askLanguage(nullptr); });
    return true;
  }

  int OnExit() override {
    terminationClose_.reset();
    return wxApp::OnExit();
  }

 private:
  std::unique_ptr<TerminationClose> terminationClose_;
};

}  // namespace zm

wxIMPLEMENT_APP(zm::CMyApp);
