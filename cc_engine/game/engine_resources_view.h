// What the programs read of the engine's tables, files and outside library,
// const: the learning table's records, the endgame files registered, whether
// the endgame library is there, and the data folder the engine keeps its
// files in. engine_resources.h sets them up and changes them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "cc_engine/search/learning_record.h"

namespace cc {

// Every record of the learning table, all zero where nothing was learned.
std::span<const LearningRecord> learningRecords();

// Materials with a registered endgame file; a file and its colour swap
// count once.
std::uint32_t registeredEndgameMaterials();

// Whether the outside endgame library and its export were found.
bool endgameLibraryLoaded();

// The per-user data folder of the books, the learning files, the autosave and
// the default database; empty until the program hands one over.
const std::filesystem::path& engineDataFolder();

}  // namespace cc
