/*
 * Reaches below wxDataViewCtrl to GTK's tree view to point a header arrow without sorting, and to
 * paint a strip under the last row. The strip is painted by a handler on the tree view's draw
 * signal, which asks the owner's callback anew at each drawing, so no column or colour is cached
 * here. Without GTK the same functions exist and do nothing.
 */
#include "player/controls/list_view_gtk.h"

#include <utility>

#include <wx/dataview.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace zm {

#ifdef __WXGTK__

namespace {

// GTK draws GTK_SORT_ASCENDING as a downward arrow unless the setting
// "gtk-alternative-sort-arrows" is on.
bool alternativeSortArrows() {
  GtkSettings* settings = gtk_settings_get_default();
  if (settings == nullptr) return false;
  // g_object_get writes a gboolean, which is an int, so a C++ bool would be too small to receive
  // it.
  gboolean on = FALSE;
  g_object_get(settings, "gtk-alternative-sort-arrows", &on, nullptr);
  return on != FALSE;
}

// wx keeps a column's GTK column as a widget, which it is not.
GtkTreeViewColumn* toolkitColumn(const wxDataViewColumn& column) {
  GtkWidget* handle = column.GetGtkHandle();
  return handle != nullptr ? GTK_TREE_VIEW_COLUMN(handle) : nullptr;
}

}  // namespace

void showHeaderSortMark(wxDataViewColumn& column, SortMark mark) {
  GtkTreeViewColumn* handle = toolkitColumn(column);
  if (handle == nullptr) return;
  if (mark == SortMark::None) {
    gtk_tree_view_column_set_sort_indicator(handle, FALSE);
    return;
  }
  const bool up = mark == SortMark::Up;
  // Up with the alternative setting on, or Down with it off, gives ascending; the other two cases
  // give descending.
  const GtkSortType order = up == alternativeSortArrows() ? GTK_SORT_ASCENDING : GTK_SORT_DESCENDING;
  gtk_tree_view_column_set_sort_order(handle, order);
  gtk_tree_view_column_set_sort_indicator(handle, TRUE);
}

BelowRowsShading::BelowRowsShading(wxDataViewCtrl& list, std::function<BelowRowsShade()> shade)
    : shade_(std::move(shade)), treeView_(list.GtkGetTreeView()) {
  if (treeView_ == nullptr) return;
  // Connecting after the default handler puts the strip on top of what the view drew. The raw this
  // pointer is why the object cannot be copied.
  handler_ = g_signal_connect_after(treeView_, "draw", G_CALLBACK(&BelowRowsShading::onDraw), this);
}

BelowRowsShading::~BelowRowsShading() {
  if (handler_ != 0) g_signal_handler_disconnect(treeView_, handler_);
}

// After the tree view has drawn its rows on its bin window: the sorted
// column's strip from the last row's bottom down to the window's.
gboolean BelowRowsShading::onDraw(GtkWidget* treeView, cairo_t* cairo, gpointer self) {
  GtkTreeView* view = GTK_TREE_VIEW(treeView);
  GdkWindow* bin = gtk_tree_view_get_bin_window(view);
  // The signal may concern other windows of the widget, such as the header's; only the bin window
  // holds rows.
  if (bin == nullptr || !gtk_cairo_should_draw_window(cairo, bin)) return FALSE;
  const BelowRowsShade shade = static_cast<BelowRowsShading*>(self)->shade_();
  GtkTreeViewColumn* column = shade.column != nullptr ? toolkitColumn(*shade.column) : nullptr;
  if (column == nullptr || !gtk_tree_view_column_get_visible(column) || !shade.colour.IsOk()) return FALSE;
  int left = 0, top = 0;
  const int columnLeft = gtk_tree_view_column_get_x_offset(column);
  // The conversion takes scrolling into account; top is where the strip starts when there are no
  // rows.
  gtk_tree_view_convert_tree_to_bin_window_coords(view, columnLeft, 0, &left, &top);
  int bottom = top;
  if (shade.rows > 0) {
    int last = shade.rows - 1;
    GtkTreePath* path = gtk_tree_path_new_from_indicesv(&last, 1);
    GdkRectangle area{};
    gtk_tree_view_get_background_area(view, path, column, &area);
    gtk_tree_path_free(path);
    // Three unscrolled rows of 20 pixels end at 60, so a window 200 high gets a strip of 140.
    bottom = area.y + area.height;
  }
  const int height = gdk_window_get_height(bin);
  if (bottom >= height) return FALSE;
  cairo_save(cairo);
  // The context arrives in widget coordinates, while the rectangle is in those of the bin window.
  gtk_cairo_transform_to_window(cairo, treeView, bin);
  cairo_rectangle(cairo, left, bottom, gtk_tree_view_column_get_width(column), height - bottom);
  const wxColour& c = shade.colour;
  cairo_set_source_rgb(cairo, c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0);
  cairo_fill(cairo);
  cairo_restore(cairo);
  return FALSE;
}

#else

void showHeaderSortMark(wxDataViewColumn&, SortMark) {}

BelowRowsShading::BelowRowsShading(wxDataViewCtrl&, std::function<BelowRowsShade()> shade) : shade_(std::move(shade)) {}
BelowRowsShading::~BelowRowsShading() = default;
int BelowRowsShading::onDraw(_GtkWidget*, _cairo*, void*) { return 0; }

#endif

}  // namespace zm
