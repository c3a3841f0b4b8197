// Plain text to and from the system clipboard.
#pragma once

#include <optional>
#include <string>

namespace zm {

// False when the clipboard could not be opened.
bool copyTextToClipboard(const std::string& utf8);

// The clipboard's whole text, read before anything acts on it; nullopt when
// the clipboard holds no text or cannot be opened.
std::optional<std::string> pasteTextFromClipboard();

}  // namespace zm
