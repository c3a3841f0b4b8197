// A fresh configuration folder for one test: XDG_CONFIG_HOME points into a
// new temporary folder while the object lives, and XDG_DATA_HOME to its
// "data" subfolder, so that no test touches the user's own files.
#pragma once

#include <filesystem>

#include "tests/support/environment_variable.h"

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
  cc::test::EnvironmentVariable configHome_{"XDG_CONFIG_HOME"};
  cc::test::EnvironmentVariable dataHome_{"XDG_DATA_HOME"};
};

}  // namespace zm::test
