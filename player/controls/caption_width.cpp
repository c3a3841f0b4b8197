#include "player/controls/caption_width.h"

#include <algorithm>

#include <wx/dcscreen.h>
#include <wx/font.h>
#include <wx/settings.h>
#include <wx/window.h>

namespace zm {

namespace {

// The window manager's buttons and margins beside the title; its font is
// bold and often larger than the window's.
constexpr int kCaptionButtonsRoom = 110;
constexpr double kCaptionFontScale = 1.25;

}  // namespace

int captionWidth(const wxString& caption, const wxWindow* measurer) {
  wxFont font = measurer != nullptr ? measurer->GetFont() : wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  if (!font.IsOk()) font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  const wxFont bold = font.Bold();
  wxScreenDC dc;
  dc.SetFont(font);
  const int text = dc.GetTextExtent(caption).x;
  dc.SetFont(bold);
  const int boldText = dc.GetTextExtent(caption).x;
  return static_cast<int>(std::max(text, boldText) * kCaptionFontScale) + kCaptionButtonsRoom;
}

}  // namespace zm
