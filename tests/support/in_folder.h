// The given folder as the current one while it lives: a name without a dot
// is then one relative to it, as the folder's own path may hold a dot (a
// temporary folder such as /tmp/build.1), which a reader takes for an
// extension as it would in any path the user gives.
#pragma once

#include <filesystem>

namespace cc::test {

class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder) : before_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(before_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path before_;
};

}  // namespace cc::test
