/*
 * Derives the settings folder from the environment, XDG_CONFIG_HOME before HOME; an empty path
 * means there is none. Paths are only built, nothing is created on disk.
 */
#include "player/settings/config_folder.h"

#include <cstdlib>

namespace zm {

namespace {

std::filesystem::path absoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  std::filesystem::path p(value);
  // A relative value counts as unset, so the result never depends on the working directory.
  return p.is_absolute() ? p : std::filesystem::path();
}

}  // namespace

std::filesystem::path userConfigFolder() {
  if (auto xdg = absoluteEnv("XDG_CONFIG_HOME"); !xdg.empty()) return xdg;
  if (auto home = absoluteEnv("HOME"); !home.empty()) return home / ".config";
  return {};
}

std::filesystem::path programConfigFolder(std::string_view programKey) {
  const auto base = userConfigFolder();
  if (base.empty()) return {};
  const auto company = base / "Zorvan";
  if (programKey.empty()) return company;
  // The key must be one plain folder name: ".." would climb out and "a/b" would nest.
  if (programKey == "." || programKey == ".." ||
      programKey.find_first_of("/\\") != std::string_view::npos ||
      programKey.find('\0') != std::string_view::npos) {
    return {};
  }
  return company / std::filesystem::path(std::string(programKey));
}

}  // namespace zm
