// Why a file could not be read or written, for a message box. The system's
// own words (strerror) stay in the system's language; the reasons the
// programs give themselves are in the interface's.
#pragma once

#include <string>

#include <wx/string.h>

namespace zm {

wxString reasonText(const std::string& reason);

}  // namespace zm
