/*
 * Reads learning records from three files into the learning table and writes new ones back. A file
 * is a version word followed by fixed-size records; loadLearning replays them into slots chosen by
 * the hash. Appending goes through memory: learningFileBytes supplies the present contents or a
 * fresh header, the encoded record is added, and replaceLearningFile writes the whole and logs a
 * failure. Paths come from learningFilePath, whose empty result makes loading, appending and
 * deleting skip the file.
 */
#include "cc_engine/search/learning_files.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "cc_engine/engine_host.h"
#include "platform/replace_file.h"

namespace cc {

std::uint32_t learningFileCounts[kLearningFileCount];

namespace {

void put32(unsigned char* p, std::uint32_t v) {
  // Lowest byte first whatever the host's byte order: 3 becomes 03 00 00 00, which get32 reads
  // back.
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint32_t get32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

bool readExactly(std::istream& in, unsigned char* bytes, std::size_t n) {
  in.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(n));
  // A short read means the end of the file or an error; both count as no more data.
  return in.gcount() == static_cast<std::streamsize>(n);
}

}  // namespace

void encodeLearningRecord(const LearningRecord& r, unsigned char (&bytes)[kLearningRecordBytes]) {
  put32(bytes + 0, r.hashLo);
  put32(bytes + 4, r.hashHi);
  put32(bytes + 8, r.lockLo);
  put32(bytes + 12, r.lockHi);
  put32(bytes + 16, r.move);
  put32(bytes + 20, static_cast<std::uint32_t>(r.score));
  // Shifted as unsigned; decoding casts back, so a depth of -1 goes out as FF FF and returns as
  // -1.
  const auto depth = static_cast<std::uint16_t>(r.depth);
  bytes[24] = static_cast<unsigned char>(depth);
  bytes[25] = static_cast<unsigned char>(depth >> 8);
  bytes[26] = r.side;
  // Written as 0 whatever r.reserved holds, and ignored when decoding.
  bytes[27] = 0;
}

LearningRecord decodeLearningRecord(const unsigned char (&bytes)[kLearningRecordBytes]) {
  LearningRecord r{};
  r.hashLo = get32(bytes + 0);
  r.hashHi = get32(bytes + 4);
  r.lockLo = get32(bytes + 8);
  r.lockHi = get32(bytes + 12);
  r.move = get32(bytes + 16);
  r.score = static_cast<std::int32_t>(get32(bytes + 20));
  r.depth = static_cast<std::int16_t>(bytes[24] | bytes[25] << 8);
  r.side = bytes[26];
  return r;
}

std::filesystem::path learningFilePath(const char* name) {
  // Never a path relative to wherever the process happens to run.
  if (!learningSettings.learningFolder.is_absolute()) return {};
  return learningSettings.learningFolder / name;
}

int loadLearning() {
  if (!learningTable) allocLearningTable(-1);
  std::memset(learningTable, 0, learningTableSize * sizeof(LearningRecord));
  // A file that is missing or skipped counts no record.
  for (auto& count : learningFileCounts) count = 0;
  for (int f = 0; f < kLearningFileCount; ++f) {
    const std::filesystem::path path = learningFilePath(kLearningFileNames[f]);
    if (path.empty()) continue;
    std::ifstream in(path, std::ios::binary);
    if (!in) continue;
    unsigned char header[kLearningHeaderBytes];
    // The length is tested first, so get32 never reads an unfilled header.
    if (!readExactly(in, header, sizeof header) || get32(header) != kLearningFileVersion) continue;
    unsigned char bytes[kLearningRecordBytes];
    // A record cut short at the end of the file is left out.
    while (readExactly(in, bytes, sizeof bytes)) {
      const LearningRecord r = decodeLearningRecord(bytes);
      // The same modulo as slotOf in the learning table, so probeLearning finds the record. Files
      // hold no slot numbers and load into a table of another size just as well.
      learningTable[(std::uint64_t{r.hashHi} << 32 | r.hashLo) % learningTableSize] = r;
      // Counts records read, including those a later one overwrites.
      ++learningFileCounts[f];
    }
  }
  return 1;
}

namespace {

std::string learningFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A missing or empty file starts with the header, so a caller can append a record straight away.
  if (bytes.empty()) {
    unsigned char header[kLearningHeaderBytes];
    put32(header, kLearningFileVersion);
    bytes.assign(reinterpret_cast<const char*>(header), sizeof header);
  }
  return bytes;
}

bool replaceLearningFile(const std::filesystem::path& path, const std::string& bytes) {
  std::string why;
  if (zm::platform::replaceFile(path, bytes, &why)) return true;
  appendLogLine("The learning file " + path.string() + " could not be written (" + why + ")\r\n");
  return false;
}

}  // namespace

bool ensureLearningFile(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  // Only the size is looked at; the version is left to loadLearning.
  if (!ec && size > 0) return true;
  return replaceLearningFile(path, learningFileBytes(path));
}

bool appendLearningRecord(int fileIndex, const LearningRecord& record) {
  if (fileIndex < 0 || fileIndex >= kLearningFileCount) return false;
  const std::filesystem::path path = learningFilePath(kLearningFileNames[fileIndex]);
  if (path.empty()) return false;
  // The whole file is written anew, so that a full disk never leaves a
  // record cut in half at its end.
  std::string bytes = learningFileBytes(path);
  unsigned char encoded[kLearningRecordBytes];
  encodeLearningRecord(record, encoded);
  bytes.append(reinterpret_cast<const char*>(encoded), sizeof encoded);
  return replaceLearningFile(path, bytes);
}

void deleteLearningFiles() {
  // Takes the errors and is not looked at, so a file that is absent or cannot be removed does not
  // stop the rest.
  std::error_code ec;
  for (const char* name : kLearningFileNames)
    if (auto path = learningFilePath(name); !path.empty()) std::filesystem::remove(path, ec);
  for (const char* name : kOldLearningFileNames)
    if (auto path = learningFilePath(name); !path.empty()) std::filesystem::remove(path, ec);
}

}  // namespace cc
