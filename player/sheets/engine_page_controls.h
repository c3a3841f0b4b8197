// The few control operations the engine option pages share: numbers in and
// out of text fields, check boxes and labels found by their control number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>

class wxSizer;
class wxTextCtrl;
class wxWindow;

namespace zm {

struct TranslatedText;

// Every page's "Default" button.
inline constexpr int kPageDefaultButton = 3;

// The field's text as UTF-8; empty when there is no such field.
std::string fieldText(const wxWindow& page, int id);
void setFieldText(wxWindow& page, int id, const wxString& text);
// The leading integer of the first `maxChars` characters of the field.
std::int32_t fieldNumber(const wxWindow& page, int id, std::size_t maxChars);
std::int32_t fieldNumber(const wxTextCtrl& field, std::size_t maxChars);
// "%d" of the value.
void setFieldNumber(wxWindow& page, int id, std::int32_t value);
void setFieldNumber(wxTextCtrl& field, std::int32_t value);

bool isChecked(const wxWindow& page, int id);
void setChecked(wxWindow& page, int id, bool checked);
void enableControl(wxWindow& page, int id, bool enabled);
void setLabel(wxWindow& page, int id, const wxString& label);
void setLabel(wxWindow& page, int id, const TranslatedText& row);

// A label and its field on one row of `sizer` (a two-column grid); gives
// the field.
wxTextCtrl* addLabelledField(wxWindow& page, wxSizer& sizer, int labelId, int fieldId, long style = 0);

}  // namespace zm
