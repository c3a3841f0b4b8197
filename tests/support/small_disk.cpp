#include "tests/support/small_disk.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace cc::test {

namespace {

const char* const fillerName = ".filler";

std::string failure(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

SmallDisk::SmallDisk(std::size_t bytes) {
  folder_ = std::filesystem::temp_directory_path() /
            ("zm-small-disk-" + std::to_string(::getpid()) + "-" +
             std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) {
    whyNot_ = "cannot make " + folder_.string() + ": " + ec.message();
    return;
  }
  // The mount must never reach the machine's own namespace: a namespace of
  // our own, with every mount in it private.
  if (::unshare(CLONE_NEWNS) != 0) {
    whyNot_ = failure("unshare(CLONE_NEWNS)");
    return;
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    whyNot_ = failure("making mounts private");
    return;
  }
  const std::string options = "size=" + std::to_string(bytes);
  if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    whyNot_ = failure("mounting a tmpfs");
    return;
  }
  ready_ = true;
}

SmallDisk::~SmallDisk() {
  std::error_code ec;
  if (ready_) ::umount2(folder_.c_str(), MNT_DETACH);
  std::filesystem::remove_all(folder_, ec);
}

void SmallDisk::fill() {
  std::ofstream filler(folder_ / fillerName, std::ios::binary | std::ios::app);
  const std::vector<char> block(4096, '\0');
  // A tmpfs refuses a write once its pages are gone; then a byte at a time
  // takes what is left of the last page.
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) &&
         filler.flush()) {
  }
  filler.clear();
  while (filler.put('\0') && filler.flush()) {
  }
}

void SmallDisk::makeRoom() {
  std::error_code ec;
  std::filesystem::remove(folder_ / fillerName, ec);
}

}  // namespace cc::test
