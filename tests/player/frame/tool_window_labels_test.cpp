#include <gtest/gtest.h>

#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "player/commands/tool_window_openers.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "tests/player/commands/frame_fixture.h"

namespace zm {
namespace {

class ToolWindowLabels : public test::FrameTest {};

void expectDarkText(const wxWindow* window, const wxColour& text, const char* name) {
  for (const wxWindow* child : window->GetChildren()) {
    if (dynamic_cast<const wxStaticText*>(child) != nullptr || dynamic_cast<const wxTextCtrl*>(child) != nullptr) {
      // Set on the control itself: the theme's colour for an inactive window is a light grey.
      EXPECT_TRUE(child->UseForegroundColour()) << name << ": " << child->GetLabel().utf8_string();
      EXPECT_EQ(child->GetForegroundColour(), text) << name << ": " << child->GetLabel().utf8_string();
    }
    expectDarkText(child, text, name);
  }
}

// In each language every tool window is wide enough for its whole title
// beside the title bar's icon and buttons, and its labels keep the normal
// text colour, also when the window is not the active one.
TEST_F(ToolWindowLabels, TitlesFitAndLabelsKeepTheTextColourInEachLanguage) {
  buildFrame();
  const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
  const wxFont titleFont = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold();
  for (const int language :
       {kCommandLanguageFrancais, kCommandLanguageEnglish, kCommandLanguageEspanol, kCommandLanguageDeutsch,
        kCommandLanguageSimplifiedChinese, kCommandLanguageTraditionalChinese}) {
    send(language);
    for (const ToolWindowRow& names : kToolWindowRows) {
      if (names.window == ToolWindow::GameStatus) continue;  // titled by the game's file
      if (!openToolWindowOfKind(*frame, names.window)) continue;
      const wxTopLevelWindow* window = frame->toolWindows().open(names.window);
      ASSERT_NE(window, nullptr) << names.placement;
      int width = 0, height = 0;
      window->GetTextExtent(window->GetTitle(), &width, &height, nullptr, nullptr, &titleFont);
      EXPECT_GE(window->GetClientSize().x, width + 4 * 26) << names.placement << " in " << language;
      EXPECT_GE(window->GetMinClientSize().x, width + 4 * 26) << names.placement << " in " << language;
      expectDarkText(window, text, names.placement);
    }
  }
  send(kCommandLanguageEnglish);
}

}  // namespace
}  // namespace zm
