#include "player/sheets/engine_page_controls.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "player/sheets/engine_field_values.h"
#include "player/text/display_text.h"

namespace zm {

std::string fieldText(const wxWindow& page, int id) {
  const auto* field = dynamic_cast<const wxTextCtrl*>(page.FindWindow(id));
  return field == nullptr ? std::string() : field->GetValue().utf8_string();
}

void setFieldText(wxWindow& page, int id, const wxString& text) {
  if (auto* field = dynamic_cast<wxTextCtrl*>(page.FindWindow(id))) field->ChangeValue(text);
}

std::int32_t fieldNumber(const wxWindow& page, int id, std::size_t maxChars) {
  const auto* field = dynamic_cast<const wxTextCtrl*>(page.FindWindow(id));
  return field == nullptr ? 0 : fieldNumber(*field, maxChars);
}

std::int32_t fieldNumber(const wxTextCtrl& field, std::size_t maxChars) {
  // Counted in characters, as the field holds them, before the digits are read.
  return leadingInteger(field.GetValue().Left(maxChars).utf8_string(), std::string::npos);
}

void setFieldNumber(wxWindow& page, int id, std::int32_t value) {
  if (auto* field = dynamic_cast<wxTextCtrl*>(page.FindWindow(id))) setFieldNumber(*field, value);
}

void setFieldNumber(wxTextCtrl& field, std::int32_t value) { field.ChangeValue(wxString::Format("%d", value)); }

bool isChecked(const wxWindow& page, int id) {
  const wxWindow* control = page.FindWindow(id);
  if (const auto* box = dynamic_cast<const wxCheckBox*>(control)) return box->GetValue();
  if (const auto* radio = dynamic_cast<const wxRadioButton*>(control)) return radio->GetValue();
  return false;
}

void setChecked(wxWindow& page, int id, bool checked) {
  wxWindow* control = page.FindWindow(id);
  if (auto* box = dynamic_cast<wxCheckBox*>(control)) box->SetValue(checked);
  if (auto* radio = dynamic_cast<wxRadioButton*>(control)) radio->SetValue(checked);
}

void enableControl(wxWindow& page, int id, bool enabled) {
  if (wxWindow* control = page.FindWindow(id)) control->Enable(enabled);
}

void setLabel(wxWindow& page, int id, const wxString& label) {
  wxWindow* control = page.FindWindow(id);
  if (control == nullptr || control->GetLabel() == label) return;
  control->SetLabel(label);
  // Not every control forgets the size of its old text by itself (radio
  // buttons keep it), nor grows for the new one until its page is laid out
  // again: a control smaller than its text is cut, and GTK complains about it
  // on stderr.
  control->InvalidateBestSize();
  wxSize size = control->GetSize();
  size.IncTo(control->GetBestSize());
  control->SetSize(size);
}

void setLabel(wxWindow& page, int id, const TranslatedText& row) { setLabel(page, id, displayText(row)); }

wxTextCtrl* addLabelledField(wxWindow& page, wxSizer& sizer, int labelId, int fieldId, long style) {
  sizer.Add(new wxStaticText(&page, labelId, wxString()), 0, wxALIGN_CENTER_VERTICAL);
  auto* field = new wxTextCtrl(&page, fieldId, wxString(), wxDefaultPosition, wxSize(120, -1), style);
  sizer.Add(field, 0, wxEXPAND);
  return field;
}

}  // namespace zm
