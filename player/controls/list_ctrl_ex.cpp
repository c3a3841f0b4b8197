/*
 * Keeps the rows as records of UTF-8 cells in items_ and shows them through a virtual model that
 * reads them back cell by cell. Column facts live in base_ under logical indexes; the view's
 * columns are built from them and carry the logical index as their model column. As the user can
 * drag view columns, code that reads or changes the order first copies the view's positions into
 * base_, and a change then ends in a rebuild of the view columns. Item changes reach items_ first
 * and the model after, or wait for the outermost endBatch.
 */
#include "player/controls/list_ctrl_ex.h"

#include <algorithm>

#include <wx/menu.h>
#include <wx/settings.h>

#include "platform/settings/profile_store.h"
#include "player/controls/list_view_gtk.h"

namespace zm {

namespace {

// A menu id is this base plus the logical column, so column 3 gets wxID_HIGHEST + 503, and
// subtracting the base gives the column back. Starting above wxID_HIGHEST keeps clear of the stock
// ids.
constexpr int kHeaderMenuBase = wxID_HIGHEST + 500;

wxAlignment toWxAlign(ColumnAlign align) {
  switch (align) {
    case ColumnAlign::Right: return wxALIGN_RIGHT;
    case ColumnAlign::Centre: return wxALIGN_CENTER;
    case ColumnAlign::Left: break;
  }
  return wxALIGN_LEFT;
}

// "0A1B..." into bytes; empty for anything that is not pairs of hex digits.
std::vector<std::uint8_t> hexBytes(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  // An even length is also what keeps text[i + 1] in range below.
  if (text.size() % 2 != 0) return bytes;
  const auto nibble = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = nibble(text[i]), lo = nibble(text[i + 1]);
    // One bad digit drops the bytes already decoded too, so no caller gets half a value.
    if (hi < 0 || lo < 0) return {};
    // "1B" gives hi 1 and lo 11, so 1 << 4 | 11 = 27.
    bytes.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
  }
  return bytes;
}

}  // namespace

// Rows are the control's item records, in their order; the view asks for
// the cells it shows and never sorts them itself.
class CListCtrlEx::Model : public wxDataViewVirtualListModel {
 public:
  explicit Model(const CListCtrlEx& owner) : owner_(owner) {}

  unsigned int GetColumnCount() const override { return static_cast<unsigned int>(owner_.base_.columnCount()); }
  wxString GetColumnType(unsigned int) const override { return "string"; }

  void GetValueByRow(wxVariant& value, unsigned int row, unsigned int col) const override {
    // cellValue checks both indexes, so a row the view still asks for after its record has gone
    // reads as empty text.
    value = owner_.cellValue(static_cast<int>(row), static_cast<int>(col));
  }
  bool GetAttrByRow(unsigned int row, unsigned int col, wxDataViewItemAttr& attr) const override {
    if (!owner_.cellShaded(static_cast<int>(row), static_cast<int>(col))) return false;
    attr.SetBackgroundColour(owner_.shadingColour_);
    return true;
  }
  bool SetValueByRow(const wxVariant&, unsigned int, unsigned int) override { return false; }

 private:
  const CListCtrlEx& owner_;
};

CListCtrlEx::CListCtrlEx(wxWindow* parent, wxWindowID id, long style)
    : wxDataViewCtrl(parent, id, wxDefaultPosition, wxDefaultSize, style) {
  // The pointer takes over the reference that new made, and AssociateModel adds the view's own, so
  // the model can outlive model_.
  model_ = new Model(*this);
  AssociateModel(model_.get());
  // The shade of the sorted column goes on below the rows, down to the
  // list's bottom, as the rows' cells have it.
  belowRows_ = std::make_unique<BelowRowsShading>(*this, [this] {
    BelowRowsShade shade;
    const int sorted = base_.sortedColumn();
    // A shade returned here still has a null column, which tells the painter to draw nothing.
    if (!shadingOn_ || !base_.isColumn(sorted) || !base_.column(sorted).visible) return shade;
    shade.column = viewColumn(sorted);
    shade.colour = shadingColour_;
    shade.rows = itemCount();
    return shade;
  });
  Bind(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, &CListCtrlEx::onHeaderClick, this);
  Bind(wxEVT_DATAVIEW_COLUMN_HEADER_RIGHT_CLICK, &CListCtrlEx::onHeaderRightClick, this);
  Bind(wxEVT_SYS_COLOUR_CHANGED, &CListCtrlEx::onSystemColours, this);
}

