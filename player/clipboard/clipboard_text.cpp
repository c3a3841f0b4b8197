#include "player/clipboard/clipboard_text.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace zm {

bool copyTextToClipboard(const std::string& utf8) {
  wxClipboardLocker lock;
  if (!lock) return false;
  const bool done = wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(utf8)));
  // Other programs may still paste after this one has closed.
  wxTheClipboard->Flush();
  return done;
}

std::optional<std::string> pasteTextFromClipboard() {
  wxClipboardLocker lock;
  if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return std::nullopt;
  wxTextDataObject data;
  if (!wxTheClipboard->GetData(data)) return std::nullopt;
  // Held in a named string: a buffer taken from a temporary would dangle.
  const wxString text = data.GetText();
  return text.utf8_string();
}

}  // namespace zm
