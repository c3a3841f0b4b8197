#include "player/windows/tool_window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/text/display_text.h"
#include "player/windows/tool_window_spot.h"

namespace zm {

namespace {

// Before the window manager has framed a window, the toolkit reports its
// outer size as the client size (and its menu bar's, when it has one); the
// frame's title bar and borders are counted then with a room that covers the
// usual ones.
const wxSize kUnframedAllowance{4, 32};
constexpr int kLeastTitleBar = 12;

wxRect outerRectOf(const wxTopLevelWindow* window) {
  wxRect r = window->GetRect();
  int menuBar = 0;
  if (const auto* frame = dynamic_cast<const wxFrame*>(window); frame != nullptr && frame->GetMenuBar() != nullptr)
    menuBar = frame->GetMenuBar()->GetSize().y;
  // Less than a title bar counted above the client area and its menu bar
  // (which may not have taken its whole height yet): no frame yet.
  if (r.height - window->GetClientSize().y - menuBar < kLeastTitleBar)
    r.SetSize(window->GetClientSize() + wxSize(0, menuBar) + kUnframedAllowance);
  return r;
}

// The usable part of the display the window's owner is on.
wxRect screenOf(const wxTopLevelWindow* window) {
  const wxWindow* owner = window->GetParent();
  const int display = wxDisplay::GetFromWindow(owner != nullptr ? owner : window);
  return wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea();
}

}  // namespace

wxPoint firstSpotOf(const ToolWindowSet& windows, const wxTopLevelWindow* window) {
  const wxWindow* owner = window->GetParent();
  const auto* ownerFrame = dynamic_cast<const wxTopLevelWindow*>(owner);
  const wxRect ownerRect = ownerFrame != nullptr ? outerRectOf(ownerFrame) : owner != nullptr ? owner->GetRect() : wxRect();
  const wxRect screen = screenOf(window);
  std::vector<wxRect> taken;
  for (int i = 0; i < kToolWindowCount; ++i) {
    const wxTopLevelWindow* other = windows.open(static_cast<ToolWindow>(i));
    if (other != nullptr && other != window && other->IsShown()) taken.push_back(outerRectOf(other));
  }
  return freeSpotBeside(ownerRect, outerRectOf(window).GetSize(), taken, screen);
}

void moveToolWindowsOffGrownOwner(const ToolWindowSet& windows, const wxTopLevelWindow* owner, const wxRect& before) {
  const wxRect now = owner->GetRect();
  if (now == before) return;
  for (int i = 0; i < kToolWindowCount; ++i) {
    wxTopLevelWindow* window = windows.open(static_cast<ToolWindow>(i));
    if (window == nullptr || window->GetParent() != owner || !window->IsShown() || window->IsIconized()) continue;
    const wxRect r = outerRectOf(window);
    if (now.Intersects(r) && !before.Intersects(r)) showWindowAt(window, firstSpotOf(windows, window));
  }
}

void restoreToolWindowPlacement(const ToolWindowSet& windows, wxTopLevelWindow* window, const char* name) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  // Stored on a larger screen, or when the window was smaller than it is
  // now, the placement would leave part of it off this one.
  wxSize least = window->GetMinSize();
  if (outerRectOf(window).GetSize() != window->GetSize()) least += kUnframedAllowance;
  // It is placed as if at least that size, which the toolkit holds it to,
  // but keeps its stored size where the screen holds it: before the window
  // manager has framed it, its least outer size is only a guess.
  const auto onScreen = [&](const wxRect& stored) {
    const wxRect placed = keptOnScreen(stored, least, screenOf(window));
    return wxRect(placed.GetTopLeft(),
                  wxSize(std::min(placed.width, stored.width), std::min(placed.height, stored.height)));
  };
  if (!loadWindowPlacement(store, name, window, onScreen)) showWindowAt(window, firstSpotOf(windows, window));
}

void storeToolWindowPlacement(const wxTopLevelWindow* window, const char* name) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  saveWindowPlacement(store, name, window);
  store.close();
}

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
