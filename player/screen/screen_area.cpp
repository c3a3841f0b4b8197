#include "player/screen/screen_area.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/time.h>
#include <wx/toplevel.h>

namespace zm {

wxRect workAreaOf(const wxWindow& window) {
  const int display = wxDisplay::GetFromWindow(&window);
  return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
}

wxRect outerRectOf(const wxTopLevelWindow& window) {
  wxRect r = window.GetRect();
  int menuBar = 0;
  if (const auto* frame = dynamic_cast<const wxFrame*>(&window); frame != nullptr && frame->GetMenuBar() != nullptr)
    menuBar = frame->GetMenuBar()->GetSize().y;
  // The menu bar may not have taken its whole height yet.
  if (r.height - window.GetClientSize().y - menuBar < kLeastTitleBar)
    r.SetSize(window.GetClientSize() + wxSize(0, menuBar) + wxSize(kFrameAllowance.width, kFrameAllowance.height));
  return r;
}

wxPoint wholeOnArea(const wxRect& r, const wxRect& area) {
  return {std::clamp(r.x, area.x, std::max(area.x, area.GetRight() + 1 - r.width)),
          std::clamp(r.y, area.y, std::max(area.y, area.GetBottom() + 1 - r.height))};
}

void moveWholeOntoWorkArea(wxTopLevelWindow& window) {
  if (!window.IsShown() || window.IsMaximized() || window.IsIconized()) return;
  const wxWindow* owner = window.GetParent();
  const wxRect area = workAreaOf(owner != nullptr ? *owner : window);
  const wxRect r = outerRectOf(window);
  const wxPoint kept = wholeOnArea(r, area);
  if (kept != r.GetTopLeft()) window.Move(kept);
}

void keepWholeOnWorkAreaWhileSettling(wxTopLevelWindow& window) {
  moveWholeOntoWorkArea(window);
  const wxLongLong kSettling = 1000;  // milliseconds
  const wxLongLong until = wxGetUTCTimeMillis() + kSettling;
  window.Bind(wxEVT_SIZE, [&window, until](wxSizeEvent& event) {
    event.Skip();
    if (wxGetUTCTimeMillis() < until) window.CallAfter([&window] { moveWholeOntoWorkArea(window); });
  });
}

}  // namespace zm
