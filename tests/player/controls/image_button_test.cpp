#include "player/controls/image_button.h"

#include <gtest/gtest.h>

#include <wx/frame.h>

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

class ImageButton : public ::testing::Test {
 protected:
  wxFrame* frame = nullptr;
  CGdipButton* button = nullptr;
  int clicks = 0;

  void SetUp() override {
    if (!test::ensureGuiApp()) GTEST_SKIP() << "needs a display: run under xvfb-run";
    frame = new wxFrame(nullptr, wxID_ANY, "buttons");
    button = new CGdipButton(frame, wxID_ANY, picture(200, 100, 40), picture(0, 0, 250), true);
    button->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++clicks; });
    frame->Show();
    test::flushGuiEvents();
  }
  void TearDown() override {
    if (frame != nullptr) frame->Destroy();
    test::flushGuiEvents();
  }
  void mouse(wxEventType type, int x = 2, int y = 2) {
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
  }
};

TEST_F(ImageButton, AToggleButtonPressedTwiceIsBackToNormal) {
  mouse(wxEVT_LEFT_DOWN);
  EXPECT_EQ(button->currentLook(), ButtonLook::Pressed);
  mouse(wxEVT_LEFT_UP);
  EXPECT_TRUE(button->toggled());
  EXPECT_EQ(button->currentLook(), ButtonLook::ToggledNormal);
  // A repaint while toggled changes nothing.
  button->Refresh();
  button->Update();
  EXPECT_TRUE(button->toggled());

  mouse(wxEVT_LEFT_DCLICK);  // the second press of a double click
  EXPECT_EQ(button->currentLook(), ButtonLook::ToggledPressed);
  mouse(wxEVT_LEFT_UP);
  EXPECT_FALSE(button->toggled());
  EXPECT_EQ(button->currentLook(), ButtonLook::Normal);
  EXPECT_EQ(clicks, 2);

  // Released outside: no click, no toggle.
  mouse(wxEVT_LEFT_DOWN);
  mouse(wxEVT_LEFT_UP, -5, -5);
  EXPECT_FALSE(button->toggled());
  EXPECT_EQ(clicks, 2);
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

TEST_F(ImageButton, AnEmptyTooltipTextMakesNoTooltip) {
  button->setToolTipText("");
  EXPECT_EQ(button->GetToolTip(), nullptr);
  button->setToolTipText("Flip the board");
  EXPECT_EQ(button->GetToolTipText(), "Flip the board");
}

}  // namespace
}  // namespace zm
