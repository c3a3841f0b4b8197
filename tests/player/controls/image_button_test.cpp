#include "player/controls/image_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <gtk/gtk.h>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include "tests/player/gui_app.h"

namespace zm {
namespace {

// A square picture of one colour with a clear top-left pixel.
wxImage picture(unsigned char r, unsigned char g, unsigned char b) {
  wxImage image(4, 4);
  image.SetRGB(wxRect(0, 0, 4, 4), r, g, b);
  image.InitAlpha();
  image.SetAlpha(0, 0, 0);
  return image;
}

wxImage background() {
  wxImage image(6, 6);
  image.SetRGB(wxRect(0, 0, 6, 6), 10, 20, 30);
  return image;
}

std::array<int, 3> rgb(const wxImage& image, int x, int y) {
  return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

TEST(ImageButtonLooks, EachStateShowsItsLook) {
  struct Case {
    ButtonState state;
    ButtonLook look;
  };
  const Case cases[] = {
      {{false, false, false, false}, ButtonLook::Normal},
      {{false, true, false, false}, ButtonLook::Pressed},
      {{false, true, true, false}, ButtonLook::Pressed},
      {{false, false, true, false}, ButtonLook::Hover},
      {{false, false, false, true}, ButtonLook::ToggledNormal},
      {{false, true, true, true}, ButtonLook::ToggledPressed},
      {{false, false, true, true}, ButtonLook::ToggledHover},
      {{true, true, true, true}, ButtonLook::Disabled},
      {{true, false, false, false}, ButtonLook::Disabled},
  };
  for (const Case& c : cases) EXPECT_EQ(lookFor(c.state), c.look);
}

TEST(ImageButtonLooks, LooksAreThePicturesOverTheBackground) {
  const auto looks = buildButtonLooks(background(), picture(200, 100, 40), picture(0, 0, 250));
  const auto look = [&](ButtonLook l) -> const wxImage& { return looks[static_cast<std::size_t>(l)]; };
  const std::array<int, 3> back = {10, 20, 30};
  EXPECT_EQ(rgb(look(ButtonLook::Background), 2, 2), back);
  EXPECT_EQ(rgb(look(ButtonLook::Normal), 2, 2), (std::array<int, 3>{200, 100, 40}));
  EXPECT_EQ(rgb(look(ButtonLook::Normal), 0, 0), back);  // the clear pixel
  EXPECT_EQ(rgb(look(ButtonLook::Normal), 5, 5), back);
  // Pressed: one pixel right and down.
  EXPECT_EQ(rgb(look(ButtonLook::Pressed), 1, 1), back);
  EXPECT_EQ(rgb(look(ButtonLook::Pressed), 4, 4), (std::array<int, 3>{200, 100, 40}));
  EXPECT_EQ(rgb(look(ButtonLook::Pressed), 0, 3), back);
  // Hover: 200 * 1.05 + 12.75, 100 * 1.05 + 12.75, 40 * 1.05 + 12.75.
  EXPECT_EQ(rgb(look(ButtonLook::Hover), 2, 2), (std::array<int, 3>{222, 117, 54}));
  // Disabled: 0.3 * 200 + 0.59 * 100 + 0.11 * 40 = 123 in every channel, corners clear.
  const auto grey = rgb(look(ButtonLook::Disabled), 2, 2);
  EXPECT_NEAR(grey[0], 123, 1);
  EXPECT_EQ(grey[0], grey[1]);
  EXPECT_EQ(grey[1], grey[2]);
  EXPECT_EQ(rgb(look(ButtonLook::Disabled), 0, 0), back);
  // Toggled looks from the alternate picture.
  EXPECT_EQ(rgb(look(ButtonLook::ToggledNormal), 2, 2), (std::array<int, 3>{0, 0, 250}));
  EXPECT_EQ(rgb(look(ButtonLook::ToggledPressed), 4, 4), (std::array<int, 3>{0, 0, 250}));
  EXPECT_EQ(rgb(look(ButtonLook::ToggledHover), 2, 2), (std::array<int, 3>{12, 12, 255}));

  // Without an alternate picture the toggled looks are the main ones.
  const auto plain = buildButtonLooks(background(), picture(200, 100, 40), wxImage());
  for (auto [toggled, normal] : {std::pair{ButtonLook::ToggledNormal, ButtonLook::Normal},
                                 std::pair{ButtonLook::ToggledPressed, ButtonLook::Pressed},
                                 std::pair{ButtonLook::ToggledHover, ButtonLook::Hover}}) {
    const wxImage& a = plain[static_cast<std::size_t>(toggled)];
    const wxImage& b = plain[static_cast<std::size_t>(normal)];
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) EXPECT_EQ(rgb(a, x, y), rgb(b, x, y));
  }
}

TEST(ImageButtonLooks, TheToolTipWaitsItsAutomaticDelayBeforeShowing) {
  const ToolTipTimes times = automaticToolTipTimes(2000);
  EXPECT_EQ(times.initialMs, 2000);
  EXPECT_EQ(times.autoPopMs, 20000);
  EXPECT_EQ(times.reshowMs, 400);
}

// Flushes the toolkit's events until `condition` holds; false after 10 s.
bool waitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    test::flushGuiEvents();
    wxMilliSleep(10);
  }
  return true;
}

