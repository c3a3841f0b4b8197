#include "player/screen/screen_area.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/time.h>
#include <wx/toplevel.h>

#include "platform/settings/window_placement.h"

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

wxRect keptWholeWithin(const wxRect& outer, const wxRect& area) {
  const wxSize size(std::min(outer.width, area.width), std::min(outer.height, area.height));
  const wxPoint at(std::clamp(outer.x, area.x, area.GetRight() + 1 - size.x),
                   std::clamp(outer.y, area.y, area.GetBottom() + 1 - size.y));
  return wxRect(at, size);
}

void keepGrownWindowWhole(wxTopLevelWindow& window, const wxRect& area) {
  if (!window.IsShown() || window.IsMaximized() || window.IsIconized()) return;
  // Until the window manager has placed it, where it stands is the
  // toolkit's guess, and its frame only an allowance: the placement keeps it
  // whole once it is framed.
  if (awaitingWindowManager(&window)) return;
  const wxRect outer = outerRectOf(window);
  const wxRect kept = keptWholeWithin(outer, area);
  if (kept == outer) return;
  // The window manager's frame keeps its size: the window gives up what
  // it runs over.
  const wxSize size = window.GetSize() - (outer.GetSize() - kept.GetSize());
  if (size != window.GetSize()) {
    // The toolkit never makes a window smaller than its least size.
    wxSize least = window.GetMinSize();
    if (least.x > size.x) least.x = size.x;
    if (least.y > size.y) least.y = size.y;
    window.SetMinSize(least);
  }
  // The place and the size in one request: the window manager, handed a
  // size that runs off the screen on its own, moves the window as it likes.
  window.SetSize(wxRect(kept.GetTopLeft(), size));
  window.Layout();
}

void keepGrownWindowWhole(wxTopLevelWindow& window) {
  const wxWindow* owner = window.GetParent();
  keepGrownWindowWhole(window, workAreaOf(owner != nullptr ? *owner : window));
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
