// ZorvanMaster's application object: reads the language, opens the main frame.
#include <wx/app.h>
#include <wx/image.h>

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
    startEngineServices();
    {
      CProfileStore store;
      store.open(kPlayerProgramKey);
      const int stored = store.getInt("Options", "Language", kLanguageNeverChosen);
      // Until the language dialog exists, a language never chosen (or a value
      // that is no language) starts in English, as when the dialog gives none.
      languageIndex = stored >= 0 && isLanguage(static_cast<std::uint32_t>(stored))
                          ? static_cast<std::uint32_t>(stored)
                          : static_cast<std::uint32_t>(kEnglish);
    }
    auto* frame = new CMainWindow();
    frame->Show();
    SetTopWindow(frame);
    return true;
  }
};

}  // namespace zm

wxIMPLEMENT_APP(zm::CMyApp);
