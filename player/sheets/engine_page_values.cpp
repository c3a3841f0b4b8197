/*
 * Turns the choices of the engine options pages into engine state, and builds the values behind
 * their "Default" buttons. The default...Options functions only change the copy they are given.
 * The apply functions store options through cc::setEngineOptions and pass the rebuilding of
 * tables, evaluator or books to afterSearchUnwound, which runs it at once or queues it. Queued
 * work therefore captures its values by copy and reads the engine's options afresh when it runs.
 */
#include "player/sheets/engine_page_values.h"

#include <algorithm>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/engine_resources.h"
#include "cc_engine/search/book_format.h"
#include "player/frame/frame_settings.h"
#include "player/sheets/engine_field_values.h"
#include "player/sheets/engine_table_work.h"

namespace zm {

namespace {

constexpr std::int32_t kDefaultPageEvalLevel = 8;

}  // namespace

cc::EngineOptions defaultGeneralOptions(cc::EngineOptions shown, std::uint64_t physicalBytes) {
  shown.contemptRed = 0;
  shown.contemptBlack = 0;
  shown.hashSize = defaultHashSize(physicalBytes);
  shown.evalLevel = kDefaultPageEvalLevel;
  return shown;
}

void applyGeneralOptions(const cc::EngineOptions& chosen) {
  cc::EngineOptions o = chosen;
  o.contemptRed = typedContempt(o.contemptRed);
  o.contemptBlack = typedContempt(o.contemptBlack);
  o.evalLevel = std::clamp(o.evalLevel, 0, kHighestEvalLevel);
  // Read before the new options are stored, as this is the size to put back if the tables cannot
  // be made.
  const std::int32_t previousSize = cc::engineOptions().hashSize;
  cc::setEngineOptions(o);
  const std::int32_t megabytes = o.hashSize;
  afterSearchUnwound([megabytes, previousSize] {
    cc::chooseEvaluator();
    if (!cc::replaceHashTablesBy(megabytes)) {
      // Starts from the options as they are now, so changes stored while this work waited survive
      // and just the size goes back.
      cc::EngineOptions kept = cc::engineOptions();
      kept.hashSize = previousSize;
      cc::setEngineOptions(kept);
      cc::appendLogLine("Not enough memory for the new hash tables: the old ones are kept");
    }
  });
}

void setDefaultBookModes() {
  cc::EngineOptions o = cc::engineOptions();
  o.bookModes = defaultBookOptions(o).bookModes;
  cc::setEngineOptions(o);
}

cc::EngineOptions defaultBookOptions(cc::EngineOptions shown) {
  shown.bookModes = {cc::BookUnused, cc::BookNormal};
  shown.book1 = cc::kDefaultBookNames[0];
  shown.book2 = cc::kDefaultBookNames[1];
  return shown;
}

void applyBookOptions(const cc::EngineOptions& chosen) {
  afterSearchUnwound([modes = chosen.bookModes, book1 = chosen.book1, book2 = chosen.book2] {
    // Read when the work runs, so that later changes to other options are not overwritten by the
    // page's older copy.
    cc::EngineOptions o = cc::engineOptions();
    o.bookModes = modes;
    o.book1 = book1;
    o.book2 = book2;
    cc::setEngineOptions(o);
    cc::loadOpeningBooks();
  });
}

void applyLearningOptions(const cc::EngineOptions& chosen, std::int32_t megabytes) {
  cc::setEngineOptions(chosen);
  afterSearchUnwound([megabytes] {
    if (!cc::replaceLearningTableBy(megabytes))
      cc::appendLogLine("Not enough memory for the new learning table: the old one is kept");
  });
}

PieceValues defaultPieceValues() { return {cc::kDefaultPieceValues, cc::kDefaultPieceValues}; }

void setPieceValues(const PieceValues& values) {
  PieceValues kept = values;
  for (cc::SidePieceValues& side : kept) {
    for (std::int32_t& value : side) value = std::clamp(value, 0, kPieceValueLimit);
  }
  cc::EngineOptions o = cc::engineOptions();
  // Compared after clamping: a value below 0 counts as 0, and if that is already stored the caches
  // are left alone.
  if (kept == o.pieceValues) return;
  o.pieceValues = kept;
  cc::setEngineOptions(o);
  afterSearchUnwound([] { cc::clearEvaluationCaches(); });
}

void applyPieceValues(const PieceValues& values, CProfileStore& store) {
  setPieceValues(values);
  // Writes what the engine now holds, so the store gets the clamped values and not the raw ones.
  writePieceValues(store, cc::engineOptions().pieceValues);
}

void applyEndgameOptions(const cc::EngineOptions& chosen) {
  cc::EngineOptions o = chosen;
  o.libraryDepth = std::clamp(o.libraryDepth, 1, kHighestLibraryDepth);
  cc::setEngineOptions(o);
}

}  // namespace zm
