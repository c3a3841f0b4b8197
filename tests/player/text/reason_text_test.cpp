#include "player/text/reason_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/records/database/game_database.h"
#include "platform/replace_file.h"
#include "player/text/translated_text.h"

namespace zm {
namespace {

class ReasonText : public ::testing::Test {
 protected:
  void TearDown() override { cc::setLanguage(language_); }
  const std::uint32_t language_ = languageIndex();
};

// Every reason the programs and the database give themselves, as they give it.
const std::vector<std::string> kOwnReasons = {
    platform::kReadOnlyReason,
    platform::kNotARegularFileReason,
    cc::kNoFileChosenReason,
    cc::kLargestSizeReason,
    cc::kReadBackDiffersReason,
    cc::kDatabaseNotReadReason,
    cc::kNewFileNotWrittenReason,
    "another program kept the file locked for 1 second",
    "another program kept the file locked for 12 seconds",
    "another program kept the file locked for 0.5 seconds",
    "another program kept the file locked for 2.25 seconds",
};

// In English the user reads the reason as it was given; in every other
// language of the interface, a text of that language.
TEST_F(ReasonText, TheProgramsOwnReasonsAreInEveryLanguageOfTheInterface) {
  for (const std::string& reason : kOwnReasons) {
    cc::setLanguage(kEnglish);
    EXPECT_EQ(reasonText(reason).utf8_string(), reason);
    for (std::uint32_t language = 0; language < kLanguageCount; ++language) {
      if (language == kEnglish) continue;
      cc::setLanguage(language);
      const wxString text = reasonText(reason);
      EXPECT_FALSE(text.empty()) << reason << " in language " << language;
      EXPECT_NE(text.utf8_string(), reason) << reason << " in language " << language;
    }
  }
  cc::setLanguage(kFrench);
  EXPECT_EQ(reasonText("another program kept the file locked for 1 second").utf8_string(),
            "un autre programme a gard\xC3\xA9 le fichier verrouill\xC3\xA9 pendant 1 seconde");
  EXPECT_EQ(reasonText("another program kept the file locked for 12 seconds").utf8_string(),
            "un autre programme a gard\xC3\xA9 le fichier verrouill\xC3\xA9 pendant 12 secondes");
  EXPECT_EQ(reasonText("another program kept the file locked for 0.5 seconds").utf8_string(),
            "un autre programme a gard\xC3\xA9 le fichier verrouill\xC3\xA9 pendant 0.5 secondes");
}

// The system's words, and anything that only looks like one of ours, come
// through unchanged in any language.
TEST_F(ReasonText, OtherReasonsComeThroughAsTheyAre) {
  cc::setLanguage(kGerman);
  const std::string others[] = {
      std::strerror(ENOSPC),
      std::strerror(EACCES),
      "another program kept the file locked for some seconds",
      "another program kept the file locked for 3 seconds longer",
      "another program kept the file locked for .5 seconds",
      "another program kept the file locked for 1.2.3 seconds",
      "the file is read-only!",
  };
  for (const std::string& reason : others) EXPECT_EQ(reasonText(reason).utf8_string(), reason);
}

}  // namespace
}  // namespace zm
