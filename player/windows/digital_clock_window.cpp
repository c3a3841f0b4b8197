#include "player/windows/digital_clock_window.h"

#include "cc_engine/game/game_clock_view.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"
#include "player/windows/clock_commands.h"
#include "player/windows/clock_face.h"
#include "player/windows/tool_window.h"

namespace zm {

namespace {
const wxSize kMinimumSize{160, 100};
}  // namespace

CDigitalClock::CDigitalClock(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, wxEmptyString, wxPoint(10, 10), wxSize(120, 80), kToolWindowStyle) {
  makePictureWindow(this, kMinimumSize, [this] { return face(); });
  Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { showClockMenu(this); });
  Bind(wxEVT_MENU, &CDigitalClock::onCommand, this, kClockSetTimeCommand, kClockPauseCommand);
  setLabels();
}

void CDigitalClock::refresh(bool rotation) {
  rotation_ = rotation;
  Refresh(false);
}

void CDigitalClock::setLabels() { setToolWindowTitle(this, displayText(txtClock)); }

wxBitmap CDigitalClock::face() const {
  const wxSize size = GetClientSize();
  return drawClockFace(cc::gameClockView(), rotation_, frameBoardType(windows_), size.x, size.y);
}

void CDigitalClock::onCommand(wxCommandEvent& event) { runClockCommand(event.GetId(), this, rotation_, windows_); }

CDigitalClock* openDigitalClock(ToolWindowSet& windows, wxWindow* owner) {
  return showToolWindow<CDigitalClock>(windows, owner);
}

void closeDigitalClock(const ToolWindowSet& windows) { closeToolWindow<CDigitalClock>(windows); }

}  // namespace zm
