// A main frame for command tests, on a fresh engine game and fresh folders.
#pragma once

#include <gtest/gtest.h>

#include "player/main_window.h"
#include "tests/player/config_home.h"

namespace zm::test {

class FrameCommandTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Plays the moves on the engine's board as the user's, stored and shown.
  static void playMoves(std::initializer_list<const char*> moves);

  TemporaryConfigHome home;
  std::uint32_t savedLanguage = 0;
  CMainWindow* frame = nullptr;
};

}  // namespace zm::test
