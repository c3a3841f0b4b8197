// Tomesmith's application object: installs the engine host and runs the main
// dialog; the program ends when the dialog closes.
#include <wx/app.h>

#include "book_builder/dialog/tomesmith_dialog.h"
#include "book_builder/dialog/tomesmith_host.h"
#include "cc_engine/engine_host.h"
#include "platform/settings/profile_store.h"

namespace bb {

class CTomesmithApp : public wxApp {
 public:
  bool OnInit() override {
    SetAppName("Tomesmith");
    zm::reportSettingsFailuresInMessageBoxes("Simple Tomesmith");
    cc::installHost(&host_);
    return true;
  }
  int OnRun() override {
    CTomesmithDlg dialog;
    SetTopWindow(&dialog);
    dialog.ShowModal();
    SetTopWindow(nullptr);
    return 0;
  }
  int OnExit() override {
    cc::installHost(nullptr);
    return wxApp::OnExit();
  }

 private:
  TomesmithHost host_;
};

}  // namespace bb

wxIMPLEMENT_APP(bb::CTomesmithApp);