// The drawing hook goes first, as its callback reads members of this object. The view holds its
// own reference to the model until the base class is destroyed, which is after items_ is gone, so
// the model is told of zero rows while its owner is still whole.
CListCtrlEx::~CListCtrlEx() {
  belowRows_.reset();
  items_.clear();
  model_->Reset(0);
}

// ---- columns ---------------------------------------------------------------

int CListCtrlEx::insertColumn(int c, const std::string& heading, int width, ColumnAlign align) {
  // The sync must come before base_ changes: afterwards the column counts differ,
  // syncOrdersFromView returns early, and the rebuild would lose the order the user dragged.
  syncOrdersFromView();
  const int index = base_.insertColumn(c, {heading, width, align}, c);
  if (index < 0) return -1;
  // The cells behind the new one move up together with their columns. The index is the one base_
  // returned, not the one asked for.
  for (ItemRecord& item : items_) item.cells.insert(item.cells.begin() + index, std::string());
  rebuildViewColumns();
  return index;
}

bool CListCtrlEx::deleteColumn(int c) {
  syncOrdersFromView();
  if (!base_.deleteColumn(c)) return false;
  for (ItemRecord& item : items_) item.cells.erase(item.cells.begin() + c);
  rebuildViewColumns();
  return true;
}

bool CListCtrlEx::setColumnHeading(int c, const std::string& heading) {
  if (!base_.setColumnHeading(c, heading)) return false;
  if (wxDataViewColumn* column = viewColumn(c)) column->SetTitle(wxString::FromUTF8(heading));
  return true;
}

int CListCtrlEx::columnWidth(int c) const {
  if (!base_.isColumn(c) || !base_.column(c).visible) return 0;
  // A column the toolkit has not laid out yet reads as 0 there.
  const wxDataViewColumn* column = viewColumn(c);
  const int shown = column != nullptr ? column->GetWidth() : 0;
  // Until the toolkit has a width of its own to report, the stored one stands in.
  return shown > 0 ? shown : base_.columnWidth(c);
}

bool CListCtrlEx::setColumnWidth(int c, int width) {
  if (!base_.setColumnWidth(c, width)) return false;
  if (base_.column(c).visible) {
    if (wxDataViewColumn* column = viewColumn(c)) column->SetWidth(width);
  }
  return true;
}

std::vector<int> CListCtrlEx::columnOrderArray() {
  syncOrdersFromView();
  return base_.columnOrderArray();
}

bool CListCtrlEx::setColumnOrderArray(std::span<const int> orders) {
  syncOrdersFromView();
  if (!base_.setColumnOrderArray(orders)) return false;
  rebuildViewColumns();
  return true;
}

const CListBase& CListCtrlEx::columns() {
  syncOrdersFromView();
  return base_;
}

// A view index is not a logical one: after a rebuild in display order 2, 0, 1, logical column 0
// sits at view index 1. Hence the search by model column.
wxDataViewColumn* CListCtrlEx::viewColumn(int c) const {
  for (unsigned int i = 0; i < GetColumnCount(); ++i) {
    wxDataViewColumn* column = GetColumn(i);
    if (static_cast<int>(column->GetModelColumn()) == c) return column;
  }
  return nullptr;
}

// The user may have dragged columns: the view's order is the true one.
void CListCtrlEx::syncOrdersFromView() {
  // With differing counts the view does not mirror base_, and its positions would not describe
  // these columns; base_ then keeps the order it has.
  if (static_cast<int>(GetColumnCount()) != base_.columnCount()) return;
  std::vector<int> orders(static_cast<std::size_t>(base_.columnCount()), -1);
  for (int c = 0; c < base_.columnCount(); ++c) {
    const wxDataViewColumn* column = viewColumn(c);
    if (column == nullptr) return;
    // The array maps logical column to place: of three columns with the last dragged to the front,
    // it becomes 1, 2, 0.
    orders[static_cast<std::size_t>(c)] = GetColumnPosition(column);
  }
  base_.setColumnOrderArray(orders);
}

