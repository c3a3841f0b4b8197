#include "player/windows/tool_window.h"

#include <utility>

#include <wx/dcclient.h>

#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/text/display_text.h"

namespace zm {

void restoreToolWindowPlacement(wxTopLevelWindow* window, const char* name, wxPoint fallback) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  if (!loadWindowPlacement(store, name, window)) {
    window->Move(fallback);
    window->Show();
  }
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
