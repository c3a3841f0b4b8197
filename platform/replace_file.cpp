#include "platform/replace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace zm::platform {

namespace {

thread_local std::string lastError;

// The new file gets the old one's permissions, or the ordinary ones of a new
// file of the user; mkstemp alone would leave it private.
void copyPermissions(int fd, const std::filesystem::path& target) {
  struct stat old{};
  if (::stat(target.c_str(), &old) == 0) {
    ::fchmod(fd, old.st_mode & 07777);
    return;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
}

}  // namespace

FileReplacement::FileReplacement(const std::filesystem::path& target) : target_(target) {
  lastError.clear();
  if (target.empty() || !target.has_filename()) {
    fail("no file name", EINVAL);
    return;
  }
  std::string name = target.string() + ".XXXXXX";
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) {
    fail("cannot create a file in the folder", errno);
    return;
  }
  temporary_ = buffer.data();
  copyPermissions(fd, target);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    const int error = errno;
    ::close(fd);
    fail("cannot write", error);
  }
}

FileReplacement::~FileReplacement() {
  if (file_) std::fclose(file_);
  if (!temporary_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
  }
}

void FileReplacement::fail(const char* step, int error) {
  if (!error_.empty()) return;
  error_ = error != 0 ? std::strerror(error) : step;
  lastError = error_;
}

bool FileReplacement::write(const void* bytes, std::size_t size) {
  if (!ok()) return false;
  errno = 0;
  if (size != 0 && std::fwrite(bytes, 1, size, file_) != size) fail("write failed", errno);
  return ok();
}

bool FileReplacement::commit() {
  if (!ok()) return false;
  errno = 0;
  if (std::fflush(file_) != 0) fail("write failed", errno);
  if (ok() && ::fsync(::fileno(file_)) != 0) fail("write failed", errno);
  errno = 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!closed) fail("write failed", errno);
  if (!ok()) return false;
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    fail("cannot replace the file", errno);
    return false;
  }
  temporary_.clear();
  lastError.clear();
  return true;
}

bool replaceFile(const std::filesystem::path& target, std::string_view bytes, std::string* why) {
  FileReplacement file(target);
  const bool done = file.write(bytes) && file.commit();
  if (!done && why) *why = file.error();
  return done;
}

const std::string& lastReplaceError() { return lastError; }

}  // namespace zm::platform
