// A file that other programs change while this one reads it: the game
// database. It is kept open from one operation to the next, so that what was
// read stays readable from the very file it came from, even after another
// program renamed a new file over its name; each change is made under an
// exclusive lock on the file the name points to at that moment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/file_lock.h"

namespace zm::platform {

// What tells one state of a file from another.
struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  // When the file's inode last changed: no program can set it back, as a
  // copy that keeps its source's times sets the modification time.
  std::int64_t changedNs = 0;
  // Which opening of a SharedFile the stamp is of: a number no other opening
  // in this program gets; 0 for a stamp of a name. The file system's numbers
  // cannot tell a file from one made after it was gone: a freed inode number
  // is handed to the next new file at once on some file systems. A file held
  // open all along is the same file by construction.
  std::uint64_t opening = 0;

  bool sameOpening(const FileStamp& other) const { return exists && opening != 0 && opening == other.opening; }
  bool operator==(const FileStamp&) const = default;
};

// The file `path` names now (links followed); `exists` false when none.
FileStamp stampOf(const std::filesystem::path& path);

class SharedFile {
 public:
  SharedFile() = default;
  ~SharedFile();
  SharedFile(const SharedFile&) = delete;
  SharedFile& operator=(const SharedFile&) = delete;

  // Opens the regular file `path` names, for writing too when the system
  // allows it; with `create` a missing file is made, empty. False, with
  // error() saying why, when it cannot be opened or is no regular file.
  bool open(const std::filesystem::path& path, bool create);
  void close();
  bool isOpen() const { return fd_ >= 0; }
  const std::filesystem::path& path() const { return path_; }

  // Locks the file its path names once the lock is had: each try is of the
  // file the path names at that moment, so that a file another program
  // renamed over the path, or a path left with none (made anew with
  // `create`), takes the place of the one held. False, with error(), when
  // the wait passes its bound or no file can be had. A lock of the kind
  // already held is kept as it is.
  bool lock(LockKind kind, const LockWait& wait, bool create = false);
  void unlock();
  // Holds the descriptor `fd` of the file the path names now, of a
  // replacement this program renamed there (FileReplacement::takeFile),
  // in place of the file held so far; with `exclusive`, its exclusive lock
  // is held on it already.
  void adopt(int fd, bool exclusive);

  // Of the open file; `exists` false when none is open.
  FileStamp stamp() const;
  // A new number for every file opened, 0 while none is.
  std::uint64_t opening() const { return fd_ >= 0 ? opening_ : 0; }

  // Bytes read at `offset`; fewer than `size` at the end of the file.
  std::size_t read(std::uint64_t offset, void* bytes, std::size_t size) const;
  // All of the bytes, or false with error().
  bool write(std::uint64_t offset, const void* bytes, std::size_t size);
  bool truncate(std::uint64_t size);

  const std::string& error() const { return error_; }

  // Whether the path names the very file held open: both are there, so no
  // other file can have its number.
  bool pathNamesOpenFile() const;

 private:
  bool fail(int error);

  std::filesystem::path path_;
  int fd_ = -1;
  std::uint64_t opening_ = 0;
  bool writable_ = false;
  // Why the file was opened for reading only, said when a write is asked.
  int readOnlyError_ = 0;
  bool locked_ = false;
  LockKind lockKind_ = LockKind::Shared;
  std::string error_;
};

}  // namespace zm::platform
