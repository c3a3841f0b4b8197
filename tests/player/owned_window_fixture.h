// Tool windows under a plain owner frame, on fresh folders and in English.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <wx/frame.h>

#include "player/frame/tool_windows.h"
#include "tests/player/config_home.h"
#include "tests/support/game_guard.h"

namespace zm::test {

class OwnedWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Tests close their windows first: the owner takes open ones with it.
  void TearDown() override;

  // Owned by the frame, floating over it and out of the task bar, and shown.
  template <class W>
  void expectOwnedToolWindow(const W* window) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParent(), owner);
    EXPECT_TRUE(window->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_TRUE(window->HasFlag(wxFRAME_NO_TASKBAR));
    EXPECT_TRUE(window->IsShown());
  }

  const cc::test::GameGuard engine;  // the language too
  TemporaryConfigHome home;
  wxFrame* owner = nullptr;
  // The open tool windows, as the main frame keeps them.
  ToolWindowSet windows;
};

// Where the window was last closed, as stored; empty when never.
std::string storedPlacement(ToolWindow window);

}  // namespace zm::test
