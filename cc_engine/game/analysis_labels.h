// The words of the game analysis's comments, which the program hands over in
// the user's language.
#pragma once

namespace cc {

// The four labels of the comment, in the user's language; the program hands
// over its translations.
struct AnalysisLabels {
  const char* badMove;
  const char* betterMove;
  const char* thisMove;
  const char* alternateMove;
};
inline constexpr AnalysisLabels kEnglishAnalysisLabels{"Bad move", "Better move", "This move",
                                                       "Alternate move"};

}  // namespace cc
