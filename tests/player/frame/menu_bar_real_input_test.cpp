// The menu bar's menus opened from the keyboard as a user opens them, Alt
// and the menu's letter, while the program changes its title and menus (a
// command the user chose just before does so once its event is done, and a
// loaded machine may serve the keys that open the next menu first): the
// open menu stays open under the user's hand, the bar follows once it
// closes, and the toolkit prints nothing on the terminal.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include <gtk/gtk.h>

#include <wx/menu.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_flow.h"
#include "platform/message_pump/message_pump.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/main_window.h"
#include "player/program/program_host.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/toolkit_messages.h"
#include "tests/support/steps.h"

namespace zm {
namespace {

using test::waitFor;

TEST(MenuBarFromTheKeyboard, EachMenuStaysOpenWhileTheMenusChangeAndTheToolkitSaysNothing) {
  test::runSessionUnderWindowManager("MenuBarFromTheKeyboardSession.OnTheManagersDisplay", 120);
}

// The letter a menu's title underlines, as xdotool names its key.
std::string mnemonicOf(const wxString& title) {
  const std::size_t at = title.find('&');
  return at != wxString::npos && at + 1 < title.size() ? title.Mid(at + 1, 1).Lower().utf8_string() : "";
}

// Whether menu `index` of the frame's bar is on the screen.
bool menuOpen(const CMainWindow& frame, std::size_t index) {
  const wxMenuBar* bar = frame.GetMenuBar();
  const wxMenu* menu = bar != nullptr && index < bar->GetMenuCount() ? bar->GetMenu(index) : nullptr;
  return menu != nullptr && menu->m_menu != nullptr && gtk_widget_get_mapped(menu->m_menu);
}

TEST(MenuBarFromTheKeyboardSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of MenuBarFromTheKeyboard";
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(opening.open({}));
  test::ToolkitMessages messages;
  startEngineServices();
  CMainWindow* frame = test::startProgramOnScreen();
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(frame->GetMenuBar(), nullptr);
  const std::size_t menus = frame->GetMenuBar()->GetMenuCount();
  ASSERT_GT(menus, 0u);

  const auto frameActive = [&] {
    return test::xdotoolIdle() && frame->IsActive() && !test::keyboardGrabbed();
  };
  cc::test::Steps steps;
  steps.waitWhile([] { return !test::xdotoolIdle(); });
  steps.onFailure([] {
    if (test::keyboardGrabbed()) test::typeKeys({"Escape", "Escape"});
  });
  steps.describeWith([&] {
    return std::string(test::keyboardGrabbed() ? "the keyboard grabbed" : "the keyboard free") +
           (frame->IsActive() ? ", the frame active" : "");
  });
  BoardCanvas& canvas = *frame->boardCanvas();
  steps.add(
      "the frame made active with a click on the river",
      [&] {
        test::clickAt(canvas.GetScreenPosition() + wxPoint(canvas.GetSize().x / 2, canvas.GetSize().y / 2));
      },
      frameActive);

  const wxMenuBar* before = nullptr;
  bool changed = false;
  for (std::size_t index = 0; index < menus; ++index) {
    const wxString title = frame->GetMenuBar()->GetMenuLabel(index);
    const std::string letter = mnemonicOf(title);
    const std::string name = "menu \"" + frame->GetMenuBar()->GetMenuLabelText(index).utf8_string() + "\"";
    if (letter.empty()) continue;  // "?" is opened with the pointer only
    steps.add(
        "Alt+" + letter + " opens the " + name,
        [letter] {
          test::xdotool({"key", "alt+" + letter});
        },
        [&, index] { return test::xdotoolIdle() && test::keyboardGrabbed() && menuOpen(*frame, index); });
    steps.add(
        "the title and menus change while the " + name + " is open",
        [&] {
          before = frame->GetMenuBar();
          changed = false;
          frame->setTitleAndMenuAfterCommand();
          afterCurrentEvent(*frame, [&] { changed = true; });
        },
        [&] { return changed; });
    steps.add(
        "Escape closes the " + name + " and the bar follows",
        [&, name, index] {
          EXPECT_TRUE(frame->GetMenuBar() == before && menuOpen(*frame, index) && test::keyboardGrabbed())
              << "the " << name << " was taken from under the user's hand";
          test::typeKeys({"Escape"});
        },
        [&] { return frameActive() && frame->GetMenuBar() != before; });
  }
  EXPECT_TRUE(test::runStepsOnTimer(steps));

  test::closeProgramOfSession(frame);
  for (const std::string& line : messages.warnings()) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace zm