class ImageButton : public ::testing::Test {
 protected:
  wxFrame* frame = nullptr;
  wxPanel* panel = nullptr;
  CGdipButton* button = nullptr;
  int clicks = 0;
  int lastClickState = -1;

  // The button stands over the seam of a panel painted red on the left and
  // blue from x = 150 on, at x = 148: its two right columns stand on blue.
  void SetUp() override {
    if (!test::ensureGuiApp()) GTEST_SKIP() << "needs a display: run under xvfb-run";
    frame = new wxFrame(nullptr, wxID_ANY, "buttons", wxPoint(40, 40), wxSize(320, 120));
    panel = new wxPanel(frame);
    panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    panel->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxPaintDC dc(panel);
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(wxColour(220, 0, 0)));
      dc.DrawRectangle(0, 0, 150, 120);
      dc.SetBrush(wxBrush(wxColour(0, 0, 220)));
      dc.DrawRectangle(150, 0, 170, 120);
    });
    button = new CGdipButton(panel, wxID_ANY, picture(200, 100, 40), picture(0, 0, 250), true);
    button->Move(148, 10);
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
      ++clicks;
      lastClickState = event.GetInt();
    });
    // The looks are made over what the screen shows under the button, so the
    // panel's own paint must have reached the X server first: on a loaded
    // machine the button's first paint can come before it.
    button->Hide();
    frame->Show();
    ASSERT_TRUE(waitFor([this] { return panelShows(147, 10, 220, 0, 0) && panelShows(151, 12, 0, 0, 220); }))
        << "the panel's paint never reached the screen";
    button->Show();
    ASSERT_TRUE(waitFor([this] { return button->looksBuilt(); })) << "the button's looks were never made";
  }
  void TearDown() override {
    // A test that stopped between press and release leaves the mouse held.
    if (button != nullptr && button->HasCapture()) button->ReleaseMouse();
    if (frame != nullptr) frame->Destroy();
    test::flushGuiEvents();
  }
  // Whether the screen shows the colour at the panel's point.
  bool panelShows(int x, int y, int r, int g, int b) {
    wxBitmap pixel(1, 1, 24);
    {
      wxMemoryDC memory(pixel);
      wxClientDC shown(panel);
      if (!memory.Blit(0, 0, 1, 1, &shown, x, y)) return false;
    }
    return rgb(pixel.ConvertToImage(), 0, 0) == std::array<int, 3>{r, g, b};
  }
  void mouse(wxEventType type, int x = 2, int y = 2) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
  }
};

// The toggle flips when the pressed button is drawn: each press shows the
// pressed look of the state it turns to, and the release keeps that state.
TEST_F(ImageButton, AToggleButtonPressedTwiceIsBackToNormal) {
  mouse(wxEVT_LEFT_DOWN);
  ASSERT_TRUE(waitFor([this] { return button->toggled(); })) << "the pressed draw did not flip the toggle";
  EXPECT_EQ(button->currentLook(), ButtonLook::ToggledPressed);
  mouse(wxEVT_LEFT_UP);
  test::flushGuiEvents();
  EXPECT_TRUE(button->toggled());
  EXPECT_EQ(button->currentLook(), ButtonLook::ToggledNormal);
  EXPECT_EQ(lastClickState, 1);
  // A repaint while not pressed changes nothing.
  button->Refresh();
  test::flushGuiEvents();
  EXPECT_TRUE(button->toggled());

  mouse(wxEVT_LEFT_DCLICK);  // the second press of a double click
  ASSERT_TRUE(waitFor([this] { return !button->toggled(); }));
  EXPECT_EQ(button->currentLook(), ButtonLook::Pressed);
  mouse(wxEVT_LEFT_UP);
  test::flushGuiEvents();
  EXPECT_FALSE(button->toggled());
  EXPECT_EQ(button->currentLook(), ButtonLook::Normal);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(lastClickState, 0);

  // Released outside: no click.
  mouse(wxEVT_LEFT_DOWN);
  mouse(wxEVT_LEFT_UP, -5, -5);
  EXPECT_EQ(clicks, 2);
}