// One view column per logical column, in display order; a hidden column is
// there but not shown, so it keeps its place. The columns are not the
// toolkit's to sort: a click is told to the parent, and the mark follows
// the sort column alone.
void CListCtrlEx::rebuildViewColumns() {
  // This destroys the old view columns, so a pointer got from viewColumn must not be kept across a
  // rebuild.
  ClearColumns();
  for (const int c : base_.columnsInDisplayOrder()) {
    const COLUMN_DATA& data = base_.column(c);
    const wxAlignment align = toWxAlign(data.description.align);
    auto* renderer = new wxDataViewTextRenderer("string", wxDATAVIEW_CELL_INERT, align);
    renderer->EnableEllipsize(wxELLIPSIZE_END);
    // The logical index goes in as the model column, which viewColumn and the header click read
    // back. The width is held to at least 1, because wx takes certain negative widths as requests
    // for a default or automatic size.
    auto* column = new wxDataViewColumn(wxString::FromUTF8(data.description.heading), renderer,
                                        static_cast<unsigned int>(c), std::max(data.description.width, 1),
                                        align, wxDATAVIEW_COL_RESIZABLE | wxDATAVIEW_COL_REORDERABLE);
    // The control owns the column from here on, and the column owns its renderer.
    AppendColumn(column);
    if (!data.visible) column->SetHidden(true);
  }
  // New columns start without a mark.
  updateSortArrows();
}

// ---- items -------------------------------------------------------------------

int CListCtrlEx::insertItem(int index, const std::string& text, std::uintptr_t data) {
  if (index < 0) return -1;
  // With 3 items, index 10 becomes 3, which appends.
  index = std::min(index, itemCount());
  ItemRecord record;
  record.userData = data;
  // At least one cell is made even before there are columns, so that cells[0] exists for the text.
  record.cells.resize(static_cast<std::size_t>(std::max(base_.columnCount(), 1)));
  record.cells[0] = text;
  items_.insert(items_.begin() + index, std::move(record));
  if (batch_ == 0) model_->RowInserted(static_cast<unsigned int>(index));
  return index;
}

int CListCtrlEx::insertItem(int index, std::vector<std::string> cells, std::uintptr_t data) {
  if (index < 0) return -1;
  index = std::min(index, itemCount());
  // Missing cells are filled with empty text and cells beyond the last column are dropped.
  cells.resize(static_cast<std::size_t>(std::max(base_.columnCount(), 1)));
  items_.insert(items_.begin() + index, ItemRecord{data, std::move(cells)});
  if (batch_ == 0) model_->RowInserted(static_cast<unsigned int>(index));
  return index;
}

bool CListCtrlEx::setItemText(int item, int c, const std::string& text) {
  if (item < 0 || item >= itemCount() || !base_.isColumn(c)) return false;
  items_[static_cast<std::size_t>(item)].cells[static_cast<std::size_t>(c)] = text;
  if (batch_ == 0) model_->RowValueChanged(static_cast<unsigned int>(item), static_cast<unsigned int>(c));
  return true;
}

std::string CListCtrlEx::itemText(int item, int c) const {
  if (item < 0 || item >= itemCount() || !base_.isColumn(c)) return {};
  return items_[static_cast<std::size_t>(item)].cells[static_cast<std::size_t>(c)];
}

std::uintptr_t CListCtrlEx::itemData(int item) const {
  if (item < 0 || item >= itemCount()) return 0;
  return items_[static_cast<std::size_t>(item)].userData;
}

int CListCtrlEx::findItemData(std::uintptr_t data, int start, bool wrap) const {
  // With five items and start 2, rows 3 and 4 are tried, then with wrap 0, 1 and 2, so the start
  // item comes last. A start of -1 begins at row 0, and one past the end leaves the first loop
  // nothing to do.
  const int from = std::max(start + 1, 0);
  for (int i = from; i < itemCount(); ++i) {
    if (items_[static_cast<std::size_t>(i)].userData == data) return i;
  }
  if (wrap) {
    for (int i = 0; i < std::min(from, itemCount()); ++i) {
      if (items_[static_cast<std::size_t>(i)].userData == data) return i;
    }
  }
  return -1;
}

