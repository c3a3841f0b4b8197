// The keys the tests type into a menu choose the item they count to, of a
// popup and of a menu bar's menu alike, though the toolkit selects another
// item while they are typed: a crossing event the server sends late, on a
// busy machine, selects the item under the pointer that way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>

#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

using test::waitFor;

constexpr int kFirstId = wxID_HIGHEST + 100;
constexpr int kItems = 8;

TEST(MenuKeys, ChooseTheItemCountedToWhateverTheToolkitSelectsMeanwhile) {
  test::runSessionUnderWindowManager("MenuKeysSession.OnTheManagersDisplay", 120);
}

std::unique_ptr<wxMenu> itemsMenu() {
  auto menu = std::make_unique<wxMenu>();
  for (int i = 0; i < kItems; ++i) {
    if (i == 3) menu->AppendSeparator();
    menu->Append(kFirstId + i, "Item " + std::to_string(i));
  }
  menu->Enable(kFirstId + 5, false);  // passed over by the keys
  return menu;
}

// At the menu's first key, the toolkit selects its last item, as a crossing
// into it would.
struct LateSelection {
  explicit LateSelection(GtkWidget* menu) {
    g_signal_connect(menu, "key-release-event",
                     G_CALLBACK(+[](GtkWidget* w, GdkEvent*, gpointer data) -> gboolean {
                       auto* self = static_cast<LateSelection*>(data);
                       if (self->planted) return FALSE;
                       self->planted = true;
                       GList* children = gtk_container_get_children(GTK_CONTAINER(w));
                       gtk_menu_shell_select_item(GTK_MENU_SHELL(w), GTK_WIDGET(g_list_last(children)->data));
                       g_list_free(children);
                       return FALSE;
                     }),
                     this);
  }
  bool planted = false;
};

struct Row {
  const char* how;
  std::vector<std::string> keys;
  int chosen;  // the item the keys count to
};

TEST(MenuKeysSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of MenuKeys";
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(opening.open({}));
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Menu keys", wxPoint(100, 100), wxSize(400, 300));
  auto* panel = new wxPanel(frame);
  auto* bar = new wxMenuBar;
  std::unique_ptr<wxMenu> barMenu = itemsMenu();
  wxMenu* items = barMenu.release();
  bar->Append(items, "&Items");
  frame->SetMenuBar(bar);
  std::unique_ptr<wxMenu> popup = itemsMenu();
  int chosen = 0;
  frame->Bind(wxEVT_MENU, [&chosen](wxCommandEvent& e) { chosen = e.GetId() - kFirstId + 1; });
  panel->Bind(wxEVT_RIGHT_DOWN, [&](wxMouseEvent& e) { panel->PopupMenu(popup.get(), e.GetPosition()); });
  frame->Show();
  ASSERT_TRUE(waitFor([&] { return frame->IsShown() && frame->IsActive(); }, 30))
      << "the frame was not made active";
  test::PopupAnswer popups;
  // Items 0, 1, 2, then 3, 4, 6, 7 after the separator and the greyed 5.
  const Row rows[] = {
      {"popup", {"Down", "Down", "Down", "Return"}, 2},
      {"popup", {"Home", "Down", "Down", "Down", "Down", "Return"}, 4},
      {"popup", {"Down", "Down", "Down", "Down", "Down", "Down", "Return"}, 6},
      {"menu bar", {"Down", "Return"}, 1},
      {"menu bar", {"Down", "Down", "Down", "Down", "Down", "Return"}, 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.how) + ", " + std::to_string(row.keys.size()) + " keys");
    chosen = 0;
    const bool isPopup = std::string(row.how) == "popup";
    LateSelection late(isPopup ? popup->m_menu : items->m_menu);
    if (isPopup) {
      popups.answerWith(row.keys);
      test::clickAt(test::screenPointOf(panel), 3);
    } else {
      test::chooseFromMenuBar("alt+i", row.keys);
    }
    EXPECT_TRUE(waitFor([&] { return chosen != 0 && test::xdotoolIdle() && !test::keyboardGrabbed(); }, 60))
        << "nothing chosen";
    EXPECT_TRUE(late.planted) << "the toolkit's selection was not moved";
    EXPECT_EQ(chosen - 1, row.chosen);
    g_signal_handlers_disconnect_matched(isPopup ? popup->m_menu : items->m_menu, G_SIGNAL_MATCH_DATA, 0, 0,
                                         nullptr, nullptr, &late);
  }
  frame->Destroy();
}

}  // namespace
}  // namespace zm
