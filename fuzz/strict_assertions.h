// For the fuzz targets of the desktop programs' readers: a toolkit assertion
// the readers let through would reach the user as a message box, so here it
// is a fault like any other.
#pragma once

#include <cstdio>

#include <wx/debug.h>
#include <wx/string.h>

#include "fuzz/fuzz_setup.h"

namespace cc::fuzz {

inline void failOnToolkitAssertions() {
  static const bool installed = [] {
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
      std::fprintf(stderr, "%s:%d %s: %s %s\n", file.utf8_str().data(), line, func.utf8_str().data(),
                   cond.utf8_str().data(), msg.utf8_str().data());
      fail("a toolkit assertion");
    });
    return true;
  }();
  (void)installed;
}

}  // namespace cc::fuzz
