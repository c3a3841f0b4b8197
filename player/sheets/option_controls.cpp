/*
 * Carries numbers between window controls and an options struct through a list of bindings, each
 * pairing a control with a pointer to member. Every value travels as a signed 32-bit number,
 * whatever the member's type, and the control's class is found by a cast at each use. Controls
 * bound after a call to show or chosen play no part in that call. The list holds plain pointers,
 * so the controls must still exist when either runs.
 */
#include "player/sheets/option_controls.h"

#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include "player/sheets/engine_page_controls.h"

namespace zm {

namespace {

std::int32_t numberOf(const cc::EngineOptions& options, const OptionControls::Member& member) {
  return std::visit([&options](auto m) { return static_cast<std::int32_t>(options.*m); }, member);
}

// The cast returns to the member's own type: -1 put into an unsigned member is stored as
// 4294967295, and numberOf reads it back as -1.
void setNumber(cc::EngineOptions& options, const OptionControls::Member& member, std::int32_t number) {
  std::visit(
      [&options, number](auto m) {
        using Value = std::remove_reference_t<decltype(options.*m)>;
        options.*m = static_cast<Value>(number);
      },
      member);
}

}  // namespace

wxTextCtrl* OptionControls::bind(wxTextCtrl* field, Member member, std::size_t maxChars) {
  bindings_.push_back({field, member, maxChars});
  return field;
}

wxCheckBox* OptionControls::bind(wxCheckBox* box, Member member) {
  bindings_.push_back({box, member, 0});
  return box;
}

wxSlider* OptionControls::bind(wxSlider* slider, Member member) {
  bindings_.push_back({slider, member, 0});
  return slider;
}

void OptionControls::show(const cc::EngineOptions& options) const {
  for (const Binding& b : bindings_) {
    const std::int32_t number = numberOf(options, b.member);
    if (auto* field = dynamic_cast<wxTextCtrl*>(b.control)) setFieldNumber(*field, number);
    if (auto* box = dynamic_cast<wxCheckBox*>(b.control)) box->SetValue(number != 0);
    if (auto* slider = dynamic_cast<wxSlider*>(b.control)) slider->SetValue(number);
  }
}

cc::EngineOptions OptionControls::chosen() const {
  cc::EngineOptions options = cc::engineOptions();
  // Bindings are applied in the order they were made, so the later of two controls bound to one
  // member wins.
  for (const Binding& b : bindings_) {
    if (const auto* field = dynamic_cast<const wxTextCtrl*>(b.control))
      setNumber(options, b.member, fieldNumber(*field, b.maxChars));
    if (const auto* box = dynamic_cast<const wxCheckBox*>(b.control)) setNumber(options, b.member, box->GetValue() ? 1 : 0);
    if (const auto* slider = dynamic_cast<const wxSlider*>(b.control)) setNumber(options, b.member, slider->GetValue());
  }
  return options;
}

}  // namespace zm
