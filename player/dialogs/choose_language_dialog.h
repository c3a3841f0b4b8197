// The first-start question for the interface language: one button per
// language with its flags. Closing the dialog any other way chooses none.
#pragma once

#include <array>
#include <cstdint>

#include <wx/dialog.h>

namespace zm {

struct LanguageButton {
  int control;
  const char* label;  // UTF-8
  std::uint32_t language;
  int flagBitmap;
};

// There is no button for traditional Chinese.
inline constexpr std::array<LanguageButton, 5> kLanguageButtons = {{
    {1020, "Fran\u00e7ais", 0, 182},
    {1021, "English", 1, 183},
    {1022, "Espa\u00f1ol", 2, 184},
    {1024, "German", 3, 185},
    {1023, "Chinese", 4, 186},
}};

// The language a stored value names; any value that is no language counts as
// never chosen, so that the question is asked again.
std::uint32_t storedLanguage(int stored);

// The language of a dialog result: a button's language, else 7 (none chosen).
std::uint32_t chosenLanguage(int modalResult);

class CChooseLanguageDialog : public wxDialog {
 public:
  explicit CChooseLanguageDialog(wxWindow* parent);

 private:
  void onLanguageButton(wxCommandEvent& event);
};

// Asks modally; 7 when the dialog was closed without a choice.
std::uint32_t askLanguage(wxWindow* parent);

}  // namespace zm
