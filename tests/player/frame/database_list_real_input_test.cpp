// The database browser's list of games as the user meets it: opened from
// the program, its headings clicked with the pointer and its columns hidden
// and shown again from the heading's popup. The sorted column's heading
// shows the up mark while the rows go up and the down mark while they go
// down, and its shade runs down to the bottom of the list, below the rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/dataview.h>
#include <wx/image.h>

#include "platform/settings/window_placement.h"
#include "player/commands/command_table.h"
#include "player/controls/list_ctrl_ex.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/database/game_rows.h"
#include "player/database/games_page.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "tests/player/database/database_fixture.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

using test::waitFor;

TEST(DatabaseListOnScreen, HeadingClicksAndColumnsAsTheUserGivesThem) {
  test::runSessionUnderWindowManager("DatabaseListSession.OnAFreshDisplay", 180);
}

// The arrow the heading's button shows, as GTK draws it: the icon of its
// visible image, "pan-up-symbolic" or "pan-down-symbolic"; empty for none.
std::string arrowIn(GtkWidget* widget) {
  if (GTK_IS_IMAGE(widget)) {
    const char* name = nullptr;
    GtkIconSize size = GTK_ICON_SIZE_INVALID;
    gtk_image_get_icon_name(GTK_IMAGE(widget), &name, &size);
    const std::string icon = name != nullptr ? name : "";
    return gtk_widget_get_visible(widget) && icon.rfind("pan-", 0) == 0 ? icon : "";
  }
  std::string found;
  if (GTK_IS_CONTAINER(widget)) {
    GList* list = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* l = list; l != nullptr && found.empty(); l = l->next) found = arrowIn(GTK_WIDGET(l->data));
    g_list_free(list);
  }
  return found;
}

GtkWidget* headingButton(wxDataViewColumn* column) {
  // wx keeps the toolkit's column as a widget, which it is not.
  return gtk_tree_view_column_get_button(GTK_TREE_VIEW_COLUMN(column->GetGtkHandle()));
}

// "up", "down" or "none" for the logical column's heading.
std::string markOf(CListCtrlEx& list, int c) {
  for (unsigned i = 0; i < list.GetColumnCount(); ++i) {
    wxDataViewColumn* column = list.GetColumn(i);
    if (static_cast<int>(column->GetModelColumn()) != c) continue;
    const std::string icon = arrowIn(headingButton(column));
    return icon == "pan-up-symbolic" ? "up" : icon == "pan-down-symbolic" ? "down" : icon.empty() ? "none" : icon;
  }
  return "no such column";
}

// The marks of every column, "N°:up" for the one that has one.
std::string marks(CListCtrlEx& list) {
  std::string shown;
  for (int c = 0; c < list.columnCount(); ++c) {
    const std::string mark = markOf(list, c);
    if (mark != "none") shown += (shown.empty() ? "" : " ") + std::to_string(c) + ":" + mark;
  }
  return shown;
}

// Where the logical column's heading stands on the screen; none while it is
// not shown.
std::optional<wxRect> headingOnScreen(CListCtrlEx& list, int c) {
  for (unsigned i = 0; i < list.GetColumnCount(); ++i) {
    wxDataViewColumn* column = list.GetColumn(i);
    if (static_cast<int>(column->GetModelColumn()) != c || column->IsHidden()) continue;
    GtkWidget* button = headingButton(column);
    if (button == nullptr || !gtk_widget_get_mapped(button) || gtk_widget_get_window(button) == nullptr) {
      return std::nullopt;
    }
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(button), &x, &y);
    GtkAllocation r{};
    gtk_widget_get_allocation(button, &r);
    if (r.width <= 1 || r.height <= 1) return std::nullopt;
    return wxRect(x + r.x, y + r.y, r.width, r.height);
  }
  return std::nullopt;
}

// The game numbers of the rows, top down.
std::vector<int> rowNumbers(const CListCtrlEx& list) {
  std::vector<int> numbers;
  for (int row = 0; row < list.itemCount(); ++row) numbers.push_back(rowRecord(list, row)->gameNumber);
  return numbers;
}

// The colours on the screen below the rows, at the middle of each column
// shown that is wide enough to sample: true where the shade is.
std::vector<bool> shadedBelowRows(CListCtrlEx& list) {
  const wxImage screen = test::screenImageOf(&list);
  const wxPoint listOrigin = list.ClientToScreen(wxPoint(0, 0));
  std::vector<bool> shaded;
  if (!screen.IsOk()) return shaded;
  // Well below the last row, above the scroll bar.
  const int y = screen.GetHeight() * 3 / 4;
  for (int c = 0; c < list.columnCount(); ++c) {
    const std::optional<wxRect> heading = headingOnScreen(list, c);
    if (!heading) {
      shaded.push_back(false);
      continue;
    }
    const int x = heading->x + heading->width / 2 - listOrigin.x;
    if (x < 0 || x >= screen.GetWidth()) {
      shaded.push_back(false);
      continue;
    }
    const wxColour seen(screen.GetRed(x, y), screen.GetGreen(x, y), screen.GetBlue(x, y));
    shaded.push_back(seen == list.shadingColour());
  }
  return shaded;
}

