// Every file the programs write goes through here: the new bytes go to a
// fresh file in the target's folder, are flushed to the disk, and only then
// renamed over the target, and the folder is flushed too. Whatever fails on
// the way, the old file stays as it was, byte for byte, and the caller
// learns why. The new file is held under its exclusive lock (flock) from
// its making to the end of the replacement, or to the caller that takes it:
// no program that locks the target before it writes (the game database)
// writes into it before the replacement is done with it, so that putting
// the old file back, when the folder's flush fails after the rename, loses
// nobody's change. Where that lock cannot be had, the new file stays once
// renamed, and the failed flush is said. A target that is a link is replaced where the link points (or
// would point, when nothing is there yet), and the link stays. A read-only
// target is refused, as editors refuse it, and so is one that is no regular
// file (a folder, a pipe, a device). The temporaries that writers
// which died left of the target are removed first
// (platform/replacement_temporaries.h).
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace zm::platform {

// The reason given for a target the user may not write.
inline constexpr const char* kReadOnlyReason = "the file is read-only";
// The reason given for a target that is a pipe, a device or the like: the
// bytes would not be kept there, and a file put in its place would take it
// away from whatever uses it. (A folder is refused with the system's reason.)
inline constexpr const char* kNotARegularFileReason = "it is not a regular file";

// A replacement in progress. Bytes are written in any number of pieces; the
// target changes only at commit(). Destroyed without a commit, the temporary
// file is removed and the target is untouched.
class FileReplacement {
 public:
  explicit FileReplacement(const std::filesystem::path& target);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // False once anything has failed; error() then says what.
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  bool write(const void* bytes, std::size_t size);
  bool write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }
  // Flushes, closes and renames over the target. True when the target now
  // holds exactly the bytes written.
  bool commit();
  // After a commit: a descriptor of the new file, open for reading and
  // writing, which the caller closes; `exclusive` tells whether its
  // exclusive lock is held on it. -1 when there is none.
  int takeFile(bool& exclusive);

 private:
  void fail(const char* step, int error);
  bool refuseOtherThanFile();
  bool keepOldFile();
  bool syncFolder(int& error) const;

  std::filesystem::path target_;
  std::filesystem::path temporary_;
  // A second name of the old file while the rename is not yet on the disk.
  std::filesystem::path kept_;
  std::FILE* file_ = nullptr;
  // The new file beside file_, which outlives its closing, and whether its
  // exclusive lock is held through it.
  int held_ = -1;
  bool locked_ = false;
  std::string error_;
};

// Replaces `target` with `bytes` in one go; on failure `why` (when given) gets
// the reason, a text for the user ("No space left on device", ...).
bool replaceFile(const std::filesystem::path& target, std::string_view bytes, std::string* why = nullptr);

// The reason of the last failed replacement on this thread, for callers whose
// results are plain codes; empty after a success.
const std::string& lastReplaceError();

}  // namespace zm::platform