int CListCtrlEx::deleteItemsWhere(const std::function<bool(std::uintptr_t data)>& remove) {
  const std::size_t before = items_.size();
  // The predicate runs while items_ is being compacted, so it must not call back into this list.
  // The items that stay keep their order.
  std::erase_if(items_, [&remove](const ItemRecord& item) { return remove(item.userData); });
  const int removed = static_cast<int>(before - items_.size());
  if (removed > 0 && batch_ == 0) notifyReset();
  return removed;
}

void CListCtrlEx::deleteAllItems() {
  items_.clear();
  if (batch_ == 0) notifyReset();
}

void CListCtrlEx::beginBatch() {
  // Batches nest: only the first one freezes the control, and only the matching last endBatch
  // resets the model and thaws.
  if (batch_++ == 0) Freeze();
}

void CListCtrlEx::endBatch() {
  // A surplus endBatch is ignored, so the count cannot go below zero.
  if (batch_ == 0 || --batch_ != 0) return;
  // The reset precedes the thaw, so the first repaint already has the final rows.
  notifyReset();
  Thaw();
}

// The toolkit's view forgets the headings' marks when its rows are all
// replaced: they are given again.
void CListCtrlEx::notifyReset() {
  model_->Reset(static_cast<unsigned int>(items_.size()));
  updateSortArrows();
}

void CListCtrlEx::sortItems(CompareFunction compare, std::intptr_t param) {
  // Rows move in a sort, so the selected item is remembered by its data. The first row holding
  // that data is selected afterwards, so the data must be unique to find the same item again.
  const int selected = firstSelectedItem();
  const std::uintptr_t selectedData = selected >= 0 ? itemData(selected) : 0;
  // Equal items keep their earlier order. The caller's compare has to be a consistent ordering,
  // with a negative result putting a before b, as std::stable_sort requires.
  std::stable_sort(items_.begin(), items_.end(), [compare, param](const ItemRecord& a, const ItemRecord& b) {
    return compare(a.userData, b.userData, param) < 0;
  });
  if (batch_ == 0) notifyReset();
  if (selected >= 0) selectItem(findItemData(selectedData, -1, false));
}

int CListCtrlEx::firstSelectedItem() const {
  wxDataViewItemArray selection;
  GetSelections(selection);
  int first = -1;
  for (const wxDataViewItem& item : selection) {
    if (!item.IsOk()) continue;
    const int row = static_cast<int>(model_->GetRow(item));
    // The lowest row wins, in whatever order the selection is listed. During a batch the model may
    // still know rows that items_ has lost; those are passed over.
    if (row < itemCount() && (first < 0 || row < first)) first = row;
  }
  return first;
}

void CListCtrlEx::selectItem(int item) {
  // An index out of range, such as the -1 of a failed search, clears the selection.
  if (item < 0 || item >= itemCount()) {
    UnselectAll();
    return;
  }
  const wxDataViewItem viewItem = model_->GetItem(static_cast<unsigned int>(item));
  Select(viewItem);
  EnsureVisible(viewItem);
}

wxString CListCtrlEx::cellValue(int item, int c) const {
  if (item < 0 || item >= itemCount() || !base_.isColumn(c)) return wxString();
  return wxString::FromUTF8(items_[static_cast<std::size_t>(item)].cells[static_cast<std::size_t>(c)]);
}

bool CListCtrlEx::cellShaded(int item, int c) const {
  return shadingOn_ && item >= 0 && item < itemCount() && c == base_.sortedColumn();
}

// ---- the extension -----------------------------------------------------------

void CListCtrlEx::showSortArrows() {
  sortArrowsOn_ = true;
  updateSortArrows();
}

void CListCtrlEx::updateSortArrows() {
  const int sorted = base_.sortedColumn();
  for (int c = 0; c < base_.columnCount(); ++c) {
    wxDataViewColumn* column = viewColumn(c);
    if (column == nullptr) continue;
    SortMark mark = SortMark::None;
    // The sign of the sort column gives the direction: positive points up, anything else down.
    if (sortArrowsOn_ && c == sorted) mark = base_.sortColumn() > 0 ? SortMark::Up : SortMark::Down;
    showHeaderSortMark(*column, mark);
  }
}

