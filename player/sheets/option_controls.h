// A page's controls bound to members of the engine's options, as a validator
// binds a control to a variable: each control is bound where it is made, and
// the page shows a whole set of options or takes them back in one call, so
// that no control is read or written by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "cc_engine/game/engine_options.h"

class wxCheckBox;
class wxSlider;
class wxTextCtrl;
class wxWindow;

namespace zm {

class OptionControls {
 public:
  // Any option of a number or on/off type.
  using Member = std::variant<bool cc::EngineOptions::*, std::int32_t cc::EngineOptions::*,
                              std::uint32_t cc::EngineOptions::*>;

  // A field shows the number as "%d" and gives the leading integer of its
  // first `maxChars` characters.
  wxTextCtrl* bind(wxTextCtrl* field, Member member, std::size_t maxChars);
  // A box is checked while the option is on, and sets it to 1 or 0.
  wxCheckBox* bind(wxCheckBox* box, Member member);
  // A slider stands at the number.
  wxSlider* bind(wxSlider* slider, Member member);

  void show(const cc::EngineOptions& options) const;
  // The engine's options as they stand, but for what the bound controls hold.
  cc::EngineOptions chosen() const;

 private:
  struct Binding {
    wxWindow* control;
    Member member;
    std::size_t maxChars;
  };
  std::vector<Binding> bindings_;
};

}  // namespace zm
