/*
 * Checks the column model behind the lists without opening a window. Columns are addressed by
 * logical index, which hiding or dragging leaves alone; the place on screen is a separate number,
 * and columnOrderArray() gives it for each logical index. The sort is kept as the logical index
 * plus one, negative when reversed, and 0 when nothing is sorted. Saved layouts are built here as
 * raw bytes, parsed by parseColumnLayout() and only then applied to a list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "player/controls/list_columns.h"

namespace zm {
namespace {

CListBase fourColumns() {
  CListBase list;
  for (int c = 0; c < 4; ++c) {
    std::string heading(1, 'h');
    heading += std::to_string(c);
    list.insertColumn(c, {heading, 50 + c, ColumnAlign::Left}, c);
  }
  for (int c = 0; c < 4; ++c) list.setColumnHideable(c);
  return list;
}

// Least significant byte first, whatever the machine's own order.
void putU32(std::vector<std::uint8_t>& bytes, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A layout is the column count and the signed sort, four bytes each, then nine bytes per column: a
// visible flag, the width and the place. Four columns make 8 + 4 * 9 = 44 bytes.
std::vector<std::uint8_t> layoutBytes(std::uint32_t count, std::int32_t sort,
                                      const std::vector<ColumnLayout::Column>& columns) {
  std::vector<std::uint8_t> bytes;
  putU32(bytes, count);
  putU32(bytes, static_cast<std::uint32_t>(sort));
  for (const auto& c : columns) {
    bytes.push_back(c.visible ? 1 : 0);
    putU32(bytes, static_cast<std::uint32_t>(c.width));
    putU32(bytes, static_cast<std::uint32_t>(c.order));
  }
  return bytes;
}

TEST(ListColumns, HidingAndShowingKeepsHeadingWidthAndPlace) {
  CListBase list = fourColumns();
  ASSERT_TRUE(list.moveColumn(3, 0));  // dragged to the front
  const std::vector<int> orders = list.columnOrderArray();
  EXPECT_EQ(orders, (std::vector<int>{1, 2, 3, 0}));

  // 77 is the width to remember while hidden, so it comes back below in place of the 51 set at
  // insertion; the 0 passed when showing is not used.
  ASSERT_TRUE(list.showColumn(1, false, 77));
  EXPECT_EQ(list.columnWidth(1), 0);  // hidden reads as 0
  EXPECT_EQ(list.physicalIndex(1), -1);
  EXPECT_EQ(list.physicalIndex(2), 1);
  EXPECT_EQ(list.displayPlace(2), 2);  // behind columns 3 and 0; column 1 no longer shown
  EXPECT_FALSE(list.showColumn(1, false, 5));  // already hidden

  ASSERT_TRUE(list.showColumn(1, true, 0));
  EXPECT_EQ(list.columnWidth(1), 77);
  EXPECT_EQ(list.column(1).description.heading, "h1");
  EXPECT_EQ(list.columnOrderArray(), orders);
  EXPECT_EQ(list.displayPlace(1), 2);
  EXPECT_EQ(list.displayPlace(2), 3);

  CListBase fixed;
  fixed.insertColumn(0, {"a", 10, ColumnAlign::Left});
  EXPECT_FALSE(fixed.showColumn(0, false, 10));  // not hideable
}

TEST(ListColumns, ClicksFlipTheSortedColumnAndColumnsMoveTheSort) {
  CListBase list = fourColumns();
  EXPECT_EQ(list.clickColumn(2), 3);
  EXPECT_EQ(list.clickColumn(2), -3);
  EXPECT_EQ(list.clickColumn(2), 3);
  EXPECT_EQ(list.clickColumn(0), 1);
  list.setSortColumn(-3);
  // The new column takes index 1 and place 0, so the old ones move one place back and those from
  // index 1 on gain an index.
  EXPECT_EQ(list.insertColumn(1, {"new", 20, ColumnAlign::Left}, 0), 1);
  EXPECT_EQ(list.sortColumn(), -4);  // column 2 is now column 3
  EXPECT_EQ(list.column(1).order, 0);
  EXPECT_EQ(list.columnOrderArray(), (std::vector<int>{1, 0, 2, 3, 4}));
  // Deleting the sorted column drops the sort, and the gap at place 3 closes: {1, 0, 2, 4} becomes
  // {1, 0, 2, 3}.
  ASSERT_TRUE(list.deleteColumn(3));
  EXPECT_EQ(list.sortColumn(), 0);
  EXPECT_EQ(list.columnOrderArray(), (std::vector<int>{1, 0, 2, 3}));
  list.setSortColumn(9);
  EXPECT_EQ(list.sortColumn(), 0);
  EXPECT_EQ(list.insertColumn(9, {"x", 1, ColumnAlign::Left}), -1);
}

TEST(ListColumns, ShadingLightensOrDarkensTheBackground) {
  struct Case {
    wxColour background, shading;
  };
  // Backgrounds with every channel above 240 lose 8 per channel; the others gain a tenth, cut off
  // at 255. So 250 gives 275, stored as 255, and a single 240 is enough to lighten.
  const Case cases[] = {
      {wxColour(255, 255, 255), wxColour(247, 247, 247)},
      {wxColour(100, 200, 250), wxColour(110, 220, 255)},
      {wxColour(241, 241, 241), wxColour(233, 233, 233)},
      {wxColour(241, 240, 241), wxColour(255, 255, 255)},
      {wxColour(0, 231, 232), wxColour(0, 254, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(shadingColourOf(c.background), c.shading) << c.background.GetAsString();
  EXPECT_FALSE(shadingPossible(8));
  EXPECT_TRUE(shadingPossible(16));
}

TEST(ListColumns, SavedLayoutAppliesWholeOrNotAtAll) {
  const std::vector<ColumnLayout::Column> good = {{true, 40, 2}, {false, 60, 0}, {true, 70, 1}, {true, 80, 3}};
  const auto bytes = layoutBytes(4, -3, good);
  auto extra = bytes;
  extra.push_back(0);
  auto badOrder = good;
  badOrder[3].order = 4;
  auto sharedPlace = good;  // two columns at one place: no order the list can take
  sharedPlace[3].order = 2;
  const std::vector<std::vector<std::uint8_t>> refused = {
      {}, extra, layoutBytes(5, 1, good), layoutBytes(4, 5, good), layoutBytes(4, 1, badOrder),
      layoutBytes(4, 1, sharedPlace), std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)};
  for (const auto& r : refused) EXPECT_FALSE(parseColumnLayout(r, 4)) << r.size();

  CListBase list = fourColumns();
  const auto layout = parseColumnLayout(bytes, 4);
  ASSERT_TRUE(layout);
  ASSERT_TRUE(list.applyColumnLayout(*layout));
  EXPECT_EQ(list.sortColumn(), -3);
  EXPECT_FALSE(list.column(1).visible);
  EXPECT_EQ(list.columnWidth(0), 40);
  EXPECT_EQ(list.columnOrderArray(), (std::vector<int>{2, 0, 1, 3}));
  ASSERT_TRUE(list.showColumn(1, true, 0));
  EXPECT_EQ(list.columnWidth(1), 60);
}

}  // namespace
}  // namespace zm
