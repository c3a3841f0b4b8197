// Tomesmith's application object: installs the engine host and runs the main
// dialog; the program ends when the dialog closes.
#include <memory>

#include <wx/app.h>

#include "book_builder/dialog/tomesmith_dialog.h"
#include "book_builder/dialog/tomesmith_host.h"
#include "cc_engine/engine_host.h"
#include "platform/settings/profile_store.h"
#include "platform/termination/termination_signals.h"

namespace bb {

class CTomesmithApp : public wxApp {
 public:
  bool OnInit() override {
    SetAppName("Tomesmith");
    zm::reportSettingsFailuresInMessageBoxes("Simple Tomesmith");
    cc::installHost(&host_);
    // SIGTERM and SIGINT close the dialog as its close box does, which
    // stores the fields as they stand.
    terminationSignals_ = std::make_unique<zm::TerminationSignals>(
        zm::TerminationTarget{[this] { return static_cast<wxTopLevelWindow*>(dialog_); }, {}});
    return true;
  }
  int OnRun() override {
    CTomesmithDlg dialog;
    SetTopWindow(&dialog);
    dialog_ = &dialog;
    dialog.ShowModal();
    dialog_ = nullptr;
    SetTopWindow(nullptr);
    return 0;
  }
  int OnExit() override {
    terminationSignals_.reset();
    cc::installHost(nullptr);
    return wxApp::OnExit();
  }

 private:
  TomesmithHost host_;
  CTomesmithDlg* dialog_ = nullptr;
  std::unique_ptr<zm::TerminationSignals> terminationSignals_;
};

}  // namespace bb

wxIMPLEMENT_APP(bb::CTomesmithApp);
