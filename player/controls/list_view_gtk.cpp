#include "player/controls/list_view_gtk.h"

#include <cstddef>
#include <utility>

#include <wx/dataview.h>

#include "platform/gtk_functions.h"

namespace zm {

#ifdef __WXGTK__

namespace {

struct GdkRect {
  int x, y, width, height;
};

constexpr int kSortAscending = 0, kSortDescending = 1;  // GtkSortType
constexpr unsigned kConnectAfter = 1;                    // G_CONNECT_AFTER

// GTK draws GTK_SORT_ASCENDING as a downward arrow unless the setting
// "gtk-alternative-sort-arrows" is on.
bool alternativeSortArrows() {
  static const auto settings = gtkFunction<void* (*)()>("gtk_settings_get_default");
  static const auto get = gtkFunction<void (*)(void*, const char*, ...)>("g_object_get");
  if (settings == nullptr || get == nullptr || settings() == nullptr) return false;
  int on = 0;
  get(settings(), "gtk-alternative-sort-arrows", &on, nullptr);
  return on != 0;
}

struct Gtk {
  using DrawHandler = int (*)(void*, void*, void*);
  unsigned long (*connect)(void*, const char*, DrawHandler, void*, void*, unsigned) =
      gtkFunction<decltype(connect)>("g_signal_connect_data");
  void (*disconnect)(void*, unsigned long) = gtkFunction<decltype(disconnect)>("g_signal_handler_disconnect");
  void* (*binWindow)(void*) = gtkFunction<decltype(binWindow)>("gtk_tree_view_get_bin_window");
  int (*shouldDraw)(void*, void*) = gtkFunction<decltype(shouldDraw)>("gtk_cairo_should_draw_window");
  void (*toWindow)(void*, void*, void*) = gtkFunction<decltype(toWindow)>("gtk_cairo_transform_to_window");
  int (*windowHeight)(void*) = gtkFunction<decltype(windowHeight)>("gdk_window_get_height");
  int (*columnVisible)(void*) = gtkFunction<decltype(columnVisible)>("gtk_tree_view_column_get_visible");
  int (*columnX)(void*) = gtkFunction<decltype(columnX)>("gtk_tree_view_column_get_x_offset");
  int (*columnWidth)(void*) = gtkFunction<decltype(columnWidth)>("gtk_tree_view_column_get_width");
  void (*treeToBin)(void*, int, int, int*, int*) =
      gtkFunction<decltype(treeToBin)>("gtk_tree_view_convert_tree_to_bin_window_coords");
  void* (*pathOf)(int*, std::size_t) = gtkFunction<decltype(pathOf)>("gtk_tree_path_new_from_indicesv");
  void (*freePath)(void*) = gtkFunction<decltype(freePath)>("gtk_tree_path_free");
  void (*rowArea)(void*, void*, void*, GdkRect*) = gtkFunction<decltype(rowArea)>("gtk_tree_view_get_background_area");
  void (*save)(void*) = gtkFunction<decltype(save)>("cairo_save");
  void (*restore)(void*) = gtkFunction<decltype(restore)>("cairo_restore");
  void (*rectangle)(void*, double, double, double, double) = gtkFunction<decltype(rectangle)>("cairo_rectangle");
  void (*colour)(void*, double, double, double) = gtkFunction<decltype(colour)>("cairo_set_source_rgb");
  void (*fill)(void*) = gtkFunction<decltype(fill)>("cairo_fill");

  bool whole() const {
    return connect && disconnect && binWindow && shouldDraw && toWindow && windowHeight && columnVisible && columnX &&
           columnWidth && treeToBin && pathOf && freePath && rowArea && save && restore && rectangle && colour && fill;
  }
};

const Gtk& gtk() {
  static const Gtk functions;
  return functions;
}

}  // namespace

void showHeaderSortMark(wxDataViewColumn& column, SortMark mark) {
  static const auto setIndicator = gtkFunction<void (*)(void*, int)>("gtk_tree_view_column_set_sort_indicator");
  static const auto setOrder = gtkFunction<void (*)(void*, int)>("gtk_tree_view_column_set_sort_order");
  void* handle = column.GetGtkHandle();
  if (setIndicator == nullptr || setOrder == nullptr || handle == nullptr) return;
  if (mark == SortMark::None) {
    setIndicator(handle, 0);
    return;
  }
  const bool up = mark == SortMark::Up;
  setOrder(handle, up == alternativeSortArrows() ? kSortAscending : kSortDescending);
  setIndicator(handle, 1);
}

BelowRowsShading::BelowRowsShading(wxDataViewCtrl& list, std::function<BelowRowsShade()> shade)
    : shade_(std::move(shade)), treeView_(list.GtkGetTreeView()) {
  if (treeView_ == nullptr || !gtk().whole()) return;
  handler_ = gtk().connect(treeView_, "draw", &BelowRowsShading::onDraw, this, nullptr, kConnectAfter);
}

BelowRowsShading::~BelowRowsShading() {
  if (handler_ != 0) gtk().disconnect(treeView_, handler_);
}

// After the tree view has drawn its rows on its bin window: the sorted
// column's strip from the last row's bottom down to the window's.
int BelowRowsShading::onDraw(void* treeView, void* cairo, void* self) {
  const Gtk& g = gtk();
  void* bin = g.binWindow(treeView);
  if (bin == nullptr || !g.shouldDraw(cairo, bin)) return 0;
  const BelowRowsShade shade = static_cast<BelowRowsShading*>(self)->shade_();
  void* column = shade.column != nullptr ? shade.column->GetGtkHandle() : nullptr;
  if (column == nullptr || !g.columnVisible(column) || !shade.colour.IsOk()) return 0;
  int left = 0, top = 0;
  g.treeToBin(treeView, g.columnX(column), 0, &left, &top);
  int bottom = top;
  if (shade.rows > 0) {
    int last = shade.rows - 1;
    void* path = g.pathOf(&last, 1);
    GdkRect area{};
    g.rowArea(treeView, path, column, &area);
    g.freePath(path);
    bottom = area.y + area.height;
  }
  const int height = g.windowHeight(bin);
  if (bottom >= height) return 0;
  g.save(cairo);
  g.toWindow(cairo, treeView, bin);
  g.rectangle(cairo, left, bottom, g.columnWidth(column), height - bottom);
  g.colour(cairo, shade.colour.Red() / 255.0, shade.colour.Green() / 255.0, shade.colour.Blue() / 255.0);
  g.fill(cairo);
  g.restore(cairo);
  return 0;
}

#else

void showHeaderSortMark(wxDataViewColumn&, SortMark) {}

BelowRowsShading::BelowRowsShading(wxDataViewCtrl&, std::function<BelowRowsShade()> shade) : shade_(std::move(shade)) {}
BelowRowsShading::~BelowRowsShading() = default;
int BelowRowsShading::onDraw(void*, void*, void*) { return 0; }

#endif

}  // namespace zm
