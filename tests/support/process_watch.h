// What the system says of other processes, for the tests of two programs
// that wait on one file: who waits for a lock, and who is stopped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace cc::test {

// Whether a program waits, blocked, for the lock of the file numbered
// `inode`: the system lists each such wait in /proc/locks with an arrow.
inline bool lockWaitedFor(ino_t inode) {
  std::ifstream locks("/proc/locks");
  const std::string number = ":" + std::to_string(inode) + " ";
  std::string line;
  while (std::getline(locks, line))
    if (line.find("-> FLOCK") != std::string::npos && line.find(number) != std::string::npos) return true;
  return false;
}

// Whether process `pid` is stopped (by SIGSTOP, say): its state in
// /proc/PID/stat, behind the name in brackets, is "T".
inline bool processStopped(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  const std::size_t name = stat.rfind(')');
  return name != std::string::npos && stat.compare(name + 1, 3, " T ") == 0;
}

// Polls `done` until it holds or `bound` has passed; whether it held.
template <class Condition>
bool eventually(Condition done, std::chrono::milliseconds bound = std::chrono::seconds(60)) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace cc::test
