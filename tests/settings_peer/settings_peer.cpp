// A second program on the desktop program's settings, for the tests that
// need two real processes: it finds the settings where the program finds
// them (XDG_CONFIG_HOME) and says what it did on a line of its standard
// output.
//
//   settings_peer hold MS   take the lock a settings write takes and keep it
//                           until standard input closes, MS milliseconds at
//                           most; says "held" once it has it
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/file_lock.h"
#include "platform/settings/profile_store.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::strcmp(argv[1], "hold") != 0) {
    std::fprintf(stderr, "usage: settings_peer hold MS\n");
    return 2;
  }
  const std::filesystem::path file = zm::settingsFilePath(zm::kPlayerProgramKey);
  const zm::platform::FolderLock lock(file.parent_path());
  if (!lock.held()) {
    std::printf("failed %s\n", lock.error().c_str());
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  // Either end lets the lock go: the test's word, or the time.
  pollfd input{STDIN_FILENO, POLLIN, 0};
  ::poll(&input, 1, std::atoi(argv[2]));
  return 0;
}
