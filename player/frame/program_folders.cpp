/*
 * Settles where the program's files live. The folder chosen at start-up sits in one process-wide
 * path, which stays empty until setInstallDirectory is called; while it is empty, installDirectory
 * falls back on the per-user data folder and works that out again at each call.
 */
#include "player/frame/program_folders.h"

#include <system_error>

#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/game/engine_resources.h"
#include "platform/settings/config_folder.h"

namespace zm {

namespace {

constexpr const char* kDataFolderName = "ZorvanMaster";

std::filesystem::path& settledInstallDirectory() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

std::filesystem::path programDataFolder() {
  const std::filesystem::path base = userDataFolder();
  if (base.empty()) return {};
  const std::filesystem::path folder = base / kDataFolderName;
  // With an error code a failed creation does not throw, and the path is returned all the same: a
  // non-empty result does not prove that the folder exists.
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
  cc::setEngineFolders(dataFolder, startFolder);
}

}  // namespace zm
