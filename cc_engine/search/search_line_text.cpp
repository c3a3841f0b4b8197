/*
 * Turns one iteration record into a line of text, choosing the layout by the record's kind and
 * sending scores through scoreToText. The result sits in a file-wide buffer, so a caller that
 * needs two lines at once must copy the first.
 */
#include "cc_engine/search/search_line_text.h"

#include <cstdio>

#include "cc_engine/search/score_text.h"

namespace cc {

namespace {

char searchLineText[kSearchLineTextSize];

}  // namespace

const char* formatSearchLine(IterationRecord r) {
  char score[32];
  const double seconds = r.seconds;
  switch (r.kind) {
    case kLogIterationEnd:
      if (r.libraryProbes == 0)
        std::snprintf(searchLineText, sizeof searchLineText,
                      "%d     ( Nodes %u ) =========> %0.2f", r.value, r.nodes, seconds);
      else
        std::snprintf(searchLineText, sizeof searchLineText,
                      "%d     (EG %u) (Nodes %u ) =========> %0.2f", r.value, r.libraryProbes,
                      r.nodes, seconds);
      break;
    case kLogFailHigh:
    case kLogFailLow:
      // Fail records carry their score in value, so 5250 prints as 2.50 with one "#".
      scoreToText(r.value, score);
      std::snprintf(searchLineText, sizeof searchLineText, "        %s [ %s ]     %0.2f",
                    r.kind == kLogFailHigh ? "++" : "--", score, seconds);
      break;
    default:  // a new best line: the kind is its score, the value its depth
      // With kind 125 and value 9 the line shows depth 9 and a score of 1.25.
      scoreToText(r.kind, score);
      std::snprintf(searchLineText, sizeof searchLineText, "%3d       [ %s ]      %0.2f   ",
                    r.value, score, seconds);
      break;
  }
  return searchLineText;
}

}  // namespace cc
