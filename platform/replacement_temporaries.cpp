#include "platform/replacement_temporaries.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

namespace zm::platform {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMarker = ".zmtmp-";
constexpr std::size_t kBootDigits = 8;
constexpr std::size_t kUniqueLength = 6;
// The longest file name the systems take, and the longest tail a temporary
// adds: the marker, the boot, a 32-bit process number, a 64-bit start and
// the unique part, with their dashes.
constexpr std::size_t kNameMax = 255;
constexpr std::size_t kTailMax = kMarker.size() + kBootDigits + 1 + 10 + 1 + 20 + 1 + kUniqueLength;

std::string bootTag() {
  std::string id;
  std::ifstream("/proc/sys/kernel/random/boot_id") >> id;
  std::string tag;
  for (char c : id) {
    if (tag.size() == kBootDigits) break;
    if (std::isxdigit(static_cast<unsigned char>(c))) tag += c;
  }
  return tag.size() == kBootDigits ? tag : std::string(kBootDigits, '0');
}

// Field 22 of /proc/<pid>/stat, the process's start in clock ticks since the
// boot; the name field before it may hold blanks and parentheses, so the
// fields are counted from its closing one. Empty when the process is gone or
// the system does not say; `gone` tells which.
std::optional<std::uint64_t> startOf(const std::string& pid, bool& gone) {
  gone = false;
  const std::string path = "/proc/" + pid + "/stat";
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    gone = errno == ENOENT || errno == ESRCH;
    return std::nullopt;
  }
  char buffer[1024];
  const ssize_t got = ::read(fd, buffer, sizeof buffer);
  ::close(fd);
  if (got <= 0) {
    gone = got < 0 && errno == ESRCH;
    return std::nullopt;
  }
  const std::string_view stat(buffer, static_cast<std::size_t>(got));
  const std::size_t close = stat.rfind(')');
  if (close == std::string_view::npos) return std::nullopt;
  std::size_t at = close + 1;
  for (int field = 3; field <= 22; ++field) {
    while (at < stat.size() && stat[at] == ' ') ++at;
    std::size_t end = at;
    while (end < stat.size() && stat[end] != ' ' && stat[end] != '\n') ++end;
    if (end == at) return std::nullopt;
    if (field == 22) {
      std::uint64_t value = 0;
      for (std::size_t i = at; i < end; ++i) {
        if (stat[i] < '0' || stat[i] > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(stat[i] - '0');
      }
      return value;
    }
    at = end;
  }
  return std::nullopt;
}

const std::string& thisBoot() {
  static const std::string boot = bootTag();
  return boot;
}

// "<boot>-<pid>-<start>" of this process; the process number is read at
// each call, since a child made by fork is another writer.
std::string thisWriter() {
  const std::string pid = std::to_string(::getpid());
  bool gone = false;
  const std::optional<std::uint64_t> start = startOf("self", gone);
  return thisBoot() + "-" + pid + "-" + std::to_string(start.value_or(0));
}

std::uint64_t nameHash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a
  for (unsigned char c : name) hash = (hash ^ c) * 1099511628211u;
  return hash;
}

// A decimal number of digits alone that fits 64 bits.
std::optional<std::uint64_t> numberOf(std::string_view s) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

bool isUniquePart(std::string_view s) {
  if (s.size() != kUniqueLength) return false;
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

struct Writer {
  std::string boot;
  std::uint64_t pid = 0, start = 0;
};

// The writer a temporary's name gives after the prefix, when the rest of the
// name follows the pattern exactly.
std::optional<Writer> writerOf(std::string_view rest) {
  const std::size_t a = rest.find('-');
  if (a == std::string_view::npos) return std::nullopt;
  const std::size_t b = rest.find('-', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  const std::size_t c = rest.find('-', b + 1);
  if (c == std::string_view::npos) return std::nullopt;
  const std::string_view boot = rest.substr(0, a), pid = rest.substr(a + 1, b - a - 1),
                         start = rest.substr(b + 1, c - b - 1), unique = rest.substr(c + 1);
  if (boot.size() != kBootDigits) return std::nullopt;
  for (char ch : boot)
    if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
  const std::optional<std::uint64_t> number = numberOf(pid), began = numberOf(start);
  if (!number || !began || !isUniquePart(unique)) return std::nullopt;
  return Writer{std::string(boot), *number, *began};
}

// Whether the name's writer is certainly gone. In doubt (no /proc, a process
// the system will not describe) it is taken to run.
bool writerIsGone(const Writer& w) {
  if (w.boot != thisBoot()) return true;
  // No process ever has such a number.
  if (w.pid == 0 || w.pid > 0x7FFFFFFF) return true;
  if (::kill(static_cast<pid_t>(w.pid), 0) != 0 && errno == ESRCH) return true;
  bool gone = false;
  const std::optional<std::uint64_t> start = startOf(std::to_string(w.pid), gone);
  if (gone) return true;
  // The number may belong to another process now, started after the writer.
  return start && w.start != 0 && *start != w.start;
}

// Removes the temporary `name` of `folder` when it is a regular file of this
// user that no running writer holds locked.
void removeUnlocked(const fs::path& folder, const std::string& name) {
  const fs::path path = folder / name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st{};
  // A writer on another machine of a shared folder, or in another process
  // namespace, is not seen by its number; its lock still shows. Where locks
  // are not to be had the name alone decides.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
      !(::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)) {
    ::unlink(path.c_str());
  }
  ::close(fd);
}

}  // namespace

std::string temporaryPrefix(const fs::path& target) {
  std::string name = target.filename().string();
  if (name.size() + kTailMax > kNameMax) {
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(nameHash(name)));
    name = name.substr(0, kNameMax - kTailMax - 17) + "~" + hash;
  }
  return name + std::string(kMarker);
}

fs::path temporaryPath(const fs::path& target, const std::string& unique) {
  return target.parent_path() / (temporaryPrefix(target) + thisWriter() + "-" + unique);
}

void removeLeftoverTemporaries(const fs::path& target) {
  const std::string prefix = temporaryPrefix(target);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  fs::directory_iterator entries(folder, ec);
  for (const fs::directory_iterator end; !ec && entries != end; entries.increment(ec)) {
    const std::string name = entries->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    const std::optional<Writer> writer = writerOf(std::string_view(name).substr(prefix.size()));
    if (writer && writerIsGone(*writer)) removeUnlocked(folder, name);
  }
}

}  // namespace zm::platform
