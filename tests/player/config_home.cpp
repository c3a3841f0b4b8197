#include "tests/player/config_home.h"

#include <cstdlib>

namespace zm::test {

TemporaryConfigHome::TemporaryConfigHome() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zm-config-XXXXXX").string();
  if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
  root_ = tmpl;
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
    hadValue_ = true;
    saved_ = old;
  }
  ::setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
  if (const char* old = std::getenv("XDG_DATA_HOME")) {
    hadData_ = true;
    savedData_ = old;
  }
  ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
}

TemporaryConfigHome::~TemporaryConfigHome() {
  if (hadValue_) {
    ::setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_HOME");
  }
  if (hadData_) {
    ::setenv("XDG_DATA_HOME", savedData_.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

}  // namespace zm::test
