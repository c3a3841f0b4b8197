// Main frames for window tests, on fresh folders and in English.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "player/main_window.h"
#include "tests/player/config_home.h"
#include "tests/support/game_guard.h"

namespace zm::test {

// Stores the smallest hash in the current configuration: a frame started
// from it sizes its tables to 1 MB, so that the searches of tests that are
// not about the hash fill no large table.
void storeSmallHash();

// Builds no frame by itself, so that a test can store the settings a frame
// starts from first. The engine the frame sets up from them, and the language,
// come back after.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  void buildFrame();
  // Through the frame's menu event, as a menu or an accelerator sends it.
  void send(int command);

  // The player's options (and the main window's placement) as an earlier
  // session left them.
  static void storeOptions(std::initializer_list<std::pair<const char*, int>> options,
                           const char* mainPlacement = nullptr);

  const cc::test::GameGuard engine;
  TemporaryConfigHome home;
  CMainWindow* frame = nullptr;
};

// A shown frame for command tests, on a fresh engine game.
class FrameCommandTest : public FrameTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Plays the moves on the engine's board as the user's, stored and shown.
  static void playMoves(std::initializer_list<const char*> moves);
};

}  // namespace zm::test