// A disabled button only shows its disabled look: the draws that follow while
// it is still held down leave its toggle as the press set it.
TEST_F(ImageButton, AToggleButtonDisabledWhileHeldDownDoesNotFlip) {
  // Seen as each draw begins: the toggle the draw before left. Shared with
  // the handler, which lives as long as the button.
  const auto toggledAtDraw = std::make_shared<std::vector<bool>>();
  button->Bind(wxEVT_PAINT, [this, toggledAtDraw](wxPaintEvent& event) {
    toggledAtDraw->push_back(button->toggled());
    event.Skip();
  });
  mouse(wxEVT_LEFT_DOWN);
  ASSERT_TRUE(waitFor([this] { return button->toggled(); })) << "the pressed draw did not flip the toggle";
  toggledAtDraw->clear();
  button->Disable();
  for (std::size_t draw = 1; draw <= 2; ++draw) {
    SCOPED_TRACE(draw);
    button->Refresh(false);
    ASSERT_TRUE(waitFor([&] { return toggledAtDraw->size() >= draw; })) << "the disabled button was not drawn";
  }
  test::flushGuiEvents();
  EXPECT_EQ(std::count(toggledAtDraw->begin(), toggledAtDraw->end(), false), 0) << "a draw flipped the toggle";
  EXPECT_TRUE(button->toggled());
  EXPECT_EQ(button->currentLook(), ButtonLook::Disabled);
}

// The looks are made over what the parent shows under the button: the
// picture's clear pixels show red left of the seam and blue right of it.
TEST_F(ImageButton, TheLooksStandOverTheParentsPixelsUnderTheButton) {
  const std::array<int, 3> red = {220, 0, 0}, blue = {0, 0, 220};
  for (const ButtonLook which : {ButtonLook::Background, ButtonLook::Normal, ButtonLook::Hover}) {
    const wxImage& look = button->look(which);
    ASSERT_TRUE(look.IsOk());
    EXPECT_EQ(rgb(look, 0, 0), red) << static_cast<int>(which);
    if (which == ButtonLook::Background) {
      EXPECT_EQ(rgb(look, 3, 3), blue);
    }
  }
  // The pressed look is the picture one pixel lower right: its top row is
  // the parent's.
  EXPECT_EQ(rgb(button->look(ButtonLook::Pressed), 3, 0), blue);
  EXPECT_EQ(rgb(button->look(ButtonLook::Pressed), 0, 0), red);
}

TEST_F(ImageButton, HoverComesAndGoesWithTheMouse) {
  mouse(wxEVT_ENTER_WINDOW);
  EXPECT_TRUE(button->hover());
  EXPECT_EQ(button->currentLook(), ButtonLook::Hover);
  mouse(wxEVT_LEAVE_WINDOW);
  EXPECT_FALSE(button->hover());
  EXPECT_EQ(button->currentLook(), ButtonLook::Normal);
  button->Disable();
  mouse(wxEVT_LEFT_DOWN);
  EXPECT_EQ(button->currentLook(), ButtonLook::Disabled);
  mouse(wxEVT_LEFT_UP);
  EXPECT_EQ(clicks, 0);
}

// The toolkit's wait before a tooltip shows, read from its settings.
int toolTipTimeout() {
  GtkSettings* settings = gtk_settings_get_default();
  gint timeout = -1;
  if (settings != nullptr) g_object_get(settings, "gtk-tooltip-timeout", &timeout, nullptr);
  return timeout;
}

TEST_F(ImageButton, AnEmptyTooltipTextMakesNoTooltip) {
  wxToolTip::SetDelay(500);
  button->setToolTipText("");
  EXPECT_EQ(button->GetToolTip(), nullptr);
  EXPECT_EQ(toolTipTimeout(), 500);
  button->setToolTipText("Flip the board");
  EXPECT_EQ(button->GetToolTipText(), "Flip the board");
  // The automatic delay is the wait before the tip shows.
  EXPECT_EQ(toolTipTimeout(), 2000);
}

}  // namespace
}  // namespace zm
