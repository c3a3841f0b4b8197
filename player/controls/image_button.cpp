/*
 * Draws a picture button on a bare wxControl and turns mouse presses into wxEVT_BUTTON events. The
 * mouse handlers change state_ and ask for a repaint; onPaint then takes the look from drawItem
 * and copies its ready picture. The looks come late: the first paint leaves the button empty and
 * queues buildLooks, which reads the parent's pixels before anything covers them. In toggle mode
 * the flip happens in drawItem, during painting, and onLeftUp reports the state it finds.
 */
#include "player/controls/image_button.h"

#include <algorithm>
#include <cstring>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/tooltip.h>

#include "player/imaging/pixel_helpers.h"

namespace zm {

namespace {

constexpr long kToolTipDelayMs = 2000;

std::size_t slot(ButtonLook look) { return static_cast<std::size_t>(look); }

// The background with `picture` blended over it at dx, dy.
wxImage over(const wxImage& background, const wxImage& picture, int dx, int dy) {
  wxImage look = background.Copy();
  if (picture.IsOk()) look.Paste(picture, dx, dy, wxIMAGE_ALPHA_BLEND_COMPOSE);
  return look;
}

// Grey colours with the picture's own transparency, so its corners stay clear.
wxImage greyedKeepingAlpha(const wxImage& picture) {
  wxImage grey = desaturated(picture);
  // GetAlpha gives null for an image without transparency, so both need it before the copy. The
  // size comes from the picture, one byte per pixel, so the grey image must have the same
  // dimensions.
  if (picture.HasAlpha() && grey.HasAlpha())
    std::memcpy(grey.GetAlpha(), picture.GetAlpha(), static_cast<std::size_t>(picture.GetWidth()) * picture.GetHeight());
  return grey;
}

}  // namespace

ButtonLook lookFor(const ButtonState& s) {
  // Disabled has no toggled form: a toggled button that is disabled shows the greyed main picture.
  if (s.disabled) return ButtonLook::Disabled;
  if (s.pressed) return s.toggled ? ButtonLook::ToggledPressed : ButtonLook::Pressed;
  if (s.hover) return s.toggled ? ButtonLook::ToggledHover : ButtonLook::Hover;
  return s.toggled ? ButtonLook::ToggledNormal : ButtonLook::Normal;
}

wxImage brightened(const wxImage& picture) {
  // Copies of a wxImage share their pixels and GetData does not separate them, so without Copy()
  // the loop would brighten the caller's picture too.
  wxImage bright = picture.Copy();
  unsigned char* p = bright.GetData();
  const std::size_t bytes = static_cast<std::size_t>(bright.GetWidth()) * bright.GetHeight() * 3;
  // A channel of 0 becomes 12 and 100 becomes 117; from 231 up the result is held at 255, since a
  // larger value would not fit the byte.
  for (std::size_t i = 0; i < bytes; ++i) p[i] = static_cast<unsigned char>(std::min(255.0, p[i] * 1.05 + 0.05 * 255));
  return bright;
}

// A delay of 2000 ms gives 20000 ms on show and 400 ms between tips.
ToolTipTimes automaticToolTipTimes(long delayMs) { return {delayMs, delayMs * 10, delayMs / 5}; }

std::array<wxImage, kButtonLookCount> buildButtonLooks(const wxImage& background, const wxImage& main,
                                                      const wxImage& alternate) {
  std::array<wxImage, kButtonLookCount> looks;
  const wxImage& toggledPicture = alternate.IsOk() ? alternate : main;
  looks[slot(ButtonLook::Background)] = background.Copy();
  looks[slot(ButtonLook::Normal)] = over(background, main, 0, 0);
  looks[slot(ButtonLook::Pressed)] = over(background, main, 1, 1);
  looks[slot(ButtonLook::Hover)] = over(background, brightened(main), 0, 0);
  looks[slot(ButtonLook::ToggledNormal)] = over(background, toggledPicture, 0, 0);
  looks[slot(ButtonLook::ToggledPressed)] = over(background, toggledPicture, 1, 1);
  looks[slot(ButtonLook::ToggledHover)] = over(background, brightened(toggledPicture), 0, 0);
  looks[slot(ButtonLook::Disabled)] = over(background, greyedKeepingAlpha(main), 0, 0);
  return looks;
}

CGdipButton::CGdipButton(wxWindow* parent, wxWindowID id, const wxImage& main, const wxImage& alternate,
                         bool toggleMode)
    : main_(main), alternate_(alternate), toggleMode_(toggleMode) {
  // Until its looks are made the button draws nothing, and the parent's
  // pixels show where it stands: the looks are made over them.
  SetBackgroundStyle(wxBG_STYLE_TRANSPARENT);
  // The transparent background style has to be set before the window exists, hence the default
  // base constructor and this separate Create.
  Create(parent, id, wxDefaultPosition, main.IsOk() ? main.GetSize() : wxSize(16, 16), wxBORDER_NONE);
  Bind(wxEVT_PAINT, &CGdipButton::onPaint, this);
  Bind(wxEVT_ENTER_WINDOW, &CGdipButton::onEnter, this);
  Bind(wxEVT_LEAVE_WINDOW, &CGdipButton::onLeave, this);
  Bind(wxEVT_LEFT_DOWN, &CGdipButton::onLeftDown, this);
  // A double click is a second press, so a fast second click still counts.
  Bind(wxEVT_LEFT_DCLICK, &CGdipButton::onLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CGdipButton::onLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CGdipButton::onCaptureLost, this);
}

wxSize CGdipButton::DoGetBestSize() const { return main_.IsOk() ? main_.GetSize() : wxSize(16, 16); }

wxImage CGdipButton::parentPixelsUnder() const {
  // Before the first layout the client size can still be empty, and the picture's size stands in
  // for it.
  const wxSize size = GetClientSize().x > 0 ? GetClientSize() : main_.GetSize();
  wxWindow* parent = GetParent();
  if (parent != nullptr && IsShownOnScreen()) {
    wxBitmap pixels(size.x, size.y, 24);
    {
      // The inner block ends the memory DC, which lets go of the bitmap before it is converted. A
      // failed Blit leaves an invalid bitmap, and the plain colour below is used.
      wxMemoryDC memory(pixels);
      wxClientDC shown(parent);
      if (!memory.Blit(0, 0, size.x, size.y, &shown, GetPosition().x, GetPosition().y)) pixels = wxBitmap();
    }
    if (pixels.IsOk()) return pixels.ConvertToImage();
  }
  // Not on the screen: the parent's colour is all it would show.
  wxImage background(size.x, size.y);
  const wxColour colour = parent != nullptr ? parent->GetBackgroundColour() : *wxWHITE;
  background.SetRGB(wxRect(0, 0, size.x, size.y), colour.Red(), colour.Green(), colour.Blue());
  return background;
}

void CGdipButton::buildLooks() {
  // Without a main picture the looks stay unbuilt, and look() returns an invalid image.
  if (looksBuilt_ || !main_.IsOk()) return;
  looks_ = buildButtonLooks(parentPixelsUnder(), main_, alternate_);
  looksBuilt_ = true;
}

const wxImage& CGdipButton::look(ButtonLook which) {
  buildLooks();
  return looks_[slot(which)];
}

ButtonLook CGdipButton::currentLook() const {
  ButtonState s = state_;
  // The disabled flag is taken from the window each time, so it cannot disagree with IsEnabled().
  s.disabled = !IsEnabled();
  return lookFor(s);
}

void CGdipButton::setToolTipText(const wxString& text) {
  if (text.empty()) return;
  SetToolTip(text);
  const ToolTipTimes times = automaticToolTipTimes(kToolTipDelayMs);
  // These times are static settings of wxToolTip, so they apply to the program's other tooltips as
  // well.
  wxToolTip::SetDelay(times.initialMs);
  wxToolTip::SetAutoPop(times.autoPopMs);
  wxToolTip::SetReshow(times.reshowMs);
  wxToolTip::Enable(true);
}

bool CGdipButton::Enable(bool enable) {
  // The base returns false when the state was already the one asked for, and then no repaint is
  // needed.
  if (!wxControl::Enable(enable)) return false;
  Refresh(false);
  return true;
}

ButtonLook CGdipButton::drawItem() {
  // Every draw of a pressed toggle button flips it: the press shows the
  // pressed look of the state it turns to.
  if (IsEnabled() && state_.pressed && toggleMode_) state_.toggled = !state_.toggled;
  return currentLook();
}

void CGdipButton::onPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (!looksBuilt_) {
    // This first paint leaves the parent's pixels showing; they are read
    // once it has reached the screen.
    if (!buildAsked_ && main_.IsOk()) {
      // More paints may arrive before the queued call runs; the flag keeps them from queuing it
      // again.
      buildAsked_ = true;
      CallAfter([this] {
        buildLooks();
        Refresh(false);
      });
    }
    return;
  }
  const wxImage& picture = look(drawItem());
  if (picture.IsOk()) dc.DrawBitmap(wxBitmap(picture), 0, 0);
}

