/*
 * Decides which game the program opens with, then opens it. planFirstGame only chooses and touches
 * no file, and loadFirstGame carries the plan out; when that fails, or the plan is a new game, it
 * sets up the start position and returns false.
 */
#include "player/frame/first_game.h"

#include <system_error>
#include "cc_engine/game/file_games.h"
#include "cc_engine/game/game_files.h"
#include "cc_engine/game/move_commands.h"


namespace zm {

std::filesystem::path commandLinePath(const std::string& commandLine) {
  std::string text = commandLine;
  // The length check matters for a lone quote, which is both front and back and would make size()
  // - 2 wrap around.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return std::filesystem::path(text);
}

FirstGamePlan planFirstGame(const FirstGameRequest& request) {
  if (!request.commandLine.empty()) return {FirstGameSource::File, commandLinePath(request.commandLine)};
  if (request.shiftHeld) return {};
  return {FirstGameSource::Autosave, {}};
}

bool loadFirstGame(const FirstGamePlan& plan, cc::OpenGameResult* fileResult, int* fileGames) {
  // 0 means opened. Starting at 1 sends the NewGame plan, which loads nothing, down the failure
  // path.
  int result = 1;
  if (fileGames != nullptr) *fileGames = 1;
  switch (plan.source) {
    case FirstGameSource::File: {
      // With an error code the file test gives false instead of throwing.
      std::error_code ec;
      cc::OpenGameResult opened = cc::OpenGameNotRead;
      if (std::filesystem::is_regular_file(plan.file, ec)) {
        const cc::FileGames games(plan.file);
        opened = games.open(0, true);
        if (fileGames != nullptr) *fileGames = games.count();
      }
      if (fileResult != nullptr) *fileResult = opened;
      result = opened;
      break;
    }
    case FirstGameSource::Autosave:
      result = cc::loadAutosavedGame() ? 0 : 1;
      break;
    case FirstGameSource::NewGame:
      break;
  }
  if (result == 0) return true;
  // Some readers leave what they read before the fault; the user is offered a
  // new game on the start position instead.
  cc::startNewGame();
  return false;
}

}  // namespace zm
