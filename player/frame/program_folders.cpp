#include "player/frame/program_folders.h"

#include <cstdlib>
#include <system_error>

#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/records/binary_game.h"
#include "cc_engine/search/learning_files.h"
#include "cc_engine/search/opening_book.h"

namespace zm {

namespace {

constexpr const char* kDataFolderName = "ZorvanMaster";

std::filesystem::path& settledInstallDirectory() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path absoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return {};
  std::filesystem::path p(value);
  return p.is_absolute() ? p : std::filesystem::path();
}

}  // namespace

std::filesystem::path programDataFolder() {
  std::filesystem::path base = absoluteEnv("XDG_DATA_HOME");
  if (base.empty()) {
    const std::filesystem::path home = absoluteEnv("HOME");
    if (home.empty()) return {};
    base = home / ".local" / "share";
  }
  const std::filesystem::path folder = base / kDataFolderName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return folder;
}

std::filesystem::path installDirectory() {
  const std::filesystem::path& settled = settledInstallDirectory();
  return settled.empty() ? programDataFolder() : settled;
}

void setInstallDirectory(const std::filesystem::path& folder) { settledInstallDirectory() = folder; }

std::filesystem::path programFolder() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

void handEngineFolders(const std::filesystem::path& dataFolder,
                       const std::filesystem::path& startFolder) {
  cc::bookFolder = dataFolder;
  cc::learningFolder = dataFolder;
  cc::gameDataFolder = dataFolder;
  cc::evaluationOptions.startFolder = startFolder;
}

}  // namespace zm
