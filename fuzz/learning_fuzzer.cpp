// The learning files sit in the user's data folder and are read at every
// start: a damaged or foreign file must load as what it holds and no more.
// The reader only takes its folder, so each input becomes the first learning
// file of a folder of this process's own.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "cc_engine/position/legality.h"
#include "cc_engine/search/learning_files.h"
#include "cc_engine/search/learning_table.h"
#include "fuzz/fuzz_setup.h"

using namespace cc;

namespace {

constexpr std::uint64_t kSmallTable = 1021;

std::filesystem::path makeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zm-fuzz-learning-XXXXXX").string();
  if (!mkdtemp(pattern.data())) fuzz::fail("no temporary folder");
  std::filesystem::path folder = pattern;
  // Left behind on a crash; removed on a normal exit.
  static const std::filesystem::path kept = folder;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(kept, ec);
  });
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUpEngineOnce();
  static const std::filesystem::path folder = makeFolder();
  learningSettings.learningFolder = folder;
  // A small table keeps each run short, since a load clears the whole table;
  // the slot arithmetic is the same for any size. The table is freed with
  // std::free, so it is taken from calloc.
  if (learningTableSize != kSmallTable) {
    std::free(learningTable);
    learningTable = static_cast<LearningRecord*>(std::calloc(kSmallTable, sizeof(LearningRecord)));
    if (!learningTable) fuzz::fail("no memory for the learning table");
    learningTableSize = kSmallTable;
  }
  {
    // A new file, not a truncated one: the file system flushes a truncated
    // file on close, which would cost more than the whole run.
    const std::filesystem::path file = learningFilePath(kLearningFileNames[0]);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  loadLearning();

  // Exactly the whole records after a version-3 header are read; a file with
  // another header is skipped whole.
  const bool current = size >= kLearningHeaderBytes && data[0] == kLearningFileVersion &&
                       data[1] == 0 && data[2] == 0 && data[3] == 0;
  const std::uint32_t expected =
      current ? static_cast<std::uint32_t>((size - kLearningHeaderBytes) / kLearningRecordBytes) : 0;
  if (learningFileCounts[0] != expected) fuzz::fail("the record count is not the file's");
  if (learningFileCounts[1] != 0 || learningFileCounts[2] != 0)
    fuzz::fail("records counted from files that do not exist");

  // The working position is untouched by a load, and whatever the table now
  // holds is looked up the way the search does.
  if (!checkBoard()) fuzz::fail("the board check fails after a load");
  probeLearning();
  return 0;
}
