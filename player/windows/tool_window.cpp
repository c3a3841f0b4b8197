#include "player/windows/tool_window.h"

#include <utility>
#include <vector>

#include <wx/dcclient.h>
#include <wx/display.h>

#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/text/display_text.h"
#include "player/windows/tool_window_spot.h"

namespace zm {

namespace {

// Before the window manager has framed a window, the toolkit reports its
// outer size as the client size; the frame's title bar and borders are
// counted then with a room that covers the usual ones.
const wxSize kUnframedAllowance{4, 32};

wxRect outerRectOf(const wxTopLevelWindow* window) {
  wxRect r = window->GetRect();
  if (r.GetSize() == window->GetClientSize()) r.SetSize(r.GetSize() + kUnframedAllowance);
  return r;
}

}  // namespace

wxPoint firstSpotOf(const wxTopLevelWindow* window) {
  const wxWindow* owner = window->GetParent();
  const wxRect ownerRect = owner != nullptr ? owner->GetRect() : wxRect();
  const int display = wxDisplay::GetFromWindow(owner != nullptr ? owner : window);
  const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
  std::vector<wxRect> taken;
  for (int i = 0; i < kToolWindowCount; ++i) {
    const wxTopLevelWindow* other = openToolWindow(static_cast<ToolWindow>(i));
    if (other != nullptr && other != window && other->IsShown()) taken.push_back(outerRectOf(other));
  }
  return freeSpotBeside(ownerRect, outerRectOf(window).GetSize(), taken, screen);
}

void restoreToolWindowPlacement(wxTopLevelWindow* window, const char* name) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  if (!loadWindowPlacement(store, name, window)) showWindowAt(window, firstSpotOf(window));
}

void storeToolWindowPlacement(const wxTopLevelWindow* window, const char* name) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  saveWindowPlacement(store, name, window);
  store.close();
}

void makePictureWindow(wxFrame* window, wxSize minimumSize, std::function<wxBitmap()> picture) {
  window->SetBackgroundStyle(wxBG_STYLE_PAINT);
  window->SetMinSize(minimumSize);
  wxSize size = window->GetSize();
  size.IncTo(minimumSize);
  window->SetSize(size);
  window->Bind(wxEVT_PAINT, [window, picture = std::move(picture)](wxPaintEvent&) {
    wxPaintDC dc(window);
    dc.DrawBitmap(picture(), 0, 0);
  });
  window->Bind(wxEVT_SIZE, [window](wxSizeEvent& event) {
    window->Refresh(false);
    event.Skip();
  });
}

wxString engineText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes)
    if (c != '\r') text += c;
  return displayText(text, CodePage::Gbk);
}

const wxFont& dialogFont() {
  // Kept for the life of the process: a font freed after the toolkit has shut
  // down would crash the exit.
  static const wxFont* font = new wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS));
  return *font;
}

}  // namespace zm
