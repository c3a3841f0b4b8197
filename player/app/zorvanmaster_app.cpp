// ZorvanMaster's application object: starts the engine's services and opens
// the program with what it was started with.
#include <string>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/utils.h>

#include "player/dialogs/choose_language_dialog.h"
#include "player/program/program_start.h"
#include "player/program/program_host.h"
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
};

}  // namespace zm

wxIMPLEMENT_APP(zm::CMyApp);
