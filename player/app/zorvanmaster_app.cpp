// ZorvanMaster's application object: starts the engine's services, reads the
// language (asking for it on the first start) and opens the main frame.
#include <wx/app.h>
#include <wx/image.h>

#include "player/dialogs/choose_language_dialog.h"
#include "player/main_window.h"
#include "player/services/program_host.h"
#include "player/settings/profile_store.h"
#include "player/text/translated_text.h"

namespace zm {

class CMyApp : public wxApp {
 public:
  bool OnInit() override {
    wxInitAllImageHandlers();
    SetAppName("ZorvanMaster");
    // Before anything logs: the lines wait for the log window.
    startEngineServices();
    {
      CProfileStore store;
      store.open(kPlayerProgramKey);
      languageIndex = storedLanguage(store.getInt("Options", "Language", kLanguageNeverChosen));
    }
    if (languageIndex == kLanguageNeverChosen) {
      // Stored only when the program closes, with the other options.
      const std::uint32_t chosen = askLanguage(nullptr);
      languageIndex = isLanguage(chosen) ? chosen : static_cast<std::uint32_t>(kEnglish);
    }
    auto* frame = new CMainWindow();
    frame->Show();
    SetTopWindow(frame);
    return true;
  }
};

}  // namespace zm

wxIMPLEMENT_APP(zm::CMyApp);
