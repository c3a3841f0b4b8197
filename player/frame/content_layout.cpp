/*
 * Keeps a top-level window from being laid out in less room than its content needs, by measuring
 * that content at each size event.
 */
#include "player/frame/content_layout.h"

#include <wx/sizer.h>
#include <wx/toplevel.h>

namespace zm {

wxSize contentMinimum(const wxTopLevelWindow* window) {
  if (wxSizer* sizer = window->GetSizer()) return sizer->GetMinSize();
  const wxWindow* only = nullptr;
  for (const wxWindow* child : window->GetChildren()) {
    // A dialog owned by the window is also its child, but takes no room in it.
    if (child->IsTopLevel()) continue;
    // With several children and no sizer no minimum is known; zero lets each size through.
    if (only != nullptr) return wxSize(0, 0);
    only = child;
  }
  return only != nullptr ? only->GetEffectiveMinSize() : wxSize(0, 0);
}

void fitFixedClientArea(wxTopLevelWindow* window, wxSize size) {
  if (window->GetClientSize() != size) window->SetClientSize(size);
}

void layOutOnlyWhereContentFits(wxTopLevelWindow* window) {
  window->Bind(wxEVT_SIZE, [window](wxSizeEvent& event) {
    const wxSize client = window->GetClientSize();
    const wxSize needed = contentMinimum(window);
    // Not skipped: the frame's own handler, which lays it out, is left out.
    if (event.GetEventObject() == window && (client.x < needed.x || client.y < needed.y)) return;
    event.Skip();
  });
}

}  // namespace zm
