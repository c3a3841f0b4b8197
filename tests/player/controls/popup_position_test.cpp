// A popup's size is measured before it pops up, and the measure leaves the
// menu as it found it: the popup takes a visible menu for one that popped
// up, and one whose pointer and keyboard grab another program refused would
// wait for its close for ever, with nothing shown, and hold the program's
// end on a termination signal.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/timer.h>

#include "platform/termination/modal_loops.h"
#include "player/controls/popup_position.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"

// Last: Xlib's macros (None, Status) would clash with names above.
#include <X11/Xlib.h>

namespace zm {
namespace {

TEST(PopupMenuSize, MeasuresTheMenuAndLeavesItHidden) {
  ASSERT_TRUE(test::ensureGuiApp());
  wxMenu menu;
  menu.Append(wxID_HIGHEST + 1, "Pause");
  menu.Append(wxID_HIGHEST + 2, "Set time");
  ASSERT_FALSE(gtk_widget_get_visible(menu.m_menu));
  const wxSize size = popupMenuSize(menu);
  EXPECT_GT(size.x, 0);
  EXPECT_GT(size.y, 0);
  EXPECT_FALSE(gtk_widget_get_visible(menu.m_menu)) << "the menu reads as popped up before it is";
}

// Another program holding the keyboard, as a screen locker or a window
// manager's own key binding does for a while.
class KeyboardHeldElsewhere {
 public:
  KeyboardHeldElsewhere() {
    if ((display_ = XOpenDisplay(nullptr)) == nullptr) return;
    const Window root = DefaultRootWindow(display_);
    held_ = XGrabKeyboard(display_, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    XSync(display_, False);
  }
  ~KeyboardHeldElsewhere() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  bool held() const { return held_; }

 private:
  Display* display_ = nullptr;
  bool held_ = false;
};

// The keyboard is held on a display of the test's own: on the display the
// other tests share, a menu of theirs may hold it already, and the grab here
// would take it from under a test typing keys.
TEST(PopupMenuCentredOnMouse, ReturnsWhenTheToolkitRefusesThePopup) {
  if (test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the session";
  test::runInChildUnderWindowManager("PopupMenuCentredOnMouseSession.ReturnsWhenTheToolkitRefusesThePopup",
                                     60);
}

TEST(PopupMenuCentredOnMouse, ARefusedPopupEndsOnTheTerminationTicks) {
  if (test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the session";
  test::runInChildUnderWindowManager("PopupMenuCentredOnMouseSession.ARefusedPopupEndsOnTheTerminationTicks",
                                     60);
}

TEST(PopupMenuCentredOnMouseSession, ReturnsWhenTheToolkitRefusesThePopup) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of PopupMenuCentredOnMouse";
  ASSERT_TRUE(test::ensureGuiApp());
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Clock", wxPoint(100, 100), wxSize(200, 120));
  frame->Show();
  ASSERT_TRUE(test::waitFor([&] {
    wxYield();
    return frame->IsShownOnScreen();
  }));
  wxMenu menu;
  menu.Append(wxID_HIGHEST + 1, "Pause");
  const KeyboardHeldElsewhere keyboard;
  ASSERT_TRUE(keyboard.held());
  // Lets a popup that waits for a menu never shown go, so that the test
  // fails instead of hanging.
  bool waitedForNothing = false;
  wxTimer rescue;
  rescue.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    waitedForNothing = true;
    gtk_widget_hide(menu.m_menu);
  });
  rescue.StartOnce(5000);
  popupMenuCentredOnMouse(*frame, menu);
  rescue.Stop();
  EXPECT_FALSE(waitedForNothing) << "the popup waited for a menu the toolkit never showed";
  frame->Destroy();
}

// A popup whose menu stands visible though the toolkit refused to pop it up
// (as a menu measured and left visible before did) waits for the menu to
// hide: the ticks of a termination signal let it go too.
TEST(PopupMenuCentredOnMouseSession, ARefusedPopupEndsOnTheTerminationTicks) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of PopupMenuCentredOnMouse";
  ASSERT_TRUE(test::ensureGuiApp());
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Clock", wxPoint(100, 100), wxSize(200, 120));
  frame->Show();
  ASSERT_TRUE(test::waitFor([&] {
    wxYield();
    return frame->IsShownOnScreen();
  }));
  wxMenu menu;
  menu.Append(wxID_HIGHEST + 1, "Pause");
  gtk_widget_show(menu.m_menu);
  const KeyboardHeldElsewhere keyboard;
  ASSERT_TRUE(keyboard.held());
  ModalLoops loops;
  wxTimer ticks;
  ticks.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loops.endInnermost(frame); });
  ticks.Start(50);
  bool waitedForNothing = false;
  wxTimer rescue;
  rescue.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    waitedForNothing = true;
    gtk_widget_hide(menu.m_menu);
  });
  rescue.StartOnce(5000);
  frame->PopupMenu(&menu, 10, 10);
  rescue.Stop();
  ticks.Stop();
  EXPECT_FALSE(waitedForNothing) << "the ticks left the popup waiting for a menu never shown";
  frame->Destroy();
}

}  // namespace
}  // namespace zm
