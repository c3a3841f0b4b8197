/*
 * Makes the temporary folder, points both variables into it, and deletes it afterwards.
 */
#include "tests/player/config_home.h"

#include <cstdlib>

namespace zm::test {

TemporaryConfigHome::TemporaryConfigHome() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "zm-config-XXXXXX").string();
  // mkdtemp writes the unique name over the XXXXXX in tmpl.
  if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
  root_ = tmpl;
  configHome_.set(root_.string());
  dataHome_.set((root_ / "data").string());
}

TemporaryConfigHome::~TemporaryConfigHome() {
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

}  // namespace zm::test
