// The settings file is read at every start and by every window that keeps a
// placement or a list's column layout; a damaged file must read as far as it
// makes sense and never lose the values the program writes over it. Each
// input becomes ZorvanMaster's settings.ini in a configuration folder of this
// process's own.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/fileconf.h>
#include <wx/debug.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "fuzz/fuzz_setup.h"
#include "fuzz/scratch_folder.h"
#include "fuzz/strict_assertions.h"
#include "player/controls/list_columns.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"

namespace {

using cc::fuzz::fail;

// The section and value names the file holds, as wxFileConfig parses them;
// the store is then asked for each by name, as the program asks.
std::vector<std::pair<std::string, std::string>> valueNames(const std::uint8_t* data, std::size_t size) {
  // Lines with no name before their "=" stop the parser on a failed check;
  // the store drops them too.
  std::string text;
  const std::string raw(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start < raw.size();) {
    std::size_t end = raw.find('\n', start);
    end = end == std::string::npos ? raw.size() : end + 1;
    const std::size_t first = raw.find_first_not_of(" \t", start);
    if (first >= end || raw[first] != '=') text.append(raw, start, end - start);
    start = end;
  }
  wxLogNull quiet;
  const wxAssertHandler_t kept = wxSetAssertHandler(nullptr);  // as the store reads
  wxMemoryInputStream in(text.data(), text.size());
  wxFileConfig config(in, wxMBConvUTF8(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA));
  std::vector<std::pair<std::string, std::string>> names;
  long g = 0;
  wxString group;
  for (bool more = config.GetFirstGroup(group, g); more && names.size() < 64; more = config.GetNextGroup(group, g)) {
    config.SetPath("/" + group);
    long e = 0;
    wxString entry;
    for (bool has = config.GetFirstEntry(entry, e); has && names.size() < 64; has = config.GetNextEntry(entry, e))
      names.emplace_back(group.utf8_string(), entry.utf8_string());
    config.SetPath("/");
  }
  wxSetAssertHandler(kept);
  return names;
}

std::vector<std::uint8_t> hexBytes(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = digit(text[i]), lo = digit(text[i + 1]);
    if (hi < 0 || lo < 0) return {};
    bytes.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
  }
  return bytes;
}

// A placement read is one the program can write back and read again alike.
void checkPlacement(const std::string& text) {
  const std::optional<zm::WindowPlacement> placement = zm::parsePlacement(text);
  if (!placement) return;
  const std::optional<zm::WindowPlacement> again = zm::parsePlacement(zm::formatPlacement(*placement));
  if (!again || zm::formatPlacement(*again) != zm::formatPlacement(*placement))
    fail("a stored placement does not survive being written back");
  if (placement->right <= placement->left || placement->bottom <= placement->top)
    fail("a placement of no size was accepted");
}

// A layout read names each of the list's columns once.
void checkLayout(const std::vector<std::uint8_t>& bytes) {
  for (int count = 1; count <= 12; ++count) {
    const std::optional<zm::ColumnLayout> layout = zm::parseColumnLayout(bytes, count);
    if (!layout) continue;
    if (layout->columns.size() != static_cast<std::size_t>(count)) fail("a layout of another column count");
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (const zm::ColumnLayout::Column& c : layout->columns) {
      if (c.order < 0 || c.order >= count || seen[static_cast<std::size_t>(c.order)])
        fail("a layout whose column places are no permutation");
      seen[static_cast<std::size_t>(c.order)] = true;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static wxInitializer toolkit;
  cc::fuzz::failOnToolkitAssertions();
  static const std::filesystem::path home = [] {
    const std::filesystem::path folder = cc::fuzz::scratchFolder("settings");
    ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    return folder;
  }();
  const std::filesystem::path file = zm::settingsFilePath(zm::kPlayerProgramKey);
  std::filesystem::create_directories(file.parent_path());
  cc::fuzz::writeNewFile(file, data, size);

  zm::CProfileStore store;
  if (!store.open(zm::kPlayerProgramKey)) fail("the settings folder cannot be opened");
  std::vector<std::pair<std::string, std::string>> names = valueNames(data, size);
  std::vector<std::string> values;
  for (const auto& [section, entry] : names) {
    const std::string text = store.getString(section, entry, "");
    store.getInt(section, entry, 0);
    values.push_back(text);
    if (section == zm::kPlacementSection) checkPlacement(text);
    if (entry == "Overview") checkLayout(hexBytes(text));
  }
  checkLayout(std::vector<std::uint8_t>(data, data + size));

  // The program writes over whatever the file held: its own value reads back,
  // and so does every value it read before.
  if (!store.writeInt("Options", "Hash", 64)) fail("a value cannot be written");
  if (!store.close()) fail("the settings file cannot be replaced");
  if (!store.open(zm::kPlayerProgramKey)) fail("the settings folder cannot be opened again");
  if (store.getInt("Options", "Hash", 0) != 64) fail("the value written is lost");
  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto& [section, entry] = names[i];
    // Names compare without case, as the stores the format came from did.
    if (wxString::FromUTF8(section).IsSameAs("Options", false) && wxString::FromUTF8(entry).IsSameAs("Hash", false))
      continue;
    if (store.getString(section, entry, "") != values[i]) fail("a value read before a write changed");
  }
  store.close();
  return 0;
}
