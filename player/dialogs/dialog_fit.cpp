/*
 * Sizes dialogs to their contents and titles. fitDialog relabels the stock buttons first, because
 * a translated label can change the width the sizer then measures. growToContents serves windows
 * that are already laid out, and dialogFont hands out one shared font.
 */
#include "player/dialogs/dialog_fit.h"

#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "player/frame/content_layout.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

void labelStockButtons(wxWindow& window) {
  const struct {
    int id;
    const TranslatedText& row;
  } buttons[] = {{wxID_OK, txtOk}, {wxID_CANCEL, txtCancel}, {wxID_APPLY, txtApply}};
  for (const auto& b : buttons) {
    wxWindow* button = window.FindWindow(b.id);
    if (button == nullptr) continue;
    button->SetLabel(displayText(b.row));
    // Drops the cached size, so that the sizer measures the new label.
    button->InvalidateBestSize();
  }
}

int titleWidth(const wxTopLevelWindow& window) { return captionWidth(window.GetTitle(), &window); }

void fitDialog(wxTopLevelWindow& dialog) {
  labelStockButtons(dialog);
  layOutOnlyWhereContentFits(&dialog);
  if (wxSizer* sizer = dialog.GetSizer()) sizer->SetSizeHints(&dialog);
  wxSize size = dialog.GetSize();
  const int needed = titleWidth(dialog);
  if (size.x >= needed) return;
  // Contents 180 wide under a title needing 260 give 260, as the minimum too.
  size.x = needed;
  dialog.SetMinSize(size);
  dialog.SetSize(size);
  dialog.Layout();
}

void growToContents(wxTopLevelWindow& window) {
  wxSizer* sizer = window.GetSizer();
  if (sizer == nullptr) return;
  const wxSize needed = sizer->ComputeFittingWindowSize(&window);
  // The existing minimum is raised, never replaced, so a larger one set earlier survives.
  wxSize smallest = window.GetMinSize();
  smallest.IncTo(needed);
  window.SetMinSize(smallest);
  wxSize size = window.GetSize();
  size.IncTo(needed);
  if (size != window.GetSize()) window.SetSize(size);
  window.Layout();
}

const wxFont& dialogFont() {
  // Kept for the life of the process: a font freed after the toolkit has shut
  // down would crash the exit.
  static const wxFont* font = new wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS));
  return *font;
}

}  // namespace zm
