// What each page of the engine options sheet reads from the engine and gives
// back to it, without a window. Plain values (switches, contempt, levels,
// depths, piece values) take effect at once; what a running search stands on
// (the tables, the evaluator, the books) is rebuilt once it has unwound.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/game/engine_options.h"

namespace zm {

class CProfileStore;

// Each page shows the engine's options and hands back the options as the
// page has them: the engine's own, but for the controls bound on the page.

// "Default": no contempt, a quarter of the memory, level 8; the rest, the
// selective search too, as `shown`.
cc::EngineOptions defaultGeneralOptions(cc::EngineOptions shown, std::uint64_t physicalBytes);
// `chosen.hashSize` is a checked size. The tables are made anew at that size
// (or only cleared at the same size) and the evaluator of the level chosen;
// when the memory is not there the old tables stay and so does the stored size.
void applyGeneralOptions(const cc::EngineOptions& chosen);

// "Default": book 1 off, book 2 normal, at once.
void setDefaultBookModes();
// `shown` with the default modes, and the default files as the names to show.
cc::EngineOptions defaultBookOptions(cc::EngineOptions shown);
// Names and modes change with the reload of both books, so that the index of
// a book and the file it is read from always belong together.
void applyBookOptions(const cc::EngineOptions& chosen);

// `megabytes` is a checked size. The table is made anew and empty (the files
// are not read again); when the memory is not there the old one stays.
void applyLearningOptions(const cc::EngineOptions& chosen, std::int32_t megabytes);

using PieceValues = std::array<cc::SidePieceValues, 2>;
// Red's and black's default values.
PieceValues defaultPieceValues();
// The evaluation takes the values at its next set-up; a change clears the
// evaluation caches, whose scores were made with the old values.
void setPieceValues(const PieceValues& values);
// setPieceValues, then the twelve values into "Pieces Value".
void applyPieceValues(const PieceValues& values, CProfileStore& store);

void applyEndgameOptions(const cc::EngineOptions& chosen);

}  // namespace zm
