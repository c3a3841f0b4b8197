#include "player/controls/message_box.h"

#include <wx/msgdlg.h>
#include <wx/timer.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif
#include "player/controls/caption_width.h"

namespace zm {

namespace {

#ifdef __WXGTK__

// The toolkit makes the box's window only once it runs it: the width is
// asked for as soon as the window is there, from within the box's own loop.
class WidenToCaption : public wxTimer {
 public:
  WidenToCaption(wxDialog& box, int width) : box_(box), width_(width) { Start(10); }
  void Notify() override {
    GtkWidget* window = box_.GetHandle();
    if (window == nullptr) return;
    Stop();
    gtk_widget_set_size_request(window, width_, -1);
  }

 private:
  wxDialog& box_;
  int width_;
};

#else

class WidenToCaption {
 public:
  WidenToCaption(wxDialog&, int) {}
};

#endif

}  // namespace

int messageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent) {
  wxMessageDialog box(parent, text, caption, style);
  const WidenToCaption widen(box, captionWidth(caption, parent));
  switch (box.ShowModal()) {
    case wxID_OK:
      return wxOK;
    case wxID_YES:
      return wxYES;
    case wxID_NO:
      return wxNO;
    case wxID_HELP:
      return wxHELP;
    default:
      return wxCANCEL;
  }
}

}  // namespace zm
