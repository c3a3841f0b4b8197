#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>

#include "platform/replacement_temporaries.h"
#include "platform/system_calls/system_calls.h"

namespace zm::platform {

namespace {

namespace fs = std::filesystem;

thread_local std::string lastError;

// The systems give up on a chain of links after as many.
constexpr int kMostLinks = 40;

// The new file gets the old one's permissions, or the ordinary ones of a new
// file of the user; mkstemp alone would leave it private.
void copyPermissions(int fd, const fs::path& target) {
  struct stat old{};
  if (::stat(target.c_str(), &old) == 0) {
    ::fchmod(fd, old.st_mode & 07777);
    return;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
}

// Where writing `path` puts the bytes: the end of its chain of links, which
// need not exist yet (a link to a file still to be made stays a link). A
// relative link counts from the link's own folder, as the system counts it.
bool followLinks(fs::path& path) {
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::error_code ec;
    const fs::path to = fs::read_symlink(path, ec);
    if (ec) return true;
    path = to.is_absolute() ? to : path.parent_path() / to;
  }
  return false;
}

// A file the user may not write: no write permission for anyone (which
// the superuser would pass over), or none for this user.
bool isReadOnly(const fs::path& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

std::string uniquePart() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::mt19937 random{std::random_device{}()};
  std::string unique(6, ' ');
  for (char& c : unique) c = kLetters[random() % (sizeof kLetters - 1)];
  return unique;
}

}  // namespace

FileReplacement::FileReplacement(const fs::path& target) : target_(target) {
  lastError.clear();
  if (target.empty() || !target.has_filename()) {
    fail("no file name", EINVAL);
    return;
  }
  // A file kept elsewhere behind a link (settings kept with the user's other
  // dotfiles) is replaced where it lives; the link stays a link.
  if (!followLinks(target_)) {
    fail("cannot follow the link", ELOOP);
    return;
  }
  if (refuseOtherThanFile()) return;
  if (isReadOnly(target_)) {
    fail(kReadOnlyReason, 0);
    return;
  }
  removeLeftoverTemporaries(target_);
  std::string name = temporaryPath(target_, "XXXXXX").string();
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) {
    fail("cannot create a file in the folder", errno);
    return;
  }
  temporary_ = buffer.data();
  // The lock shows the temporary in use to writers that cannot see this
  // process by its number; where locks are not to be had, the name does.
  // Held through a descriptor of its own, it outlasts the stream's closing.
  locked_ = sys::lockFile(fd, LOCK_EX | LOCK_NB) == 0;
  held_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (held_ < 0) locked_ = false;
  copyPermissions(fd, target_);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    const int error = errno;
    ::close(fd);
    fail("cannot write", error);
  }
}

FileReplacement::~FileReplacement() {
  if (file_) std::fclose(file_);
  if (held_ >= 0) ::close(held_);
  std::error_code ignored;
  if (!temporary_.empty()) fs::remove(temporary_, ignored);
  if (!kept_.empty()) fs::remove(kept_, ignored);
}

void FileReplacement::fail(const char* step, int error) {
  if (!error_.empty()) return;
  error_ = error != 0 ? std::strerror(error) : step;
  lastError = error_;
}

bool FileReplacement::write(const void* bytes, std::size_t size) {
  if (!ok()) return false;
  errno = 0;
  if (size != 0 && sys::writeStream(bytes, size, file_) != size) fail("write failed", errno);
  return ok();
}

// Only a regular file, or a name with nothing behind it yet, is replaced:
// the rename would put a file in the place of a pipe or a device and say the
// bytes were saved. True (and failed) for anything else.
bool FileReplacement::refuseOtherThanFile() {
  struct stat st{};
  if (::stat(target_.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return false;
  if (S_ISDIR(st.st_mode)) fail("", EISDIR);
  else fail(kNotARegularFileReason, 0);
  return true;
}

// Whether there is an old file, which is kept under a second name of its own
// (kept_), so that it can come back should the rename not reach the disk.
// Where the file system has no such names, the replacement goes on without.
bool FileReplacement::keepOldFile() {
  struct stat st{};
  if (::lstat(target_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path kept = temporaryPath(target_, uniquePart());
    if (::link(target_.c_str(), kept.c_str()) == 0) {
      kept_ = kept;
      return true;
    }
    if (errno != EEXIST) return true;
  }
  return true;
}

// The rename is in the folder, not in the file: until the folder is on the
// disk, a power cut can bring the old file back.
bool FileReplacement::syncFolder(int& error) const {
  fs::path folder = target_.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened for reading cannot be flushed either;
  // the file's own bytes are on the disk.
  if (fd < 0) return true;
  errno = 0;
  const bool synced = sys::syncFile(fd) == 0 || errno == EINVAL;  // a file system without it
  error = errno;
  ::close(fd);
  return synced;
}

bool FileReplacement::commit() {
  if (!ok()) return false;
  errno = 0;
  if (std::fflush(file_) != 0) fail("write failed", errno);
  errno = 0;
  if (ok() && sys::syncFile(::fileno(file_)) != 0) fail("write failed", errno);
  errno = 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!closed) fail("write failed", errno);
  // Checked again: whatever took the name while the bytes were written.
  if (!ok() || refuseOtherThanFile()) return false;
  const bool hadOldFile = keepOldFile();
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    fail("cannot replace the file", errno);
    return false;
  }
  temporary_.clear();
  if (int error = 0; !syncFolder(error)) {
    // Put the old file back, or take the new one away, as it was before,
    // when nobody can have written into the new one. An old file that could
    // not be kept has gone; the new one then stays.
    if (locked_) {
      if (!kept_.empty() && ::rename(kept_.c_str(), target_.c_str()) == 0)
        kept_.clear();
      else if (!hadOldFile)
        ::unlink(target_.c_str());
    }
    fail("cannot replace the file", error);
    return false;
  }
  if (!kept_.empty()) {
    ::unlink(kept_.c_str());
    kept_.clear();
  }
  lastError.clear();
  return true;
}

bool replaceFile(const fs::path& target, std::string_view bytes, std::string* why) {
  FileReplacement file(target);
  const bool done = file.write(bytes) && file.commit();
  if (!done && why) *why = file.error();
  return done;
}

int FileReplacement::takeFile(bool& exclusive) {
  exclusive = locked_;
  const int fd = ok() && temporary_.empty() ? held_ : -1;
  if (fd >= 0) held_ = -1;
  return fd;
}

const std::string& lastReplaceError() { return lastError; }

}  // namespace zm::platform
