/*
 * Moves the settings between the profile store and a plain struct, and turns raw depth text into a
 * number. Reading and writing each open the store under the same key and close it again. Depth is
 * limited on reading and on parsing, while writing stores the value it is given.
 */
#include "book_builder/dialog/tomesmith_settings.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "book_builder/game_collection.h"
#include "cc_engine/position/ply_record.h"
#include "platform/settings/profile_store.h"

namespace bb {

namespace {

constexpr const char* kSection = "Options";

}  // namespace

TomesmithSettings readSettings(const std::string& currentFolder, bool resetFolders) {
  zm::CProfileStore store;
  store.open(kTomesmithProgramKey);
  // Stored before the reads below, so that they return the fresh values; BookDepth keeps its
  // stored value.
  if (resetFolders) {
    store.writeString(kSection, "WorkDir", currentFolder.c_str());
    store.writeString(kSection, "WorkFile", kDefaultWorkFile);
  }
  TomesmithSettings s;
  s.workDir = store.getString(kSection, "WorkDir", currentFolder).substr(0, kMaxWorkDirLength);
  s.workFile = store.getString(kSection, "WorkFile", kDefaultWorkFile);
  s.bookDepth = std::clamp(store.getInt(kSection, "BookDepth", kDefaultBookDepth), 0, cc::kGamePlies);
  store.close();
  return s;
}

bool writeSettings(const TomesmithSettings& settings) {
  zm::CProfileStore store;
  if (!store.open(kTomesmithProgramKey)) return false;
  bool ok = store.writeString(kSection, "WorkDir", settings.workDir.c_str());
  // The call stands before && so that it runs even when an earlier write failed.
  ok = store.writeString(kSection, "WorkFile", settings.workFile.c_str()) && ok;
  ok = store.writeInt(kSection, "BookDepth", settings.bookDepth) && ok;
  return store.close() && ok;
}

std::int32_t parseDepth(std::string_view text) {
  text = text.substr(0, kMaxDepthTextLength);
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  // Capping after every digit keeps the value from overflowing however many digits follow; "12x"
  // gives 1, then 12, and stops at x.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), cc::kGamePlies);
  return negative ? 0 : static_cast<std::int32_t>(value);
}

void createCategoryFolders(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  std::error_code ignored;
  // With the error code passed, a folder that cannot be made does not throw and the loop goes on.
  for (const BookCategory& c : kCategories) std::filesystem::create_directories(folder / c.folder, ignored);
}

}  // namespace bb
