/*
 * Settles the start settings on a profile store that the caller has opened and will close. One
 * function clears sections and writes defaults; the other reads language and folder, each with a
 * fallback. The folder fallback is written back at once, while a newly chosen language is only
 * returned.
 */
#include "player/program/start_settings.h"

#include <system_error>

#include "player/dialogs/choose_language_dialog.h"
#include "player/frame/frame_settings.h"
#include "platform/settings/profile_store.h"
#include "player/text/translated_text.h"

namespace zm {

namespace {

constexpr const char* kInstallDirectoryKey = "InstallDirectory";

}  // namespace

void resetSettingsForShift(CProfileStore& store) {
  for (const char* section : kShiftResetSections) store.writeString(section, nullptr, nullptr);
  writeShiftDefaults(store);
}

StartSettings readStartSettings(CProfileStore& store, const LanguageQuestion& askLanguage,
                                const std::filesystem::path& defaultFolder) {
  StartSettings out;
  out.language = storedLanguage(store.getInt(kOptionsSection, kLanguageKey, kLanguageNeverChosen));
  if (out.language == kLanguageNeverChosen) {
    // Calling an empty std::function would throw, so one is treated as a question that got no
    // answer.
    const std::uint32_t chosen = askLanguage ? askLanguage() : kLanguageNeverChosen;
    out.language = isLanguage(chosen) ? chosen : static_cast<std::uint32_t>(kEnglish);
  }
  const std::filesystem::path stored(store.getString(kOptionsSection, kInstallDirectoryKey, ""));
  if (stored.is_absolute()) {
    out.installDirectory = stored;
  } else {
    out.installDirectory = defaultFolder;
    if (!defaultFolder.empty()) store.writeString(kOptionsSection, kInstallDirectoryKey, defaultFolder.c_str());
  }
  // A folder that cannot be made shows later, where its files are opened.
  std::error_code ec;
  // With the error code passed in, a failure to create the folder does not throw and the start
  // goes on; a folder that already exists is no error.
  if (!out.installDirectory.empty()) std::filesystem::create_directories(out.installDirectory, ec);
  return out;
}

}  // namespace zm
