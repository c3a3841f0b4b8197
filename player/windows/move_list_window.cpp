#include "player/windows/move_list_window.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "player/services/window_refresh.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"
#include "player/windows/move_list_text.h"
#include "player/windows/tool_window.h"

namespace zm {

namespace {

const wxSize kInitialSize{160, 100};
const wxSize kMinimumSize{195, 100};
constexpr int kMaximumWidth = 260;

wxColour colourOf(TextColour c) { return wxColour(c.red, c.green, c.blue); }

// Presses, double clicks and moves of the mouse never reach the edit: the list
// has no caret and no selection for the user to place.
void swallowMouse(wxMouseEvent&) {}

}  // namespace

CListeWindow::CListeWindow(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, wxEmptyString, wxPoint(20, 20), kInitialSize, kToolWindowStyle) {
  SetSizeHints(kMinimumSize, wxSize(kMaximumWidth, -1));
  edit_ = new wxTextCtrl(this, kMoveListEditId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxVSCROLL | wxTE_NOHIDESEL);
  edit_->SetBackgroundColour(colourOf(kMoveListBackground));
  edit_->SetFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier"));
  edit_->SetDefaultStyle(wxTextAttr(colourOf(kOtherPlyColour)));
  edit_->SetCursor(wxCursor(wxCURSOR_ARROW));
  for (const auto type : {wxEVT_LEFT_DOWN, wxEVT_RIGHT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_MOTION})
    edit_->Bind(type, &swallowMouse);
  setLabels();
}

void CListeWindow::refresh() {
  const MoveList list = buildGameMoveList();
  wxString all;
  highlightStart_ = highlightEnd_ = 0;
  for (std::size_t i = 0; i < list.parts.size(); ++i) {
    const wxString part = engineText(list.parts[i].text);
    if (static_cast<int>(i) == list.currentPart) {
      highlightStart_ = static_cast<long>(all.length());
      highlightEnd_ = highlightStart_ + static_cast<long>(part.length());
    }
    all += part;
  }

  // Not frozen meanwhile: nothing is drawn before the handler returns
  // anyway, and a frozen edit hands its text back to its view only later,
  // which then stands wherever it stood instead of at the highlighted move.
  edit_->SetDefaultStyle(wxTextAttr(colourOf(kOtherPlyColour)));
  edit_->ChangeValue(all);
  edit_->SetStyle(0, edit_->GetLastPosition(), wxTextAttr(colourOf(kOtherPlyColour)));
  if (highlightEnd_ > highlightStart_)
    edit_->SetStyle(highlightStart_, highlightEnd_, wxTextAttr(colourOf(kCurrentPlyColour)));
  edit_->ShowPosition(highlightEnd_ > highlightStart_ ? highlightEnd_ : 0);
}

void CListeWindow::connect() {
  setRefreshHandler(RefreshTarget::MoveList, [this] { refresh(); });
}

void CListeWindow::disconnect() { setRefreshHandler(RefreshTarget::MoveList, nullptr); }

void CListeWindow::setLabels() { setToolWindowTitle(this, displayText(txtGameList)); }

CListeWindow* openMoveListWindow(ToolWindowSet& windows, wxWindow* owner) {
  return showRefreshedToolWindow<CListeWindow>(windows, owner);
}

void closeMoveListWindow(const ToolWindowSet& windows) { closeToolWindow<CListeWindow>(windows); }

}  // namespace zm
