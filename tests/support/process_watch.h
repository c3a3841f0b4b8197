// What the system says of other processes, for the tests of two programs
// that wait on one file: who holds or waits for a lock, and who is stopped.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_lock.h"

namespace cc::test {

// The lines of /proc/locks: "ID: [->] KIND ADVISORY MODE PID MAJOR:MINOR:INODE START END".
inline std::vector<std::string> systemLocks() {
  std::ifstream locks("/proc/locks");
  std::vector<std::string> lines;
  for (std::string line; std::getline(locks, line);) lines.push_back(line);
  return lines;
}

// The words of a line of /proc/locks from its kind on: KIND ADVISORY MODE
// PID DEVICE START END, whether or not the line is a wait ("->").
inline std::vector<std::string> lockWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  if (!words.empty()) words.erase(words.begin());  // "ID:"
  if (!words.empty() && words.front() == "->") words.erase(words.begin());
  return words;
}

// Whether a line of /proc/locks is of the file numbered `inode`.
inline bool lockOfFile(const std::vector<std::string>& words, ino_t inode) {
  const std::string number = ":" + std::to_string(inode);
  return words.size() >= 5 && words[4].size() > number.size() &&
         words[4].compare(words[4].size() - number.size(), number.size(), number) == 0;
}

// Every line of /proc/locks of process `pid`, held or waited for: none once
// it holds no lock and waits for none.
inline std::vector<std::string> locksOf(pid_t pid) {
  std::vector<std::string> found;
  for (const std::string& line : systemLocks()) {
    const std::vector<std::string> words = lockWords(line);
    if (words.size() >= 4 && words[3] == std::to_string(pid)) found.push_back(line);
  }
  return found;
}

// Whether process `pid` holds the exclusive lock (flock) of the file
// numbered `inode`.
inline bool holdsFileLock(pid_t pid, ino_t inode) {
  for (const std::string& line : systemLocks()) {
    if (line.find("->") != std::string::npos) continue;
    const std::vector<std::string> words = lockWords(line);
    if (words.size() >= 5 && words[0] == "FLOCK" && words[2] == "WRITE" && words[3] == std::to_string(pid) &&
        lockOfFile(words, inode))
      return true;
  }
  return false;
}

// Whether a program waits for the lock of the file numbered `inode`: it
// holds the file's turn (a record lock on its turn byte), or the system
// keeps it blocked there (a line with an arrow).
inline bool lockWaitedFor(ino_t inode) {
  const std::string turn = std::to_string(zm::platform::kTurnByte);
  for (const std::string& line : systemLocks()) {
    const std::vector<std::string> words = lockWords(line);
    if (!lockOfFile(words, inode)) continue;
    if (line.find("-> FLOCK") != std::string::npos) return true;
    if (words[0] != "FLOCK" && words.size() >= 6 && words[5] == turn) return true;
  }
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

// The state of process `pid` as /proc/PID/stat gives it, behind the name in
// brackets: 'T' stopped by a signal, 't' held by a tracer (a debugger), ...;
// '?' when it cannot be read.
inline char processState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  const std::size_t name = stat.rfind(')');
  return name != std::string::npos && name + 2 < stat.size() ? stat[name + 2] : '?';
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
