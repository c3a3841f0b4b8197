#include "player/windows/log_window.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "player/services/log_lines.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"
#include "player/windows/tool_window.h"

namespace zm {

namespace {

const wxSize kTemplateClientSize{160, 57};  // dialog units
// Edit margins: the template's on the left and top, pixels on the right and
// below, as the log has always kept them when resized.
constexpr int kEditLeftTop = 7;  // dialog units
constexpr int kEditRight = 10;
constexpr int kEditBottom = 18;

}  // namespace

CLogsWindow::CLogsWindow(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, kToolWindowStyle) {
  auto* panel = new wxPanel(this);
  edit_ = new wxTextCtrl(panel, kLogEditId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxTE_MULTILINE | wxTE_READONLY | wxVSCROLL);
  const int margin = ConvertDialogToPixels(wxSize(kEditLeftTop, 0)).x;
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(margin);
  row->Add(edit_, 1, wxEXPAND);
  row->AddSpacer(kEditRight);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->AddSpacer(margin);
  column->Add(row, 1, wxEXPAND);
  column->AddSpacer(kEditBottom);
  panel->SetSizer(column);
  SetClientSize(ConvertDialogToPixels(kTemplateClientSize));
  // The window may grow but never shrink below its first size.
  SetMinSize(GetSize());
  setLabels();
}

void CLogsWindow::appendLine(std::string_view line) {
  const LogCounter::Step step = counter_.add(line);
  if (step.clearFirst) edit_->Clear();
  edit_->AppendText(engineText(line.substr(0, step.keep)) + "\n");
}

void CLogsWindow::connect() {
  attachLogSink([this](std::string_view line) { appendLine(line); });
}

void CLogsWindow::disconnect() { attachLogSink(nullptr); }

void CLogsWindow::setLabels() { setToolWindowTitle(this, displayText(txtLogs)); }

CLogsWindow* openLogsWindow(ToolWindowSet& windows, wxWindow* owner) {
  return showToolWindow<CLogsWindow>(windows, owner);
}

void closeLogsWindow(const ToolWindowSet& windows) { closeToolWindow<CLogsWindow>(windows); }

}  // namespace zm
