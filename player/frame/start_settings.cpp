/*
 * Prepares what must be known before the main frame exists: the language and the folder for the
 * program's files. Stored values are used where they are valid, else replaced by a question or a
 * default. The Shift reset writes defaults back to the same store, so it has to run before the
 * settings are read to take effect in that run.
 */
#include "player/frame/start_settings.h"

#include <system_error>

#include "player/dialogs/choose_language_dialog.h"
#include "player/frame/frame_settings.h"
#include "player/frame/tool_windows.h"
#include "platform/settings/profile_store.h"
#include "player/text/translated_text.h"

namespace zm {

namespace {

constexpr const char* kInstallDirectoryKey = "InstallDirectory";

}  // namespace

void resetSettingsForShift(CProfileStore& store) {
  for (const char* section : kShiftResetSections) store.writeString(section, nullptr, nullptr);
  for (const ToolWindow window :
       {ToolWindow::Thinking, ToolWindow::Clock, ToolWindow::EvaluationGraph, ToolWindow::MoveList}) {
    // These are the four kinds whose row has openByDefault 1; a default changed in the rows must
    // be changed in this list too.
    store.writeInt(kOptionsSection, toolWindowNames(window).optionsFlag, 1);
  }
  const FrameSettings standard;
  store.writeString(kOptionsSection, "Book1", standard.engine.book1.c_str());
  store.writeString(kOptionsSection, "Book2", standard.engine.book2.c_str());
  store.writeInt(kOptionsSection, "Book Mode 1", standard.engine.bookModes[0]);
  store.writeInt(kOptionsSection, "Book Mode 2", standard.engine.bookModes[1]);
}

StartSettings readStartSettings(CProfileStore& store, const LanguageQuestion& askLanguage,
                                const std::filesystem::path& defaultFolder) {
  StartSettings out;
  out.language = storedLanguage(store.getInt(kOptionsSection, "Language", kLanguageNeverChosen));
  if (out.language == kLanguageNeverChosen) {
    const std::uint32_t chosen = askLanguage ? askLanguage() : kLanguageNeverChosen;
    // With no question to ask, or an answer that is not a language, English is taken. The choice
    // is not stored here.
    out.language = isLanguage(chosen) ? chosen : static_cast<std::uint32_t>(kEnglish);
  }
  const std::filesystem::path stored(store.getString(kOptionsSection, kInstallDirectoryKey, ""));
  // An empty or relative path counts as none, since a relative one would change with the working
  // directory.
  if (stored.is_absolute()) {
    out.installDirectory = stored;
  } else {
    out.installDirectory = defaultFolder;
    if (!defaultFolder.empty()) store.writeString(kOptionsSection, kInstallDirectoryKey, defaultFolder.c_str());
  }
  // A folder that cannot be made shows later, where its files are opened.
  std::error_code ec;
  if (!out.installDirectory.empty()) std::filesystem::create_directories(out.installDirectory, ec);
  return out;
}

}  // namespace zm
