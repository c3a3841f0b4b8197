// A push button that is a picture: brighter under the mouse, shifted by a
// pixel while pressed, grey when disabled, and, in toggle mode, showing a
// second picture while toggled. Its eight looks are made once from the
// pictures over the parent's pixels under the button; painting only copies
// one.
#pragma once

#include <array>

#include <wx/control.h>
#include <wx/image.h>

namespace zm {

enum class ButtonLook : int {
  Background,
  Normal,
  Pressed,
  Hover,
  ToggledNormal,
  ToggledPressed,
  ToggledHover,
  Disabled,
};
inline constexpr std::size_t kButtonLookCount = 8;

struct ButtonState {
  bool disabled = false;
  bool pressed = false;
  bool hover = false;
  bool toggled = false;
};

// The look a state shows: disabled first, then pressed, hover and normal, in
// their toggled form while toggled.
ButtonLook lookFor(const ButtonState& state);

// The eight looks over `background`: the main picture at 0,0, at 1,1 for
// pressed, brightened (colours times 1.05 plus 0.05) for hover, greyed for
// disabled; the toggled looks from `alternate`, or from the main picture when
// there is no alternate one.
std::array<wxImage, kButtonLookCount> buildButtonLooks(const wxImage& background, const wxImage& main,
                                                      const wxImage& alternate);

// The hover picture: each colour times 1.05 plus 0.05 of full scale, alpha kept.
wxImage brightened(const wxImage& picture);

// The tooltip's times from its automatic delay, as a tooltip sets them
// itself: the delay before it shows, ten times that before it goes, and a
// fifth of it between one tool's tip and the next.
struct ToolTipTimes {
  long initialMs;
  long autoPopMs;
  long reshowMs;
};
ToolTipTimes automaticToolTipTimes(long delayMs);

class CGdipButton : public wxControl {
 public:
  // `alternate` may be an invalid image: the toggled looks then repeat the
  // main ones.
  CGdipButton(wxWindow* parent, wxWindowID id, const wxImage& main, const wxImage& alternate = wxImage(),
              bool toggleMode = false);

  // Nothing for an empty text; otherwise the tooltip shows it once the
  // mouse has rested on the button for 2 s.
  void setToolTipText(const wxString& text);

  bool toggled() const { return state_.toggled; }
  bool hover() const { return state_.hover; }
  ButtonLook currentLook() const;
  // The picture of a look; the looks are made on first use, over what the
  // parent shows under the button then.
  const wxImage& look(ButtonLook which);
  bool looksBuilt() const { return looksBuilt_; }
  // What a paint shows: the look of the state, the toggle flipped first when
  // a toggle button is drawn pressed.
  ButtonLook drawItem();

  bool Enable(bool enable = true) override;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void buildLooks();
  wxImage parentPixelsUnder() const;
  void onPaint(wxPaintEvent& event);
  void onEnter(wxMouseEvent& event);
  void onLeave(wxMouseEvent& event);
  void onLeftDown(wxMouseEvent& event);
  void onLeftUp(wxMouseEvent& event);
  void onCaptureLost(wxMouseCaptureLostEvent& event);
  void setHover(bool hover);

  wxImage main_, alternate_;
  bool toggleMode_;
  ButtonState state_;
  bool looksBuilt_ = false;
  bool buildAsked_ = false;
  std::array<wxImage, kButtonLookCount> looks_;
};

}  // namespace zm
