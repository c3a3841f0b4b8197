// What the program settles before its main frame exists: the Shift reset of
// the settings, the interface language (asked on the first start) and the
// folder of the books, the autosaved game and the database.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace zm {

class CProfileStore;

// The sections that Shift at start-up forgets.
inline constexpr const char* kShiftResetSections[] = {
    "Windows placement", "Analyze", "Database", "Pieces Value", "Search",
};

// Forgets the window placements and the analysis, database, piece value and
// search settings; the usual tool windows open again and the books are the
// standard ones. Every other option keeps its stored value.
void resetSettingsForShift(CProfileStore& store);

struct StartSettings {
  std::uint32_t language = 1;
  std::filesystem::path installDirectory;
};

// Asks for the interface language; 7 when no language was chosen.
using LanguageQuestion = std::function<std::uint32_t()>;

// The stored language, or the one the question gives when none was ever
// stored (English when it gives none; stored only when the program closes).
// The stored install folder, or `defaultFolder`, which is then stored; a
// stored folder that is not an absolute path counts as none. The folder is
// created when missing.
StartSettings readStartSettings(CProfileStore& store, const LanguageQuestion& askLanguage,
                                const std::filesystem::path& defaultFolder);

}  // namespace zm
