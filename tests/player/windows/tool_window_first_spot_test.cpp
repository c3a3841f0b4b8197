// A tool window opened for the first time is given its spot before it is
// shown, for the size it is guessed to have then; what it shows may make it
// larger once shown. At the size it really has it lies over no other tool
// window and not over the board's squares, where the screen has room for it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include <wx/frame.h>

#include "player/screen/screen_area.h"
#include "player/windows/tool_window.h"
#include "player/windows/tool_window_placement.h"
#include "tests/player/gui_app.h"
#include "tests/player/owned_window_fixture.h"

namespace zm {
namespace {

std::string text(const wxRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}

// Where the owner stands on the work area.
enum class Owner {
  AtTheTopLeft,    // room right of it
  AtTheRightEdge,  // room only left of it
  AlongTheBottom,  // as wide as the work area: room only above it
};

struct Case {
  const char* name;
  Owner owner;
  // Another tool window, open already, its top-left corner from the owner's
  // top-right one; none where its size is empty.
  wxPoint neighbourFromOwner;
  wxSize neighbourClient;
  wxSize guessedClient, shownClient;
};

const Case kCases[] = {
    // Placed above the neighbour at its guessed height, it would reach down
    // over it.
    {"taller, beside the owner above another window",
     Owner::AtTheTopLeft,
     {5, 110},
     {200, 150},
     {100, 60},
     {200, 200}},
    // Placed left of the owner for its guessed width, it would reach right
    // over the board.
    {"wider, left of the owner", Owner::AtTheRightEdge, {}, {}, {100, 60}, {300, 80}},
    // Placed above the owner for its guessed height, it would reach down over
    // the board.
    {"taller, above the owner", Owner::AlongTheBottom, {}, {}, {120, 60}, {120, 180}},
};

class ToolWindowFirstSpot : public test::OwnedWindowTest {
 protected:
  void TearDown() override {
    closeWindows();
    OwnedWindowTest::TearDown();
  }

  void closeWindows() {
    for (const auto& [kind, w] :
         {std::pair{ToolWindow::Clock, &neighbour}, {ToolWindow::GameStatus, &grown}}) {
      if (*w == nullptr) continue;
      windows.leave(kind, *w);
      (*w)->Destroy();
      *w = nullptr;
    }
    test::flushGuiEvents();
  }

  // A tool window of `kind` owned by the owner, in the set.
  wxFrame* toolWindow(ToolWindow kind, wxSize client) {
    auto* window = new wxFrame(owner, wxID_ANY, toolWindowRow(kind).placement, wxDefaultPosition,
                               wxDefaultSize, kToolWindowStyle);
    window->SetClientSize(client);
    windows.enter(kind, window, [] {});
    return window;
  }

  wxFrame* neighbour = nullptr;
  wxFrame* grown = nullptr;
};

TEST_F(ToolWindowFirstSpot, AWindowLargerOnceShownLiesOverNoOtherWindowNorTheBoard) {
  const wxRect area = workAreaOf(*owner);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The owner, its board's squares inset within it.
    const wxSize ownerClient =
        c.owner == Owner::AlongTheBottom ? wxSize(area.width - kFrameAllowance.width, 300) : wxSize(400, 300);
    owner->SetClientSize(ownerClient);
    const wxSize ownerOuter = outerRectOf(*owner).GetSize();
    owner->Move(c.owner == Owner::AtTheTopLeft     ? area.GetTopLeft()
                : c.owner == Owner::AtTheRightEdge ? wxPoint(area.GetRight() + 1 - ownerOuter.x, area.y)
                                                   : wxPoint(area.x, area.GetBottom() + 1 - ownerOuter.y));
    test::flushGuiEvents();
    const wxRect ownerRect = outerRectOf(*owner);
    const wxRect squares = wxRect(ownerRect).Deflate(20);
    ToolWindowSet::FrameView view;
    view.keptClear = [squares] { return squares; };
    windows.setFrameView(view);

    if (c.neighbourClient != wxSize()) {
      neighbour = toolWindow(ToolWindow::Clock, c.neighbourClient);
      neighbour->Move(ownerRect.GetTopRight() + c.neighbourFromOwner);
      neighbour->Show();
      test::flushGuiEvents();
    }
    grown = toolWindow(ToolWindow::GameStatus, c.guessedClient);
    // As a window whose contents make it larger once shown: its size when
    // its spot is found is only the guess.
    grown->Bind(wxEVT_SHOW, [window = grown, size = c.shownClient](wxShowEvent& event) {
      event.Skip();
      if (event.IsShown()) window->SetClientSize(size);
    });
    restoreToolWindowPlacement(windows, ToolWindow::GameStatus, grown,
                               toolWindowRow(ToolWindow::GameStatus).placement);
    test::flushGuiEvents();

    ASSERT_TRUE(grown->IsShown()) << "put aside though the screen has room for it";
    ASSERT_EQ(grown->GetClientSize(), c.shownClient) << "did not grow as shown";
    const wxRect at = outerRectOf(*grown);
    EXPECT_TRUE(area.Contains(at)) << text(at) << " runs off " << text(area);
    EXPECT_FALSE(at.Intersects(squares)) << text(at) << " over the board's squares " << text(squares);
    if (neighbour != nullptr) {
      const wxRect other = outerRectOf(*neighbour);
      EXPECT_FALSE(at.Intersects(other)) << text(at) << " over the other window " << text(other);
    }

    closeWindows();
  }
}

}  // namespace
}  // namespace zm
