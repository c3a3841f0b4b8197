// Game files named in upper case as a user finds them on a disk written
// elsewhere ("GAME.PGN", "X.WXF"), on the program's own display under a
// window manager: Load Game's dialog, opened from the File menu with the keys
// and led into their folder with a typed path, lists them under its entry of
// every game file, and the one typed loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include <gtk/gtk.h>
#include "cc_engine/game/game_view.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/main_window.h"
#include "tests/player/board/board_points.h"
#include "tests/player/frame/file_dialog_keys.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/support/positions.h"
#include "tests/support/steps.h"

namespace zm {
namespace {

using test::clickAt;
using test::screenPointOf;
using test::waitFor;

TEST(UpperCaseFilesRealInput, ListedAndLoadedFromTheLoadDialog) {
  test::runSessionUnderWindowManager("UpperCaseFilesSession.OnTheManagersDisplay", 180);
}

// The names the file dialog lists, as its views of files hold them: every
// text of every row of every tree view in the dialog's widgets.
struct ListedNames {
  std::vector<std::string> names;
};

void collectListed(GtkWidget* widget, void* data) {
  auto& listed = *static_cast<ListedNames*>(data);
  if (GTK_IS_TREE_VIEW(widget)) {
    GtkTreeModel* model = gtk_tree_view_get_model(GTK_TREE_VIEW(widget));
    if (model == nullptr) return;
    GtkTreeIter row{};
    for (gboolean ok = gtk_tree_model_get_iter_first(model, &row); ok;
         ok = gtk_tree_model_iter_next(model, &row)) {
      for (int c = 0; c < gtk_tree_model_get_n_columns(model); ++c) {
        if (gtk_tree_model_get_column_type(model, c) != G_TYPE_STRING) continue;
        char* text = nullptr;
        gtk_tree_model_get(model, &row, c, &text, -1);
        if (text != nullptr) listed.names.emplace_back(text);
        g_free(text);
      }
    }
    return;
  }
  if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), &collectListed, data);
}

std::vector<std::string> listedNames(const wxDialog& dialog) {
  ListedNames listed;
  if (dialog.GetHandle() != nullptr) collectListed(dialog.GetHandle(), &listed);
  return listed.names;
}

bool lists(const std::vector<std::string>& listed, const std::string& name) {
  return std::find(listed.begin(), listed.end(), name) != listed.end();
}

TEST(UpperCaseFilesSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of UpperCaseFilesRealInput";
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(opening.open({{"Ponder", 0}, {"Board size", 2}}));
  // The two files of the folder, named in upper case, and a third the
  // dialog's entry of game files leaves out whatever its case.
  const std::filesystem::path games = opening.folder() / "games";
  std::filesystem::create_directories(games);
  std::ofstream(games / "GAME.PGN", std::ios::binary) << "[Variant \"Xiangqi\"]\n\n1. Ce2 Hg7 2. Hg2 *\n";
  std::ofstream(games / "X.WXF", std::ios::binary) << "FORMAT\tWXF\nSTART{\n 1. C2.5    H8+7\n}END\n";
  std::ofstream(games / "NOTES.DOC", std::ios::binary) << "no game\n";

  CMainWindow* frame = test::startProgramOnScreen();
  ASSERT_NE(frame, nullptr);
  BoardCanvas& canvas = *frame->boardCanvas();

  test::DialogAnswer dialogs;
  dialogs.leaveOpen({"wxFileDialog"});
  const auto fileDialog = [&dialogs]() -> wxDialog* {
    wxDialog* shown = dialogs.current();
    return shown != nullptr && dialogs.shown().back() == "wxFileDialog" && shown->IsShown() ? shown : nullptr;
  };
  cc::test::Steps steps(cc::test::Steps::Lines::Timed);
  const auto listed = std::make_shared<std::vector<std::string>>();
  steps.describeWith([listed] {
    std::string seen = "listed:";
    for (const std::string& name : *listed) seen += " " + name;
    return seen;
  });
  steps.add(
      "a click on the river",
      [&canvas] {
        const PixelPoint p = test::squareCentre(canvas.geometry(), "e5");
        clickAt(screenPointOf(&canvas, wxPoint(p.x, p.y + canvas.geometry().cell / 2)));
      },
      [frame] { return test::xdotoolIdle() && frame->IsActive(); });
  steps.add(
      "File, Load Game", [] { test::chooseFromMenuBar("alt+f", {"l"}); },
      [fileDialog] { return test::xdotoolIdle() && fileDialog() != nullptr; });
  test::addFileNameSteps(steps, "the folder", fileDialog, games.string() + "/", [fileDialog, listed] {
    if (fileDialog() == nullptr) return false;
    *listed = listedNames(*fileDialog());
    return lists(*listed, "GAME.PGN") && lists(*listed, "X.WXF");
  });
  steps.add("nothing but game files listed", {}, [listed] {
    EXPECT_FALSE(lists(*listed, "NOTES.DOC"));
    return true;
  });
  test::addFileNameSteps(steps, "GAME.PGN", fileDialog, (games / "GAME.PGN").string(),
                         [fileDialog] { return fileDialog() == nullptr && cc::gameView().length == 3; });
  steps.add("the game of GAME.PGN", {}, [] {
    EXPECT_EQ(cc::test::moveText(cc::gameView().record[0].move).substr(2), "e2");
    return true;
  });

  steps.waitWhile([] { return !test::xdotoolIdle(); });
  steps.onFailure([&dialogs] {
    if (wxDialog* open = dialogs.current()) open->EndModal(wxID_CANCEL);
  });
  EXPECT_TRUE(test::runStepsOnTimer(steps));

  test::closeProgramOfSession(frame);
}

}  // namespace
}  // namespace zm
