// The column bookkeeping of the extended list: logical columns keep their
// index while the user hides, shows or drags them, and a hidden column keeps
// its heading, width and place so that showing it again loses nothing. Plain
// data, no window; the list control (list_ctrl_ex.h) shows what it holds.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <wx/colour.h>

namespace zm {

enum class ColumnAlign : std::uint8_t { Left, Right, Centre };

struct ColumnDescription {
  std::string heading;  // UTF-8
  int width = 0;
  ColumnAlign align = ColumnAlign::Left;
};

struct COLUMN_DATA {
  bool hideable = false;  // the user may hide it
  bool visible = true;
  int savedWidth = 0;  // its width while it is hidden
  int order = 0;       // its place among all columns, hidden ones included
  ColumnDescription description;
};

// A saved column layout, as the settings hold it.
struct ColumnLayout {
  int sortColumn = 0;
  struct Column {
    bool visible = true;
    int width = 0;
    int order = 0;
  };
  std::vector<Column> columns;
};

// The layout bytes: u32 column count, i32 sort column, then per column u8
// visible, u32 width, u32 order (little-endian). None when the size or the
// column count does not match, a value is out of range, or the orders are no
// permutation of the places.
std::optional<ColumnLayout> parseColumnLayout(std::span<const std::uint8_t> bytes, int columnCount);

class CListBase {
 public:
  int columnCount() const { return static_cast<int>(columns_.size()); }
  bool isColumn(int c) const { return c >= 0 && c < columnCount(); }
  const COLUMN_DATA& column(int c) const { return columns_[static_cast<std::size_t>(c)]; }

  // Inserts logical column `c` (0..count) at display place `order` (clamped;
  // none: at the end). The columns at or behind it move up, in index and in
  // place, and so does a sort column. -1 for an index outside the columns.
  int insertColumn(int c, ColumnDescription description, std::optional<int> order = std::nullopt);
  // Deleting the sorted column clears the sort column.
  bool deleteColumn(int c);

  // A heading in another language; the column keeps its width and place.
  bool setColumnHeading(int c, std::string heading);

  // The width a caller reads: 0 while hidden.
  int columnWidth(int c) const;
  // Keeps a width; a hidden column shows it when it comes back.
  bool setColumnWidth(int c, int width);

  // Index among the visible columns and place among the shown ones; -1 when
  // hidden or no column.
  int physicalIndex(int c) const;
  int displayPlace(int c) const;
  // The columns in the order they are shown, hidden ones included.
  std::vector<int> columnsInDisplayOrder() const;

  // Logical orders of all columns (order[c] = place of c).
  std::vector<int> columnOrderArray() const;
  // False, and nothing changed, unless `orders` is a permutation of the places.
  bool setColumnOrderArray(std::span<const int> orders);
  // A drag of column c to display place `place` (among all columns): the
  // columns in between shift by one.
  bool moveColumn(int c, int place);

  bool setColumnHideable(int c);
  int hideableColumnCount() const { return hideableCount_; }
  // Hides a visible or shows a hidden hideable column; `currentWidth` is the
  // width shown before hiding. True when it changed.
  bool showColumn(int c, bool show, int currentWidth);

  // 0 none; c + 1 column c ascending; -(c + 1) descending. Out of range
  // values read as none.
  int sortColumn() const { return sortColumn_; }
  void setSortColumn(int signedColumn);
  // The sorted logical column, or -1.
  int sortedColumn() const;
  // A click on column c's heading: the sorted column flips its direction,
  // any other becomes the sort column ascending. Returns the new value.
  int clickColumn(int c);

  // Applies a saved layout: sort column, then each column's visibility (for
  // hideable columns, or a hidden one that must be shown), width and order.
  // False when the layout does not fit this list; it is then left unchanged.
  bool applyColumnLayout(const ColumnLayout& layout);

 private:
  std::vector<COLUMN_DATA> columns_;
  int hideableCount_ = 0;
  int sortColumn_ = 0;
};

// The background of the sorted column, from the list's background: a very
// light list darkens by 8 in each channel, any other lightens each channel by
// a tenth (channels of 232 and more become 255).
wxColour shadingColourOf(const wxColour& background);
// Shading needs more than 256 colours.
inline bool shadingPossible(int bitsPerPixel) { return bitsPerPixel > 8; }

}  // namespace zm
