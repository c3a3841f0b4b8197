/*
 * Passes file, autosave and FEN requests on to the record readers and writers and turns their
 * integer codes into bools. The codes differ in sense: 0 is success for a write or the autosave,
 * while checkFenBoard gives non-zero for a fit board.
 */
#include "cc_engine/game/game_files.h"

#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/game_record_steps.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"
#include "cc_engine/records/open_game_file.h"
#include "cc_engine/records/text_games/wxf_game.h"

namespace cc {

OpenGameResult openGameFromFile(const std::filesystem::path& path, bool full) {
  return openGameFile(path, full ? 1 : 0);
}

bool writeGameFile(const std::filesystem::path& path, const GameHeader& header, GameFileForm form) {
  // Starts as failure, so a value outside the enum gives false with nothing written.
  int failed = 1;
  switch (form) {
    case GameFileForm::Extended: failed = writeBinaryGame(path, header, 7); break;
    case GameFileForm::Binary: failed = writeBinaryGame(path, header, 6); break;
    case GameFileForm::OldBinary: failed = writeOldBinaryGame(path); break;
    case GameFileForm::Wxf: failed = writeWxfGame(path, header, 0); break;
    case GameFileForm::Axf: failed = writeWxfGame(path, header, 1); break;
    case GameFileForm::Coordinates: failed = writeCoordText(path, header); break;
  }
  return failed == 0;
}

bool autosaveCurrentGame() { return autosaveGame() == 0; }

bool loadAutosavedGame() { return readAutosavedGame(1) == 0; }

bool startGameFromFen(const char* text) {
  // The position and start side are replaced before the check, so after false they stay until the
  // caller restores its game.
  readFen(text, 1);
  markGameStart();
  return checkFenBoard() != 0;
}

SetAsideGame::SetAsideGame() : kept_(std::make_unique<KeptGame>()) {}

// Defined here because unique_ptr needs the complete KeptGame to delete it.
SetAsideGame::~SetAsideGame() = default;

void SetAsideGame::restore() const { kept_->restore(); }

}  // namespace cc
