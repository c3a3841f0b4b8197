#include "player/screen/screen_area.h"

#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menu.h>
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

}  // namespace zm
