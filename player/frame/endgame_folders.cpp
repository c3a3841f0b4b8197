/*
 * Fills the engine's register of endgame files at start-up. startEndgameLibrary empties the
 * register, loads the library and starts it, and only then has scanEndgameFolders walk the listed
 * folders, since without the library nothing is scanned. The register's running count is the
 * shared state from which each folder's tally and the returned total are taken.
 */
#include "player/frame/endgame_folders.h"

#include <fstream>
#include <string>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/endgame_library_commands.h"
#include "cc_engine/game/engine_resources.h"
#include "cc_engine/game/engine_resources_view.h"
#include "platform/folder_scan.h"

namespace zm {

namespace {

constexpr const char* kStars = "*******************************";

// The list may come from any editor: CR LF, LF or a missing last line end.
void trimListLine(std::string& line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  // Cut after the line end is gone, so a CR does not count towards the limit.
  if (line.size() > kEndgameListLineLimit) line.resize(kEndgameListLineLimit);
}

}  // namespace

std::uint32_t scanEndgameFolders(const std::filesystem::path& listFile) {
  std::ifstream list(listFile, std::ios::binary);
  std::string line;
  while (list && std::getline(list, line)) {
    trimListLine(line);
    const std::string& folder = line;
    if (folder.empty()) continue;
    cc::appendLogLine(kStars);
    cc::appendLogLine("Begin scanning for endgame table base directory : \"" + folder + "\"");
    cc::appendLogLine(kStars);
    // The register only tells its total, so a folder's share is a difference: 10 before and 14
    // after is logged as 4.
    const std::uint32_t before = cc::registeredEndgameMaterials();
    scanFolderForFiles(folder, "*.endgame", true, [](const std::filesystem::path& file) {
      cc::registerEndgameFileNamed(file.string());
    });
    cc::appendLogLine(kStars);
    cc::appendLogLine("End scanning for endgame table base directory : \"" + folder + "\"   --> Found " +
                      std::to_string(cc::registeredEndgameMaterials() - before) + " new eg files !");
    cc::appendLogLine(kStars);
  }
  cc::appendLogLine("Nb total endgame files=" + std::to_string(cc::registeredEndgameMaterials()));
  return cc::registeredEndgameMaterials();
}

void startEndgameLibrary(const std::filesystem::path& programFolder,
                         const std::filesystem::path& listFile) {
  // Comes before the load, so that a failed load leaves no files registered from an earlier start.
  cc::forgetEndgameFiles();
  if (programFolder.empty() || !cc::loadEndgameLibraryFrom(programFolder)) {
    cc::appendLogLine("Cannot load Qubrix.dll");
    return;
  }
  cc::initialiseEndgameLibrary();
  scanEndgameFolders(listFile);
}

}  // namespace zm