std::vector<bool> onlyColumn(int c, int count) {
  std::vector<bool> v(static_cast<std::size_t>(count), false);
  v[static_cast<std::size_t>(c)] = true;
  return v;
}

TEST(DatabaseListSession, OnAFreshDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of DatabaseListOnScreen";
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(opening.open({}));
  test::TemporaryFolder folder;
  // Three games: red players "Lu Qin", "Xu Yinchuan" and a Chinese name,
  // in an order of their own.
  test::writeTestDatabase(folder.path() / "games.zvd", 3);
  storeDatabasePath(folder.path() / "games.zvd");

  CMainWindow* frame = test::startProgramOnScreen();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(runMenuCommand(*frame, kCommandBrowseDatabase));
  CDatabaseDialog* browser = frame->databaseBrowser().open();
  ASSERT_NE(browser, nullptr);
  CListCtrlEx& list = browser->gamesPage()->list();
  constexpr int kNumber = 0, kRed = 1;
  const int columns = list.columnCount();
  ASSERT_TRUE(waitFor([&] {
    return browser->IsShown() && !awaitingWindowManager(browser) && test::serverWindowOf(browser).viewable &&
           headingOnScreen(list, kNumber) && headingOnScreen(list, kRed) && list.itemCount() == 3;
  })) << "the browser did not show its list";

  // By red player, as the list sorts them: byte by byte.
  std::vector<int> byRed = {0, 1, 2};
  std::sort(byRed.begin(), byRed.end(), [&](int a, int b) {
    return rowRecord(list, a)->redPlayer < rowRecord(list, b)->redPlayer;
  });
  ASSERT_NE(byRed, (std::vector<int>{0, 1, 2}));
  const std::vector<int> byRedDown(byRed.rbegin(), byRed.rend());

  EXPECT_EQ(marks(list), "0:up") << "at open";
  EXPECT_EQ(rowNumbers(list), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(waitFor([&] { return shadedBelowRows(list) == onlyColumn(kNumber, columns); }, 10))
      << "the shade of the sorted column at open";

  struct Click {
    const char* what;
    int column;
    const char* marks;
    std::vector<int> rows;
  };
  const Click clicks[] = {
      {"N\xC2\xB0 clicked", kNumber, "0:down", {2, 1, 0}},
      {"N\xC2\xB0 clicked again", kNumber, "0:up", {0, 1, 2}},
      {"Red clicked", kRed, "1:up", byRed},
      {"Red clicked again", kRed, "1:down", byRedDown},
  };
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.what);
    const std::optional<wxRect> heading = headingOnScreen(list, c.column);
    ASSERT_TRUE(heading);
    const std::vector<int> before = rowNumbers(list);
    test::clickAt(wxPoint(heading->x + heading->width / 3, heading->y + heading->height / 2));
    EXPECT_TRUE(waitFor([&] { return test::xdotoolIdle() && rowNumbers(list) != before; }, 10)) << "no sort";
    test::flushGuiEvents();
    EXPECT_EQ(marks(list), c.marks);
    EXPECT_EQ(rowNumbers(list), c.rows);
  }
  EXPECT_TRUE(waitFor([&] { return shadedBelowRows(list) == onlyColumn(kRed, columns); }, 10))
      << "the shade follows the sorted column";

  // Red hidden from the heading's popup (its second item), then shown again
  // from the popup of the N° heading: the mark and the order as they were.
  test::PopupAnswer popups;
  popups.answerWith({"Down", "Down", "Return"});
  struct Toggle {
    const char* what;
    int heading;
    bool redShown;
  };
  for (const Toggle& t : {Toggle{"Red hidden", kRed, false}, Toggle{"Red shown", kNumber, true}}) {
    SCOPED_TRACE(t.what);
    const std::optional<wxRect> heading = headingOnScreen(list, t.heading);
    ASSERT_TRUE(heading);
    test::clickAt(wxPoint(heading->x + heading->width / 3, heading->y + heading->height / 2), 3);
    EXPECT_TRUE(waitFor([&] { return test::xdotoolIdle() && list.columnShown(kRed) == t.redShown; }, 10));
  }
  ASSERT_TRUE(waitFor([&] { return headingOnScreen(list, kRed).has_value(); }, 10));
  test::flushGuiEvents();
  EXPECT_EQ(marks(list), "1:down");
  EXPECT_EQ(rowNumbers(list), byRedDown);
  EXPECT_TRUE(waitFor([&] { return shadedBelowRows(list) == onlyColumn(kRed, columns); }, 10))
      << "the shade after the column came back";

  browser->Close();
  test::closeProgramOfSession(frame);
}

}  // namespace
}  // namespace zm