void CListCtrlEx::setSortedColumnHighlight(bool on) {
  shadingWanted_ = on;
  // The wish is kept apart from the outcome, so a later colour change can test the display depth
  // again even if shading was refused before.
  shadingOn_ = on && shadingPossible(wxDisplayDepth());
  // The list's own background counts only when it is set and in use; otherwise the shade is
  // derived from the system's list colour.
  const wxColour background = GetBackgroundColour().IsOk() && UseBgCol()
                                  ? GetBackgroundColour()
                                  : wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX);
  shadingColour_ = shadingColourOf(background);
  Refresh(false);
}

void CListCtrlEx::onSystemColours(wxSysColourChangedEvent& event) {
  setSortedColumnHighlight(shadingWanted_);
  // Skipping lets the toolkit's own handling of the colour change run as well.
  event.Skip();
}

void CListCtrlEx::setSortColumn(int signedColumn) {
  const int before = base_.sortedColumn();
  base_.setSortColumn(signedColumn);
  updateSortArrows();
  // Only a move to another column shifts the shade; a mere change of direction is done with the
  // arrow. The rows are not sorted here, that is left to sortItems.
  if (base_.sortedColumn() != before) Refresh(false);
}

void CListCtrlEx::setColumnHideable(int c) { base_.setColumnHideable(c); }

bool CListCtrlEx::showColumn(int c, bool show) {
  // The width must be read before base_ marks the column hidden, since columnWidth gives 0 from
  // then on.
  const int width = columnWidth(c);
  if (!base_.showColumn(c, show, width)) return false;
  if (wxDataViewColumn* column = viewColumn(c)) {
    column->SetHidden(!show);
    if (show) column->SetWidth(std::max(base_.column(c).savedWidth, 1));
  }
  if (show && c == base_.sortedColumn()) updateSortArrows();
  return true;
}

bool CListCtrlEx::restoreColumnState() {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  const std::string text = store.getString("Settings", "Overview", "");
  store.close();
  const std::vector<std::uint8_t> bytes = hexBytes(text);
  // Text that does not decode yields no bytes, and the columns stay as they are.
  return !bytes.empty() && applyColumnState(bytes);
}

bool CListCtrlEx::applyColumnState(std::span<const std::uint8_t> bytes) {
  // The layout is checked against the present column count before anything changes, so the columns
  // must be inserted first.
  const auto layout = parseColumnLayout(bytes, base_.columnCount());
  if (!layout) return false;
  syncOrdersFromView();
  base_.applyColumnLayout(*layout);
  rebuildViewColumns();
  return true;
}

int CListCtrlEx::headerMenuId(int c) { return kHeaderMenuBase + c; }

// Items stand in logical order, not display order.
std::unique_ptr<wxMenu> CListCtrlEx::buildHeaderMenu() {
  auto menu = std::make_unique<wxMenu>();
  for (int c = 0; c < base_.columnCount(); ++c) {
    const COLUMN_DATA& data = base_.column(c);
    wxMenuItem* item = menu->AppendCheckItem(headerMenuId(c), wxString::FromUTF8(data.description.heading));
    item->Check(data.visible);
    item->Enable(data.hideable);
  }
  return menu;
}

bool CListCtrlEx::onHeaderMenuChoice(int c) {
  if (!base_.isColumn(c)) return false;
  return showColumn(c, !base_.column(c).visible);
}

void CListCtrlEx::onHeaderClick(wxDataViewEvent& event) {
  const wxDataViewColumn* column = event.GetDataViewColumn();
  if (column != nullptr) {
    const int c = static_cast<int>(column->GetModelColumn());
    // The new sort state is settled before the event is skipped, so the handlers it goes on to can
    // already read it from sortColumn.
    base_.clickColumn(c);
    updateSortArrows();
    Refresh(false);
    // The parent sorts, and hears the logical column whatever is hidden.
    event.SetColumn(c);
  }
  event.Skip();
}

void CListCtrlEx::onHeaderRightClick(wxDataViewEvent& event) {
  if (base_.hideableColumnCount() <= 0) return;
  const std::unique_ptr<wxMenu> menu = buildHeaderMenu();
  // This call blocks until the menu is dismissed, and gives wxID_NONE when nothing was picked.
  const int chosen = GetPopupMenuSelectionFromUser(*menu);
  if (chosen != wxID_NONE) onHeaderMenuChoice(chosen - kHeaderMenuBase);
  (void)event;
}

}  // namespace zm
