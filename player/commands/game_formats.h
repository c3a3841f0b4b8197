// The game files the load and save commands know, one row each: what opens
// them, how the two file dialogs list them and how the save command writes
// them. The dialogs' filters, the writer chosen for a name and the extension
// given to a name without one all come from these rows.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cc_engine/game/game_files.h"

namespace zm {

enum class GameFileReader {
  Game,      // the engine's readers, chosen by the extension
  Database,  // the database browser
};

struct GameFormat {
  const char* extension;  // lower case, without the dot
  GameFileReader reader;
  const char* openLabel;  // its entry in the open dialog
  // Its place among the patterns of the open dialog's first entry, which
  // takes every game file, and its pattern there when that is not
  // "*.<extension>".
  int gameFilesPlace;
  const char* gameFilesPattern;
  // The save dialog's entry and its place there; no writer: the save dialog
  // does not offer it.
  const char* saveLabel;
  int savePlace;
  std::optional<cc::GameFileForm> writer;
};

// In the order of the open dialog's entries.
std::span<const GameFormat> gameFormats();

// The row of a name's extension, compared without case; null when none.
const GameFormat* gameFormatOf(const std::filesystem::path& path);

// The formats the save dialog offers, by their entry.
std::size_t saveFormatCount();
const GameFormat& saveFormat(std::size_t entry);

// The dialogs' filters, in wx form.
std::string openDialogFilter();
std::string saveDialogFilter();

// A filter in wx form whose patterns take a name whatever the case of its
// letters: the toolkit's patterns are case-sensitive, and a game file named
// "GAME.PGN" opens as "game.pgn" does. The entries' names stay as they are.
std::string caseBlindFilter(const std::string& filter);

}  // namespace zm
