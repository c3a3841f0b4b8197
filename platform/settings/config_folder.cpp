/*
 * Works folder paths out from environment variables alone, without touching the disk; an empty
 * path means failure and passes up from absoluteEnv through each caller.
 */
#include "platform/settings/config_folder.h"

#include <cstdlib>

namespace zm {

namespace {

std::filesystem::path absoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  std::filesystem::path p(value);
  return p.is_absolute() ? p : std::filesystem::path();
}

// A relative value is ignored, as the XDG rules ask: it would move with the
// working folder.
std::filesystem::path baseFolder(const char* variable, const std::filesystem::path& underHome) {
  if (auto xdg = absoluteEnv(variable); !xdg.empty()) return xdg;
  // underHome must be relative, since appending an absolute path would discard home.
  if (auto home = absoluteEnv("HOME"); !home.empty()) return home / underHome;
  return {};
}

}  // namespace

std::filesystem::path userConfigFolder() { return baseFolder("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path userDataFolder() {
  return baseFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

std::filesystem::path programConfigFolder(std::string_view programKey) {
  const auto base = userConfigFolder();
  // Without this test an empty base would give a relative path, resolved against the working
  // folder.
  if (base.empty()) return {};
  const auto company = base / "Zorvan";
  if (programKey.empty()) return company;
  // Appending "/etc" would replace the whole path, and a NUL would cut the name short in system
  // calls; "..." passes as an ordinary name.
  if (programKey == "." || programKey == ".." ||
      programKey.find_first_of("/\\") != std::string_view::npos ||
      programKey.find('\0') != std::string_view::npos) {
    return {};
  }
  return company / std::filesystem::path(std::string(programKey));
}

}  // namespace zm
