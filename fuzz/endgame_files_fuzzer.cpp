// The endgame library's data files are found by the folder scan and known to
// the program by their names alone: every name a folder can hold is one line
// of the input. A name registers at most one material (and its colour swap),
// only a name ending in "endgame" registers anything, and the availability
// table is never written outside its bounds (which the sanitizer watches).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cc_engine/search/endgame_files.h"
#include "fuzz/fuzz_setup.h"

using namespace cc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUpEngineOnce();
  // Nothing is marked while the count is 0; the table is large to clear.
  if (endgameFiles.registeredEndgameCount != 0) clearEndgameFiles();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (std::size_t start = 0; start <= input.size();) {
    std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view name = input.substr(start, end - start);
    start = end + 1;
    const std::uint32_t before = endgameFiles.registeredEndgameCount;
    registerEndgameFile(name);
    if (endgameFiles.registeredEndgameCount > before + 1) fuzz::fail("one name registered two materials");
    if (endgameFiles.registeredEndgameCount != before && !name.ends_with("endgame"))
      fuzz::fail("a name without the ending registered a material");
    if (end == input.size()) break;
  }
  return 0;
}