void CGdipButton::setHover(bool hover) {
  if (state_.hover == hover) return;
  state_.hover = hover;
  Refresh(false);
}

void CGdipButton::onEnter(wxMouseEvent& event) {
  setHover(true);
  event.Skip();
}

void CGdipButton::onLeave(wxMouseEvent& event) {
  setHover(false);
  event.Skip();
}

void CGdipButton::onLeftDown(wxMouseEvent&) {
  if (!IsEnabled()) return;
  state_.pressed = true;
  // With the mouse captured, a release outside the button still reaches onLeftUp; otherwise the
  // button would stay pressed.
  if (!HasCapture()) CaptureMouse();
  Refresh(false);
}

void CGdipButton::onLeftUp(wxMouseEvent& event) {
  if (!state_.pressed) return;
  state_.pressed = false;
  if (HasCapture()) ReleaseMouse();
  // Sliding off the button before letting go sends no click.
  const bool inside = wxRect(GetClientSize()).Contains(event.GetPosition());
  Refresh(false);
  if (!inside) return;
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  // The event carries the toggle state as 1 or 0, so a handler need not ask the button.
  click.SetInt(state_.toggled ? 1 : 0);
  ProcessWindowEvent(click);
}

// wxWidgets expects a window that captures the mouse to handle its loss. No release will follow,
// so the press ends here without a click.
void CGdipButton::onCaptureLost(wxMouseCaptureLostEvent&) {
  state_.pressed = false;
  Refresh(false);
}

}  // namespace zm
