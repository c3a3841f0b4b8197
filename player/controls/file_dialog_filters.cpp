/*
 * Rebuilds the filters of a GTK file dialog from a wildcard string, and does nothing on other
 * platforms.
 */
#include "player/controls/file_dialog_filters.h"

#include <vector>

#include <wx/arrstr.h>
#include <wx/filedlg.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace zm {

#ifdef __WXGTK__

void replaceFilterPatterns(wxFileDialog& dialog, const std::string& wildcard) {
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog.GetHandle());
  if (chooser == nullptr) return;
  const wxArrayString fields = wxSplit(wxString::FromUTF8(wildcard), '|', '\0');
  std::vector<GtkFileFilter*> old;
  GSList* filters = gtk_file_chooser_list_filters(chooser);
  for (GSList* f = filters; f != nullptr; f = f->next) old.push_back(GTK_FILE_FILTER(f->data));
  // This frees just the list's nodes; the filters still belong to the chooser.
  g_slist_free(filters);
  // Names and patterns alternate in the fields, so three filters need six fields.
  if (old.size() * 2 != fields.size()) return;  // not the dialog of this wildcard
  GtkFileFilter* wasChosen = gtk_file_chooser_get_filter(chooser);
  std::vector<GtkFileFilter*> made;
  for (std::size_t i = 0; i < old.size(); ++i) {
    // Sinking the floating reference makes it ours, so the filter lives until the unref at the
    // end, when the chooser holds its own.
    GtkFileFilter* filter = GTK_FILE_FILTER(g_object_ref_sink(gtk_file_filter_new()));
    const char* shownName = gtk_file_filter_get_name(old[i]);
    gtk_file_filter_set_name(filter, shownName != nullptr ? shownName : "");
    // Entry i has its patterns in field 2i + 1; the '\0' turns off wxSplit's escape character.
    for (const wxString& pattern : wxSplit(fields[2 * i + 1], ';', '\0'))
      if (!pattern.empty()) gtk_file_filter_add_pattern(filter, pattern.utf8_str());
    made.push_back(filter);
  }
  GtkFileFilter* toChoose = nullptr;
  // Removing a filter may free it, so its name was read and its pointer is compared beforehand.
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (old[i] == wasChosen) toChoose = made[i];
    gtk_file_chooser_remove_filter(chooser, old[i]);
  }
  for (GtkFileFilter* filter : made) gtk_file_chooser_add_filter(chooser, filter);
  if (toChoose != nullptr) gtk_file_chooser_set_filter(chooser, toChoose);
  for (GtkFileFilter* filter : made) g_object_unref(filter);
}

#else

void replaceFilterPatterns(wxFileDialog&, const std::string&) {}

#endif

}  // namespace zm
