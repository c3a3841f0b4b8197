/*
 * Keeps a list's columns under stable logical indexes and works out from them where each one is
 * shown. The orders of the columns form a permutation of 0 to count - 1, hidden columns included,
 * and inserting, deleting and moving shift the neighbours to keep it so. The sort column is stored
 * as index plus one with the direction as its sign, which leaves 0 free for none. Saved bytes go
 * through parseColumnLayout, which accepts or refuses them whole, and the result is handed to
 * applyColumnLayout.
 */
#include "player/controls/list_columns.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace zm {

namespace {

// Each byte is widened before its shift, since a high byte moved by 24 as a plain int would run
// into the sign bit. The caller must have checked that four bytes are there.
std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Shifts a signed sort column whose logical index moved by `delta`.
int shiftedSort(int sortColumn, int delta) { return sortColumn > 0 ? sortColumn + delta : sortColumn - delta; }

// As many values as places, each in range and none repeated, must fill every place: 2, 0, 1
// passes, while 0, 0, 2 fails at the second 0.
bool isPermutation(std::span<const int> orders) {
  std::vector<bool> seen(orders.size(), false);
  for (const int o : orders) {
    if (o < 0 || o >= static_cast<int>(orders.size()) || seen[static_cast<std::size_t>(o)]) return false;
    seen[static_cast<std::size_t>(o)] = true;
  }
  return true;
}

}  // namespace

std::optional<ColumnLayout> parseColumnLayout(std::span<const std::uint8_t> bytes, int columnCount) {
  // Eight bytes of header and nine per column: three columns take exactly 35 bytes. Passing this
  // test keeps the reads below inside the span.
  if (columnCount < 0 || bytes.size() != 8 + 9 * static_cast<std::size_t>(columnCount)) return std::nullopt;
  if (readU32(bytes, 0) != static_cast<std::uint32_t>(columnCount)) return std::nullopt;
  ColumnLayout layout;
  layout.sortColumn = static_cast<std::int32_t>(readU32(bytes, 4));
  // Widened first, because the absolute value of the smallest 32-bit number does not fit an int.
  if (std::abs(static_cast<long long>(layout.sortColumn)) > columnCount) return std::nullopt;
  for (int i = 0; i < columnCount; ++i) {
    const std::size_t at = 8 + 9 * static_cast<std::size_t>(i);
    const std::uint32_t width = readU32(bytes, at + 1);
    const std::uint32_t order = readU32(bytes, at + 5);
    // A whole layout or nothing: half of one would leave the list in a state
    // the user never made.
    if (order >= static_cast<std::uint32_t>(columnCount) || width > 0xFFFF) return std::nullopt;
    layout.columns.push_back({bytes[at] != 0, static_cast<int>(width), static_cast<int>(order)});
  }
  // Places shared by two columns would be refused only after the widths and
  // visibility were applied.
  std::vector<int> orders;
  for (const ColumnLayout::Column& c : layout.columns) orders.push_back(c.order);
  if (!isPermutation(orders)) return std::nullopt;
  return layout;
}

int CListBase::insertColumn(int c, ColumnDescription description, std::optional<int> order) {
  if (c < 0 || c > columnCount()) return -1;
  const int place = std::clamp(order.value_or(columnCount()), 0, columnCount());
  // Opens a gap at the new place: with orders 0, 1, 2 and place 1, the others become 0, 2, 3.
  for (COLUMN_DATA& other : columns_) {
    if (other.order >= place) ++other.order;
  }
  COLUMN_DATA data;
  data.order = place;
  data.savedWidth = description.width;
  data.description = std::move(description);
  columns_.insert(columns_.begin() + c, std::move(data));
  // A sort value of -2, column 1 descending, becomes -3 when a column is inserted at or before
  // index 1.
  if (sortColumn_ != 0 && std::abs(sortColumn_) - 1 >= c) sortColumn_ = shiftedSort(sortColumn_, 1);
  return c;
}

bool CListBase::deleteColumn(int c) {
  if (!isColumn(c)) return false;
  // A copy, because the erase removes the entry while its order and index are still needed to
  // close the gap.
  const COLUMN_DATA gone = columns_[static_cast<std::size_t>(c)];
  if (gone.hideable) --hideableCount_;
  columns_.erase(columns_.begin() + c);
  for (COLUMN_DATA& other : columns_) {
    if (other.order > gone.order) --other.order;
  }
  if (sortColumn_ != 0) {
    const int sorted = std::abs(sortColumn_) - 1;
    if (sorted == c) sortColumn_ = 0;
    else if (sorted > c) sortColumn_ = shiftedSort(sortColumn_, -1);
  }
  return true;
}

int CListBase::columnWidth(int c) const {
  if (!isColumn(c)) return 0;
  return column(c).visible ? column(c).description.width : 0;
}

bool CListBase::setColumnHeading(int c, std::string heading) {
  if (!isColumn(c)) return false;
  columns_[static_cast<std::size_t>(c)].description.heading = std::move(heading);
  return true;
}

bool CListBase::setColumnWidth(int c, int width) {
  if (!isColumn(c) || width < 0) return false;
  COLUMN_DATA& data = columns_[static_cast<std::size_t>(c)];
  data.savedWidth = width;
  data.description.width = width;
  return true;
}

