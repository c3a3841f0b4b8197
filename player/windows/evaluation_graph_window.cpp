/*
 * Shows the evaluation graph and turns the mouse's place along it into jumps in the game. A press
 * starts a drag, moves during it and the release go through jumpToMoveAt(), and the release ends
 * it. dragging_ and stopRequested_ carry the state between these handlers. face() and
 * jumpToMoveAt() take the same client size, so a click meets the move drawn there.
 */
#include "player/windows/evaluation_graph_window.h"

#include "player/services/window_refresh.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"
#include "player/windows/evaluation_graph_picture.h"
#include "player/windows/tool_window.h"

namespace zm {

namespace {

const wxSize kMinimumSize{150, 110};

}  // namespace

CBarGraph::CBarGraph(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, wxEmptyString, wxPoint(10, 10), wxSize(120, 80), kToolWindowStyle) {
  surface_ = makeKeyboardPictureWindow(this, kMinimumSize, [this] { return face(); });
  surface_->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    leftDown();
    event.Skip();  // the surface takes the focus
  });
  surface_->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) { mouseMove(event.GetX()); });
  surface_->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) { leftUp(event.GetX()); });
  // The capture is already gone here, so nothing is released; the next press clears
  // stopRequested_.
  surface_->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { dragging_ = false; });
  surface_->Bind(wxEVT_KEY_DOWN, &CBarGraph::onKey, this);
  // Key events do not travel up to the parent window, so the frame needs its own binding besides
  // the surface's.
  Bind(wxEVT_KEY_DOWN, &CBarGraph::onKey, this);
  setLabels();
}

void CBarGraph::setLabels() { setToolWindowTitle(this, displayText(txtEvaluationBarGraph)); }

void CBarGraph::connect() {
  // The handler holds this, so disconnect() has to run before the window is destroyed.
  setRefreshHandler(RefreshTarget::EvaluationGraph, [this] { surface_->Refresh(false); });
}

void CBarGraph::disconnect() { setRefreshHandler(RefreshTarget::EvaluationGraph, nullptr); }

wxBitmap CBarGraph::face() const {
  const wxSize size = GetClientSize();
  return drawEvaluationGraph(currentGraphGame(), boardType(), GraphArea{size.x, size.y});
}

void CBarGraph::jumpToMoveAt(int x) {
  const wxSize size = GetClientSize();
  if (jumpGameToGraphX(GraphArea{size.x, size.y}, x, setupMode(), stopRequested_) != GraphJump::Moved)
    return;
  refreshBoard();
  surface_->Refresh(false);
}

void CBarGraph::leftDown() {
  if (dragging_) return;
  dragging_ = true;
  stopRequested_ = false;
  // With the capture, moves and the release still arrive when the pointer has left the window.
  if (!surface_->HasCapture()) surface_->CaptureMouse();
}

void CBarGraph::mouseMove(int x) {
  if (dragging_) jumpToMoveAt(x);
}

void CBarGraph::leftUp(int x) {
  // This is what makes a plain click jump, as the press alone moves nothing. It comes before
  // stopRequested_ is cleared, or the release could ask a running search to stop a second time.
  jumpToMoveAt(x);
  dragging_ = false;
  stopRequested_ = false;
  if (surface_->HasCapture()) surface_->ReleaseMouse();
  // The move list and the comment follow once, at the end of the drag.
  refreshTarget(RefreshTarget::MoveList);
  refreshTarget(RefreshTarget::Comments);
}

void CBarGraph::onKey(wxKeyEvent& event) {
  // The game's keys work while the graph has the focus: the frame's own key
  // handling takes them, as if they had been pressed on the board.
  event.Skip();
  // With no frame view or board handler, or a key the handler does not take, the event stays
  // skipped.
  const ToolWindowSet::FrameView* view = frameViewOf(windows_);
  if (view != nullptr && view->boardKey && view->boardKey(event.GetKeyCode())) event.Skip(false);
}

bool CBarGraph::setupMode() const {
  const ToolWindowSet::FrameView* view = frameViewOf(windows_);
  return view != nullptr && view->setupMode && view->setupMode();
}

std::uint32_t CBarGraph::boardType() const { return frameBoardType(windows_); }

CBarGraph* openEvaluationGraph(ToolWindowSet& windows, wxWindow* owner) {
  return showToolWindow<CBarGraph>(windows, owner);
}

void closeEvaluationGraph(const ToolWindowSet& windows) { closeToolWindow<CBarGraph>(windows); }

}  // namespace zm
