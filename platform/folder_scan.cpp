/*
 * Lists a folder's regular files by name pattern, in an order that does not depend on the file
 * system. The public scan checks its arguments once, then a recursive walk reads one folder
 * completely, sorts what matched and only then calls back or descends. Files the callback adds to
 * a folder being reported are therefore not picked up.
 */
#include "platform/folder_scan.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace zm {

namespace {

// Bytes outside A to Z stay as they are, so accented letters in UTF-8 match only in the same case.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Iterative matching with one backtrack point: linear in practice, and no
// pattern of many stars can make it blow up.
bool wildcardMatch(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0;
  std::size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || lowerAscii(pattern[p]) == lowerAscii(name[n]))) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      // Lets the last star swallow one more byte and retries: "aab" against "*ab" fails at the
      // second 'a', restarts at n = 1 and matches.
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

struct Entry {
  std::string name;
  bool isFolder;
};

void walk(const std::filesystem::path& folder, std::string_view pattern, bool recursive,
          const FoundFile& found) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  if (ec) return;
  std::vector<Entry> entries;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    // Entries gathered before a read error are still reported.
    if (ec) break;
    // symlink_status: a link is reported as a link, never as what it points to.
    const fs::file_status status = it->symlink_status(ec);
    if (ec) continue;
    const bool isFolder = fs::is_directory(status);
    if (!isFolder && !fs::is_regular_file(status)) continue;
    std::string name = it->path().filename().string();
    if (!matchesFilePattern(name, pattern)) continue;
    entries.push_back({std::move(name), isFolder});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
  for (const Entry& e : entries) {
    const fs::path path = folder / e.name;
    if (!e.isFolder) {
      found(path);
    } else if (recursive) {
      walk(path, pattern, recursive, found);
    }
  }
}

}  // namespace

bool matchesFilePattern(std::string_view name, std::string_view pattern) {
  // Matched as a plain wildcard, this would demand a dot and miss "README".
  if (pattern == "*.*") return true;
  return wildcardMatch(name, pattern);
}

void scanFolderForFiles(const std::filesystem::path& folder, std::string_view pattern,
                        bool recursive, const FoundFile& found) {
  // Calling an empty std::function would throw.
  if (folder.empty() || !found) return;
  walk(folder, pattern, recursive, found);
}

}  // namespace zm
