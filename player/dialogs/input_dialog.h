// A one-line question: the go-to-move number and the automatic replay's
// delay are asked with it.
#pragma once

#include <string>

#include <wx/dialog.h>

class wxTextCtrl;

namespace zm {

inline constexpr int kInputPromptControl = 1014;
inline constexpr int kInputValueControl = 1013;
// The value keeps at most this many bytes of what is typed.
inline constexpr std::size_t kInputValueLimit = 49;

// The bytes kept of a typed UTF-8 text, in the interface's code page.
std::string keptInputValue(std::string_view typed);

class CInputDialog : public wxDialog {
 public:
  explicit CInputDialog(wxWindow* parent);

  // Filled by the caller before ShowModal, in the interface's code page;
  // `value` holds the answer after OK.
  std::string caption, prompt, value;

  int ShowModal() override;

 private:
  void onOk(wxCommandEvent& event);
  wxTextCtrl* edit_ = nullptr;
};

}  // namespace zm
