// Tomesmith reads its settings file at every start: whatever the file holds,
// the settings read are ones the dialog can show and the build can use, and
// writing them back then reading again gives the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include <wx/init.h>

#include "book_builder/dialog/tomesmith_settings.h"
#include "cc_engine/position/game_record.h"
#include "fuzz/fuzz_setup.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/strict_assertions.h"
#include "platform/settings/profile_store.h"

using cc::fuzz::fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  cc::fuzz::failOnToolkitAssertions();
  static const std::filesystem::path home = [] {
    const std::filesystem::path folder = cc::fuzz::scratchFolder("tomesmith-settings");
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    return folder;
  }();
  const std::filesystem::path file = zm::settingsFilePath(bb::kTomesmithProgramKey);
  std::filesystem::create_directories(file.parent_path());
  cc::fuzz::writeNewFile(file, data, size);

  const bb::TomesmithSettings read = bb::readSettings("/start/folder", false);
  if (read.workDir.size() > bb::kMaxWorkDirLength) fail("a working folder longer than its field");
  if (read.bookDepth < 0 || read.bookDepth > cc::kGamePlies) fail("a depth outside the plies of a game");
  if (!bb::writeSettings(read)) fail("the settings cannot be written back");
  const bb::TomesmithSettings again = bb::readSettings("/start/folder", false);
  if (again.workDir != read.workDir || again.workFile != read.workFile || again.bookDepth != read.bookDepth)
    fail("settings written back read differently");
  return 0;
}
