#include "player/controls/file_dialog_filters.h"

#include <vector>

#include <wx/arrstr.h>
#include <wx/filedlg.h>

#include "platform/gtk_functions.h"

namespace zm {

#ifdef __WXGTK__

void replaceFilterPatterns(wxFileDialog& dialog, const std::string& wildcard) {
  struct SList {
    void* data;
    SList* next;
  };
  static const auto list = gtkFunction<SList* (*)(void*)>("gtk_file_chooser_list_filters");
  static const auto freeList = gtkFunction<void (*)(SList*)>("g_slist_free");
  static const auto chosen = gtkFunction<void* (*)(void*)>("gtk_file_chooser_get_filter");
  static const auto choose = gtkFunction<void (*)(void*, void*)>("gtk_file_chooser_set_filter");
  static const auto nameOf = gtkFunction<const char* (*)(void*)>("gtk_file_filter_get_name");
  static const auto make = gtkFunction<void* (*)()>("gtk_file_filter_new");
  static const auto name = gtkFunction<void (*)(void*, const char*)>("gtk_file_filter_set_name");
  static const auto addPattern = gtkFunction<void (*)(void*, const char*)>("gtk_file_filter_add_pattern");
  static const auto remove = gtkFunction<void (*)(void*, void*)>("gtk_file_chooser_remove_filter");
  static const auto add = gtkFunction<void (*)(void*, void*)>("gtk_file_chooser_add_filter");
  static const auto ref = gtkFunction<void* (*)(void*)>("g_object_ref_sink");
  static const auto unref = gtkFunction<void (*)(void*)>("g_object_unref");
  void* chooser = dialog.GetHandle();
  if (chooser == nullptr || list == nullptr || freeList == nullptr || chosen == nullptr || choose == nullptr ||
      nameOf == nullptr || make == nullptr || name == nullptr || addPattern == nullptr || remove == nullptr ||
      add == nullptr || ref == nullptr || unref == nullptr)
    return;
  const wxArrayString fields = wxSplit(wxString::FromUTF8(wildcard), '|', '\0');
  std::vector<void*> old;
  SList* filters = list(chooser);
  for (SList* f = filters; f != nullptr; f = f->next) old.push_back(f->data);
  freeList(filters);
  if (old.size() * 2 != fields.size()) return;  // not the dialog of this wildcard
  void* wasChosen = chosen(chooser);
  std::vector<void*> made;
  for (std::size_t i = 0; i < old.size(); ++i) {
    void* filter = ref(make());
    const char* shownName = nameOf(old[i]);
    name(filter, shownName != nullptr ? shownName : "");
    for (const wxString& pattern : wxSplit(fields[2 * i + 1], ';', '\0'))
      if (!pattern.empty()) addPattern(filter, pattern.utf8_str());
    made.push_back(filter);
  }
  void* toChoose = nullptr;
  for (std::size_t i = 0; i < old.size(); ++i) {
    if (old[i] == wasChosen) toChoose = made[i];
    remove(chooser, old[i]);
  }
  for (void* filter : made) add(chooser, filter);
  if (toChoose != nullptr) choose(chooser, toChoose);
  for (void* filter : made) unref(filter);
}

#else

void replaceFilterPatterns(wxFileDialog&, const std::string&) {}

#endif

}  // namespace zm
