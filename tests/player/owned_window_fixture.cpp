/*
 * Gives each tool window test a shown frame to own its windows, and reads a stored placement back
 * through a profile store of its own.
 */
#include "tests/player/owned_window_fixture.h"

#include "cc_engine/game/engine_commands.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/text/translated_text.h"
#include "tests/player/gui_app.h"

namespace zm::test {

void OwnedWindowTest::SetUp() {
  ASSERT_TRUE(ensureGuiApp()) << "needs a display: run under xvfb-run";
  cc::setLanguage(kEnglish);
  owner = new wxFrame(nullptr, wxID_ANY, "owner");
  owner->Show();
}

void OwnedWindowTest::TearDown() {
  // A frame's Destroy() puts the deletion off until the event loop is idle.
  if (owner != nullptr) owner->Destroy();
  flushGuiEvents();
}

std::string storedPlacement(ToolWindow window) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  return store.getString(kPlacementSection, toolWindowRow(window).placement, "");
}

}  // namespace zm::test
