// The toolkit's file dialog matching its filters' patterns without regard to
// case, while the dialog keeps the wildcard it was given.
#pragma once

#include <string>

class wxFileDialog;

namespace zm {

// Replaces the patterns of each of `dialog`'s filters by those of the same
// entry of `wildcard` (wx form, the entries in the dialog's order), keeping
// the filters' names, their order and the one chosen.
void replaceFilterPatterns(wxFileDialog& dialog, const std::string& wildcard);

}  // namespace zm
