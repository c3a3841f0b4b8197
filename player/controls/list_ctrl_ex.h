// The report list of the database browser: a wxDataViewCtrl over a virtual
// model of our own rows. Callers speak in logical columns, which keep their
// index while the user hides, shows or drags them; every cell text is kept,
// so a hidden column gives all of it back when it is shown again. The sorted
// column carries an arrow and may be shaded; a right click on the header
// offers every column to hide or show.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <wx/dataview.h>

#include "player/controls/list_columns.h"

class wxMenu;

namespace zm {

class BelowRowsShading;

class CListCtrlEx : public wxDataViewCtrl {
 public:
  // The caller's compare of two items' data under its own parameter.
  using CompareFunction = int (*)(std::uintptr_t data1, std::uintptr_t data2, std::intptr_t param);

  CListCtrlEx(wxWindow* parent, wxWindowID id, long style = wxDV_SINGLE);
  ~CListCtrlEx() override;

  // ---- columns, by logical index --------------------------------------
  int insertColumn(int c, const std::string& heading, int width, ColumnAlign align = ColumnAlign::Left);
  bool deleteColumn(int c);
  int columnCount() const { return base_.columnCount(); }
  // Shown at once, hidden or not; the header's menu offers it by it too.
  bool setColumnHeading(int c, const std::string& heading);
  // 0 for a hidden column.
  int columnWidth(int c) const;
  bool setColumnWidth(int c, int width);
  // The place of every column, hidden ones included.
  std::vector<int> columnOrderArray();
  bool setColumnOrderArray(std::span<const int> orders);
  const CListBase& columns();

  // ---- items ------------------------------------------------------------
  // The item's first cell and data; -1 for a negative index. An index past
  // the end appends.
  int insertItem(int index, const std::string& text, std::uintptr_t data);
  // An item with all its cells at once (missing cells are empty).
  int insertItem(int index, std::vector<std::string> cells, std::uintptr_t data);
  bool setItemText(int item, int c, const std::string& text);
  // Empty for an item or a column that is not there.
  std::string itemText(int item, int c) const;
  std::uintptr_t itemData(int item) const;
  // The next item after `start` holding `data`; with `wrap` the search goes
  // on from the top up to `start`. -1 when none.
  int findItemData(std::uintptr_t data, int start = -1, bool wrap = false) const;
  // Deletes every item whose data `remove` picks, in one pass; the number
  // deleted.
  int deleteItemsWhere(const std::function<bool(std::uintptr_t data)>& remove);
  void deleteAllItems();
  int itemCount() const { return static_cast<int>(items_.size()); }

  // Many inserts in a row: the view hears of them once, at the end.
  void beginBatch();
  void endBatch();

  // Sorts the items with the caller's function; the selection stays on the
  // same items.
  void sortItems(CompareFunction compare, std::intptr_t param);

  int firstSelectedItem() const;
  void selectItem(int item);

  // ---- the extension ----------------------------------------------------
  void showSortArrows();
  void setSortedColumnHighlight(bool on);
  bool shadingOn() const { return shadingOn_; }
  const wxColour& shadingColour() const { return shadingColour_; }
  // Sets the sort column (signed, as CListBase) and moves the arrow.
  void setSortColumn(int signedColumn);
  int sortColumn() const { return base_.sortColumn(); }
  void setColumnHideable(int c);
  // Hides or shows a hideable column; false when nothing changed.
  bool showColumn(int c, bool show);
  bool columnShown(int c) const { return base_.isColumn(c) && base_.column(c).visible; }
  // The layout stored as "Settings"/"Overview" (hex bytes), when there is one
  // that fits this list.
  bool restoreColumnState();
  bool applyColumnState(std::span<const std::uint8_t> bytes);

  // The header's menu: one checkable item per column, greyed when it cannot
  // be hidden. The caller owns it.
  std::unique_ptr<wxMenu> buildHeaderMenu();
  // A choice from that menu: shows a hidden column or hides a shown one.
  bool onHeaderMenuChoice(int c);
  // The menu item id of column c.
  static int headerMenuId(int c);

  // The view's cell text of a row, as it shows it (for tests and the model).
  wxString cellValue(int item, int c) const;
  bool cellShaded(int item, int c) const;

 private:
  class Model;
  struct ItemRecord {
    std::uintptr_t userData = 0;
    std::vector<std::string> cells;  // one per logical column, UTF-8
  };

  void rebuildViewColumns();
  wxDataViewColumn* viewColumn(int c) const;
  void syncOrdersFromView();
  void updateSortArrows();
  void notifyReset();
  void onHeaderClick(wxDataViewEvent& event);
  void onHeaderRightClick(wxDataViewEvent& event);
  void onSystemColours(wxSysColourChangedEvent& event);

  CListBase base_;
  std::vector<ItemRecord> items_;
  wxObjectDataPtr<Model> model_;
  int batch_ = 0;
  bool sortArrowsOn_ = false;
  bool shadingOn_ = false;
  bool shadingWanted_ = false;
  wxColour shadingColour_;
  std::unique_ptr<BelowRowsShading> belowRows_;
};

}  // namespace zm
