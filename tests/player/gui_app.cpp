#include "tests/player/gui_app.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <glib.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

// GTK and its libraries keep caches for the life of the process; they are not
// the program's leaks. Nor is the text handed to the clipboard: wx owns it
// from then on and frees it only when GTK reports the selection cleared,
// which a test process may end before.
// LeakSanitizer looks the hook up by its name.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return zm::test::toolkitLeakSuppressions(); }

namespace zm::test {

const char* toolkitLeakSuppressions() {
  return "leak:libgtk-3\nleak:libgdk-3\nleak:libglib-2.0\nleak:libgobject-2.0\n"
         "leak:zm::copyTextToClipboard\n"
         "leak:libgio-2.0\nleak:libfontconfig\nleak:libpango\nleak:libcairo\n"
         "leak:libX11\nleak:libatk\nleak:libatk-bridge\nleak:libdbus\nleak:libharfbuzz\n"
         "leak:libpixman\nleak:libwx_gtk3u\nleak:libwx_baseu\nleak:libepoxy\nleak:libgdk_pixbuf\n";
}

namespace {

[[noreturn]] void endWithoutDisplay() {
  const char* display = std::getenv("DISPLAY");
  const std::string why = display == nullptr ? std::string("DISPLAY is not set")
                                             : "the display '" + std::string(display) + "' cannot be opened";
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::fprintf(stderr, "\n%s%s%s failed: no display for the window tests (%s); run them under xvfb-run\n",
               test ? test->test_suite_name() : "test program", test ? "." : "", test ? test->name() : "",
               why.c_str());
  std::fflush(nullptr);
  std::_Exit(1);
}

// GLib notes the user's data folder the first time it is asked, and GTK
// keeps its list of recently used files there for the rest of the process.
// Tests that share a process give the program temporary folders that go at
// their end, so GLib is asked while the toolkit starts, for a folder of the
// process's own that goes when the process ends.
void giveGlibADataFolderOfTheProcess() {
  static std::string folder = (std::filesystem::temp_directory_path() / "zm-glib-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr) return;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  const char* was = std::getenv("XDG_DATA_HOME");
  const std::string previous = was != nullptr ? was : "";
  ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
  g_get_user_data_dir();
  if (was != nullptr) {
    ::setenv("XDG_DATA_HOME", previous.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
}

}  // namespace

bool ensureGuiApp() {
  static const bool started = [] {
    ::setenv("GDK_BACKEND", "x11", 1);
    ::setenv("NO_AT_BRIDGE", "1", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (std::getenv("DISPLAY") == nullptr) return false;
    static int argc = 1;
    static char name[] = "test_player";
    static char* argv[] = {name, nullptr};
    // A failed wx check fails the test instead of opening a dialog.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
      ADD_FAILURE_AT(file.utf8_str(), line) << "wx check failed in " << func.utf8_str() << ": "
                                             << cond.utf8_str() << " " << msg.utf8_str();
    });
    wxApp::SetInstance(new wxApp());
    giveGlibADataFolderOfTheProcess();
    if (!wxEntryStart(argc, argv)) return false;
    if (!wxTheApp->CallOnInit()) return false;
    wxInitAllImageHandlers();
    return true;
  }();
  if (!started) endWithoutDisplay();
  return started;
}

void flushGuiEvents() {
  for (int i = 0; i < 5; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
  }
}

}  // namespace zm::test
