// What the report list needs of GTK's tree view beyond wxDataViewCtrl: the
// header's sort mark pointing the way this program means it (GTK's theme
// shows ascending with a downward arrow unless the user's settings turn its
// arrows around), and the sorted column's shade carried below the last row,
// over the empty part of the list. On other toolkits these do nothing.
#pragma once

#include <functional>

#include <wx/colour.h>

class wxDataViewColumn;
class wxDataViewCtrl;

// The toolkit's widget and cairo's context, as their own headers declare
// them: the draw handler's types are the signal's.
struct _GtkWidget;
struct _cairo;

namespace zm {

enum class SortMark { None, Up, Down };

// The column's header shows `mark`: the up arrow for Up, the down arrow for
// Down, none for None.
void showHeaderSortMark(wxDataViewColumn& column, SortMark mark);

// What to paint below the rows: the view column of the sorted column, with
// the shade's colour; no column for nothing.
struct BelowRowsShade {
  wxDataViewColumn* column = nullptr;
  wxColour colour;
  int rows = 0;  // how many rows the list shows above
};

// While it lives, every drawing of `list` paints below its last row what
// `shade` tells; the list owns it and lets it go before its window goes.
class BelowRowsShading {
 public:
  BelowRowsShading(wxDataViewCtrl& list, std::function<BelowRowsShade()> shade);
  ~BelowRowsShading();
  BelowRowsShading(const BelowRowsShading&) = delete;
  BelowRowsShading& operator=(const BelowRowsShading&) = delete;

 private:
  static int onDraw(_GtkWidget* treeView, _cairo* cairo, void* self);

  std::function<BelowRowsShade()> shade_;
  _GtkWidget* treeView_ = nullptr;
  unsigned long handler_ = 0;
};

}  // namespace zm
