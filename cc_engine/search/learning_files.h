// The three learning files. They live in the program's per-user data folder,
// which the program hands over as an absolute path; without one no file is
// read or written and learning stays in memory.
#pragma once

#include <cstdint>
#include <filesystem>

#include "cc_engine/search/learning_table.h"

namespace cc {

constexpr std::uint32_t kLearningFileVersion = 3;
constexpr std::size_t kLearningHeaderBytes = 4;
constexpr std::size_t kLearningRecordBytes = 28;
constexpr int kLearningFileCount = 3;
// File 1 takes score changes below 100, file 2 below 300, file 3 the rest.
inline constexpr const char* kLearningFileNames[kLearningFileCount] = {
    "V6ZorPos1.bin", "V6ZorPos2.bin", "V6ZorPos3.bin"};
// Files of older versions, deleted together with the current ones.
inline constexpr const char* kOldLearningFileNames[] = {"V6ZorPos.lrn", "V6ZorPos1.lrn",
                                                        "V6ZorPos2.lrn", "V6ZorPos3.lrn"};

// Records read from each file by the last load.
extern std::uint32_t learningFileCounts[kLearningFileCount];

// The path of a file of the learning folder; empty while the folder is not an
// absolute path.
std::filesystem::path learningFilePath(const char* name);

// Empties the table and reads the three files into it, later records winning
// a shared slot. A file whose header is not 3 is skipped, and a partial record
// at the end of a file is ignored. Always 1.
int loadLearning();

// Appends one record to file `fileIndex` (0..2), creating the file with its
// header first. The file is replaced whole (platform/replace_file.h): a file
// that cannot be written stays as it was, the record is lost, and a log line
// says why. False then.
bool appendLearningRecord(int fileIndex, const LearningRecord& record);

// Makes sure the file exists and holds at least its header; false, with a log
// line, when it cannot be written.
bool ensureLearningFile(const std::filesystem::path& path);

// Deletes the learning files, current and old; the table stays as it is.
void deleteLearningFiles();

// The 28 file bytes of a record and back.
void encodeLearningRecord(const LearningRecord& record, unsigned char (&bytes)[kLearningRecordBytes]);
LearningRecord decodeLearningRecord(const unsigned char (&bytes)[kLearningRecordBytes]);

}  // namespace cc