// Counts visible columns by logical index, where displayPlace counts them by order. With orders 2,
// 0, 1 and column 1 hidden, column 2 has physical index 1 but display place 0.
int CListBase::physicalIndex(int c) const {
  if (!isColumn(c) || !column(c).visible) return -1;
  return static_cast<int>(std::count_if(columns_.begin(), columns_.begin() + c,
                                        [](const COLUMN_DATA& d) { return d.visible; }));
}

int CListBase::displayPlace(int c) const {
  if (!isColumn(c) || !column(c).visible) return -1;
  const int order = column(c).order;
  return static_cast<int>(std::count_if(columns_.begin(), columns_.end(),
                                        [order](const COLUMN_DATA& d) { return d.visible && d.order < order; }));
}

// The inverse of columnOrderArray: orders 2, 0, 1 give the columns 1, 2, 0.
std::vector<int> CListBase::columnsInDisplayOrder() const {
  std::vector<int> shown(columns_.size());
  for (int c = 0; c < columnCount(); ++c) shown[static_cast<std::size_t>(c)] = c;
  std::stable_sort(shown.begin(), shown.end(), [this](int a, int b) { return column(a).order < column(b).order; });
  return shown;
}

std::vector<int> CListBase::columnOrderArray() const {
  std::vector<int> orders;
  for (const COLUMN_DATA& d : columns_) orders.push_back(d.order);
  return orders;
}

bool CListBase::setColumnOrderArray(std::span<const int> orders) {
  if (orders.size() != columns_.size() || !isPermutation(orders)) return false;
  for (std::size_t c = 0; c < columns_.size(); ++c) columns_[c].order = orders[c];
  return true;
}

bool CListBase::moveColumn(int c, int place) {
  if (!isColumn(c) || place < 0 || place >= columnCount()) return false;
  const int old = column(c).order;
  // Moving column 0 to place 2 turns orders 0, 1, 2, 3 into 2, 0, 1, 3. The moved column's own
  // order falls outside both ranges and is set after the loop.
  for (COLUMN_DATA& d : columns_) {
    if (place < old && d.order >= place && d.order < old) ++d.order;
    if (place > old && d.order > old && d.order <= place) --d.order;
  }
  columns_[static_cast<std::size_t>(c)].order = place;
  return true;
}

bool CListBase::setColumnHideable(int c) {
  if (!isColumn(c)) return false;
  COLUMN_DATA& data = columns_[static_cast<std::size_t>(c)];
  // Counted once, however often the column is marked, so that deleteColumn can take it off again.
  if (!data.hideable) ++hideableCount_;
  data.hideable = true;
  return true;
}

bool CListBase::showColumn(int c, bool show, int currentWidth) {
  if (!isColumn(c) || !column(c).hideable || column(c).visible == show) return false;
  COLUMN_DATA& data = columns_[static_cast<std::size_t>(c)];
  if (!show) {
    // The user may have dragged the heading since the width was last stored, so the width on
    // screen is kept for the next showing.
    data.savedWidth = std::max(currentWidth, 0);
    data.description.width = data.savedWidth;
  } else {
    data.description.width = data.savedWidth;
  }
  data.visible = show;
  return true;
}

void CListBase::setSortColumn(int signedColumn) {
  sortColumn_ = signedColumn != 0 && std::abs(static_cast<long long>(signedColumn)) <= columnCount() ? signedColumn : 0;
}

int CListBase::sortedColumn() const { return sortColumn_ == 0 ? -1 : std::abs(sortColumn_) - 1; }

int CListBase::clickColumn(int c) {
  if (!isColumn(c)) return sortColumn_;
  // Repeated clicks on column 2 give 3, -3, 3.
  sortColumn_ = sortedColumn() == c ? -sortColumn_ : c + 1;
  return sortColumn_;
}

bool CListBase::applyColumnLayout(const ColumnLayout& layout) {
  if (layout.columns.size() != columns_.size()) return false;
  std::vector<int> orders;
  for (const ColumnLayout::Column& saved : layout.columns) orders.push_back(saved.order);
  setSortColumn(layout.sortColumn);
  for (int c = 0; c < columnCount(); ++c) {
    const ColumnLayout::Column& saved = layout.columns[static_cast<std::size_t>(c)];
    COLUMN_DATA& data = columns_[static_cast<std::size_t>(c)];
    if (data.hideable || (!data.visible && saved.visible)) data.visible = saved.visible;
    setColumnWidth(c, saved.width);
  }
  // The orders are set together at the end, since changing them one by one would pass through
  // states with two columns in one place.
  setColumnOrderArray(orders);
  return true;
}

wxColour shadingColourOf(const wxColour& background) {
  const int r = background.Red(), g = background.Green(), b = background.Blue();
  // White becomes 247 in each channel. A background of 200, 100, 50 takes the other way and
  // becomes 220, 110, 55.
  if (r > 240 && g > 240 && b > 240) return wxColour(r - 8, g - 8, b - 8);
  // The limit of 232 is where adding a tenth reaches 255: 231 gives 254, and 232 gives 255.
  const auto lighter = [](int v) { return v < 232 ? v + v / 10 : 255; };
  return wxColour(lighter(r), lighter(g), lighter(b));
}

}  // namespace zm
