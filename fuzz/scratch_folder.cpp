/*
 * Keeps one map of made folders by name, filled on first request and walked at exit to delete each
 * with its contents.
 */
#include "fuzz/scratch_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

#include "fuzz/fuzz_setup.h"

namespace cc::fuzz {

namespace {

std::map<std::string, std::filesystem::path>& folders() {
  static std::map<std::string, std::filesystem::path> made;
  return made;
}

void removeFolders() {
  std::error_code ec;
  for (const auto& [name, folder] : folders()) std::filesystem::remove_all(folder, ec);
}

}  // namespace

std::filesystem::path scratchFolder(const char* name) {
  // Constructs the map before atexit registers the handler, so the handler runs before the map is
  // destroyed.
  auto& made = folders();
  if (const auto it = made.find(name); it != made.end()) return it->second;
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string("zm-fuzz-") + name + "-XXXXXX")).string();
  // mkdtemp fills in the X's in place, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) fail("no temporary folder");
  // Empty only until the first folder is stored, so the handler registers once.
  if (made.empty()) std::atexit(removeFolders);
  return made[name] = pattern;
}

void writeNewFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
  std::error_code ec;
  // A path that does not exist yet is no error here.
  std::filesystem::remove(path, ec);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) fail("cannot write the input file");
}

}  // namespace cc::fuzz
