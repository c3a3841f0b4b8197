// A fresh configuration folder for one test: XDG_CONFIG_HOME points into a
// new temporary folder while the object lives, and XDG_DATA_HOME to its
// "data" subfolder, so that no test touches the user's own files.
#pragma once

#include <filesystem>
#include <string>

namespace zm::test {

class TemporaryConfigHome {
 public:
  TemporaryConfigHome();
  ~TemporaryConfigHome();
  TemporaryConfigHome(const TemporaryConfigHome&) = delete;
  TemporaryConfigHome& operator=(const TemporaryConfigHome&) = delete;

  const std::filesystem::path& path() const { return root_; }

 private:
  std::filesystem::path root_;
  std::string saved_;
  bool hadValue_ = false;
  std::string savedData_;
  bool hadData_ = false;
};

}  // namespace zm::test
