// What each page of the engine options sheet reads from the engine and gives
// back to it, without a window. Plain values (switches, contempt, levels,
// depths, piece values) take effect at once; what a running search stands on
// (the tables, the evaluator, the books) is rebuilt once it has unwound.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cc_engine/evaluation/evaluation_options.h"

namespace zm {

class CProfileStore;

struct GeneralPageValues {
  std::int32_t contemptRed = 0;
  std::int32_t contemptBlack = 0;
  std::int32_t hashMegabytes = 0;  // as stored: 0 or less is the automatic size
  std::int32_t evalLevel = 0;
  bool selectiveSearch = false;
  bool operator==(const GeneralPageValues&) const = default;
};
GeneralPageValues currentGeneralValues();
// "Default": no contempt, a quarter of the memory, level 8; the selective
// search keeps what the page shows.
GeneralPageValues defaultGeneralValues(std::uint64_t physicalBytes, bool selectiveSearch);
// `hashMegabytes` is a checked size. The tables are made anew at that size
// (or only cleared at the same size) and the evaluator of the level chosen;
// when the memory is not there the old tables stay and so does the stored size.
void applyGeneralValues(const GeneralPageValues& values);

struct BookPageValues {
  std::array<int, 2> modes{};
  std::array<std::string, 2> names;
  bool operator==(const BookPageValues&) const = default;
};
BookPageValues currentBookValues();
// "Default": book 1 off, book 2 normal, at once; the names to show are the
// default files.
void setDefaultBookModes();
BookPageValues defaultBookValues();
// Names and modes change with the reload of both books, so that the index of
// a book and the file it is read from always belong together.
void applyBookValues(const BookPageValues& values);

struct LearningPageValues {
  std::int32_t megabytes = 0;
  bool useLearning = false;
  bool learnMoves = false;
};
LearningPageValues currentLearningValues();
// `megabytes` is a checked size. The table is made anew and empty (the files
// are not read again); when the memory is not there the old one stays.
void applyLearningValues(const LearningPageValues& values);

using PieceValues = std::array<cc::SidePieceValues, 2>;
// Red's and black's default values.
PieceValues defaultPieceValues();
// The evaluation takes the values at its next set-up; a change clears the
// evaluation caches, whose scores were made with the old values.
void setPieceValues(const PieceValues& values);
// setPieceValues, then the twelve values into "Pieces Value".
void applyPieceValues(const PieceValues& values, CProfileStore& store);

struct EndgamePageValues {
  std::int32_t depth = 0;
  bool useLibrary = false;
};
EndgamePageValues currentEndgameValues();
void applyEndgameValues(const EndgamePageValues& values);

}  // namespace zm
