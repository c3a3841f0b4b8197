/*
 * Drives the list control in a real window, with its column model, cells and header menu together.
 * Each test starts from five rows and four hideable columns, A to D, with A marked as sorted and
 * shaded. Tests change the columns, sort the items or send header clicks, then compare the result
 * by logical column, whose number stays the same when others are hidden.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/settings.h>

#include "player/controls/list_ctrl_ex.h"
#include "tests/player/config_home.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

class ListCtrlEx : public ::testing::Test {
 protected:
  // Built before SetUp() makes the list and destroyed only after TearDown(), so the folder is
  // there for the list's whole life.
  test::TemporaryConfigHome home;
  wxFrame* frame = nullptr;
  CListCtrlEx* list = nullptr;
  int clickedColumn = -1;

  void SetUp() override {
    ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
    frame = new wxFrame(nullptr, wxID_ANY, "list");
    list = new CListCtrlEx(frame, 500);
    for (int c = 0; c < 4; ++c) list->insertColumn(c, std::string(1, static_cast<char>('A' + c)), 60 + 10 * c);
    for (int c = 0; c < 4; ++c) list->setColumnHideable(c);
    for (int row = 0; row < 5; ++row) {
      std::vector<std::string> cells;
      // The value is row * 10 + column, so "43" is row 4, column 3, and the item data is 100 plus
      // the row; both show where a row went after sorting.
      for (int c = 0; c < 4; ++c) cells.push_back(std::to_string(row * 10 + c));
      list->insertItem(row, cells, static_cast<std::uintptr_t>(100 + row));
    }
    list->showSortArrows();
    list->setSortedColumnHighlight(true);
    list->setSortColumn(1);
    // Bound on the frame, so it hears a click only when the list passes the event on to its
    // parent.
    frame->Bind(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, [this](wxDataViewEvent& e) { clickedColumn = e.GetColumn(); });
    frame->SetClientSize(400, 300);
    frame->Show();
    test::flushGuiEvents();
  }
  void TearDown() override {
    // SetUp() may have failed before the frame was made. Destroy() also takes the list, and the
    // flush lets the delayed deletion happen.
    if (frame != nullptr) frame->Destroy();
    test::flushGuiEvents();
  }

  std::vector<std::string> cellsOf(int c) const {
    std::vector<std::string> out;
    for (int row = 0; row < list->itemCount(); ++row) out.push_back(list->cellValue(row, c).utf8_string());
    return out;
  }
  void clickHeader(int c) {
    // Looks the column up by its model number, since its position in the control can change when
    // columns are hidden or moved.
    wxDataViewColumn* column = nullptr;
    for (unsigned i = 0; i < list->GetColumnCount(); ++i)
      if (static_cast<int>(list->GetColumn(i)->GetModelColumn()) == c) column = list->GetColumn(i);
    ASSERT_NE(column, nullptr);
    wxDataViewEvent event(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, list, column);
    list->GetEventHandler()->ProcessEvent(event);
  }
};

TEST_F(ListCtrlEx, HidingAndShowingAColumnRestoresIt) {
  for (const int c : {2, 0}) {
    const std::vector<int> orders = list->columnOrderArray();
    const std::vector<std::string> cells = cellsOf(c);
    const int width = list->columnWidth(c);
    ASSERT_TRUE(list->showColumn(c, false));
    test::flushGuiEvents();
    EXPECT_EQ(list->columnWidth(c), 0);
    EXPECT_FALSE(list->columnShown(c));
    ASSERT_TRUE(list->onHeaderMenuChoice(c));  // the header menu shows it again
    test::flushGuiEvents();
    EXPECT_TRUE(list->columnShown(c));
    EXPECT_EQ(list->columnWidth(c), width);
    EXPECT_EQ(list->columnOrderArray(), orders);
    EXPECT_EQ(cellsOf(c), cells);
    EXPECT_EQ(list->columns().column(c).description.heading, std::string(1, static_cast<char>('A' + c)));
  }
}

TEST_F(ListCtrlEx, HeaderMenuListsEveryColumnAndClicksReportLogicalColumns) {
  list->showColumn(0, false);
  list->showColumn(1, false);
  const std::unique_ptr<wxMenu> menu = list->buildHeaderMenu();
  ASSERT_EQ(menu->GetMenuItemCount(), 4u);
  EXPECT_FALSE(menu->IsChecked(CListCtrlEx::headerMenuId(0)));
  EXPECT_TRUE(menu->IsChecked(CListCtrlEx::headerMenuId(2)));
  EXPECT_EQ(menu->GetLabelText(CListCtrlEx::headerMenuId(3)), "D");

  clickHeader(3);
  EXPECT_EQ(clickedColumn, 3);  // logical, with the two before it hidden
  EXPECT_EQ(list->sortColumn(), 4);
  clickHeader(3);
  EXPECT_EQ(list->sortColumn(), -4);
  EXPECT_FALSE(list->onHeaderMenuChoice(9));
}

TEST_F(ListCtrlEx, ShadingFollowsTheSortedColumn) {
  EXPECT_TRUE(list->shadingOn());
  EXPECT_TRUE(list->cellShaded(0, 0));  // sort column 1: logical column 0
  EXPECT_FALSE(list->cellShaded(0, 1));
  list->showColumn(0, false);
  clickHeader(2);
  // With column 0 hidden, column 2 is the second one visible, yet the shading still goes by
  // logical index 2.
  EXPECT_FALSE(list->cellShaded(3, 0));
  EXPECT_TRUE(list->cellShaded(3, 2));
  EXPECT_EQ(list->shadingColour(), shadingColourOf(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX)));
  list->setSortedColumnHighlight(false);
  EXPECT_FALSE(list->cellShaded(3, 2));
}

TEST_F(ListCtrlEx, ItemsSortThroughTheCallersFunctionAndKeepTheirSelection) {
  list->selectItem(1);
  list->sortItems([](std::uintptr_t a, std::uintptr_t b, std::intptr_t sign) {
    return static_cast<int>(sign) * (static_cast<int>(a) - static_cast<int>(b));
  }, -1);
  EXPECT_EQ(list->itemData(0), 104u);
  EXPECT_EQ(list->itemText(0, 3), "43");
  // Row 1 held data 101. In the reversed order 104, 103, 102, 101, 100 it stands at row 3, and the
  // selection went with it.
  EXPECT_EQ(list->firstSelectedItem(), 3);
  EXPECT_EQ(list->itemData(3), 101u);
  // The last argument tells whether the start row itself is searched: 104 is at row 0, so it is
  // missed with false and found with true.
  EXPECT_EQ(list->findItemData(104, 0, false), -1);
  EXPECT_EQ(list->findItemData(104, 0, true), 0);
  EXPECT_EQ(list->deleteItemsWhere([](std::uintptr_t d) { return d % 2 == 0; }), 3);
  EXPECT_EQ(list->itemCount(), 2);
  EXPECT_EQ(list->insertItem(-1, "x", 1), -1);
  EXPECT_EQ(list->itemText(7, 0), "");
}

TEST_F(ListCtrlEx, ASavedLayoutThatDoesNotFitIsIgnored) {
  const std::vector<int> orders = list->columnOrderArray();
  // A count of 3 and a sort of 1, least significant byte first; the list has four columns.
  const std::vector<std::uint8_t> wrongCount = {3, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_FALSE(list->applyColumnState(wrongCount));
  EXPECT_EQ(list->columnOrderArray(), orders);
  EXPECT_EQ(list->sortColumn(), 1);
  EXPECT_FALSE(list->restoreColumnState());  // nothing stored
}

}  // namespace
}  // namespace zm
