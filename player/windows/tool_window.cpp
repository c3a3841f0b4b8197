#include "player/windows/tool_window.h"

#include <algorithm>
#include <utility>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "player/screen/screen_area.h"
#include "player/text/display_text.h"
#include "resources/resource_icon.h"

namespace zm {

namespace {

void paintPictureOn(wxWindow* surface, std::function<wxBitmap()> picture) {
  surface->SetBackgroundStyle(wxBG_STYLE_PAINT);
  surface->Bind(wxEVT_PAINT, [surface, picture = std::move(picture)](wxPaintEvent&) {
    wxPaintDC dc(surface);
    dc.DrawBitmap(picture(), 0, 0);
  });
  surface->Bind(wxEVT_SIZE, [surface](wxSizeEvent& event) {
    surface->Refresh(false);
    event.Skip();
  });
}

// As the toolkit lays a window out on a size event: by its sizer, else its
// one child fills its client area.
void fillClientArea(wxTopLevelWindow* window) {
  if (window->GetSizer() != nullptr) {
    window->Layout();
    return;
  }
  wxWindow* only = nullptr;
  for (wxWindow* child : window->GetChildren()) {
    if (child->IsTopLevel()) continue;
    if (only != nullptr) return;
    only = child;
  }
  if (only != nullptr) only->SetSize(window->GetClientSize());
}

void keepAtLeast(wxFrame* window, wxSize minimumSize) {
  window->SetMinClientSize(minimumSize);
  wxSize size = window->GetClientSize();
  size.IncTo(minimumSize);
  window->SetClientSize(size);
}

}  // namespace

void makePictureWindow(wxFrame* window, wxSize minimumSize, std::function<wxBitmap()> picture) {
  keepAtLeast(window, minimumSize);
  paintPictureOn(window, std::move(picture));
}

wxWindow* makeKeyboardPictureWindow(wxFrame* window, wxSize minimumSize, std::function<wxBitmap()> picture) {
  window->SetBackgroundStyle(wxBG_STYLE_PAINT);
  // A frame's only child fills its client area.
  auto* surface = new wxWindow(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS);
  keepAtLeast(window, minimumSize);
  paintPictureOn(surface, std::move(picture));
  // Clicking the picture gives it the keys.
  surface->Bind(wxEVT_LEFT_DOWN, [surface](wxMouseEvent& event) {
    surface->SetFocus();
    event.Skip();
  });
  return surface;
}

static_assert(kProgramWindowIcon == kProgramIcon, "the tool windows' program icon is the main frame's");

void setToolWindowIcon(wxTopLevelWindow* window, ToolWindow kind) {
  if (const wxIcon icon = resourceIcon(toolWindowRow(kind).icon); icon.IsOk()) window->SetIcon(icon);
}

void growToLabels(wxTopLevelWindow& window) {
  growToContents(window);
  // Grown by the screen's right or bottom edge, where the user put it, or
  // widened to its title, it would run off the screen.
  keepGrownWindowWhole(window);
}

void setToolWindowTitle(wxTopLevelWindow* window, const wxString& title) {
  window->SetTitle(title);
  // Window managers draw the title in a bold face of the interface font,
  // beside the window's icon and three buttons.
  constexpr int kTitleBarRoom = 4 * 26 + 16;
  const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
  int width = 0, height = 0;
  window->GetTextExtent(title, &width, &height, nullptr, nullptr, &font);
  const int needed = width + kTitleBarRoom;
  const wxSize client = window->GetClientSize();
  if (client.x < needed) {
    window->SetClientSize(needed, client.y);
    // What the window holds takes the new width here: a window placed at a
    // stored size gets no size event of the toolkit's for it.
    fillClientArea(window);
  }
  const wxSize smallest = window->GetMinClientSize();
  if (smallest.x < needed) window->SetMinClientSize(wxSize(needed, std::max(smallest.y, 1)));
}

void keepTextDark(wxWindow* window) {
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  for (wxWindow* child : window->GetChildren()) {
    if (dynamic_cast<wxStaticText*>(child) != nullptr || dynamic_cast<wxTextCtrl*>(child) != nullptr) {
      child->SetForegroundColour(text);
    }
    keepTextDark(child);
  }
}

wxString engineText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes)
    if (c != '\r') text += c;
  return displayText(text, CodePage::Gbk);
}

}  // namespace zm
