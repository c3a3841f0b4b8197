// A small disk for tests that run a writer out of space: a tmpfs of a fixed
// size, mounted in a mount namespace of the test process's own so that
// nothing outside the process sees it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace cc::test {

class SmallDisk {
public:
  // Mounts a tmpfs of `bytes` bytes on a fresh folder. Mounting needs the
  // right to make a mount namespace (root, or a sandbox that allows it);
  // where it is refused, ready() is false and whyNot() says why.
  explicit SmallDisk(std::size_t bytes = 256 * 1024);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool ready() const { return ready_; }
  const std::string& whyNot() const { return whyNot_; }
  const std::filesystem::path& folder() const { return folder_; }

  // Takes every byte still free, so that the next write of any size fails;
  // makeRoom() gives the space back.
  void fill();
  void makeRoom();

private:
  std::filesystem::path folder_;
  std::string whyNot_;
  bool ready_ = false;
};

}  // namespace cc::test

// Skips the current test, with the reason, where no small disk can be had.
#define ZM_NEED_SMALL_DISK(disk) \
  if (!(disk).ready()) GTEST_SKIP() << "no small disk: " << (disk).whyNot()
