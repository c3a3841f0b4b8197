#include "player/board/board_canvas.h"

#include <chrono>
#include <thread>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include "cc_engine/game/game_view.h"
#include "player/frame/content_layout.h"
#include "player/services/window_refresh.h"
#include "player/text/translated_text.h"

namespace zm {

namespace {

// Time between two frames of a sliding piece.
constexpr int kAnimationFrameMs = 10;

}  // namespace

BoardCanvas::BoardCanvas(wxWindow* parent, const BoardStyle& style)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE),
      pendingStyle_(clamped(style)),
      animationTimer_(this) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);  // every pixel comes from the back buffer
  Bind(wxEVT_PAINT, &BoardCanvas::onPaint, this);
  Bind(wxEVT_TIMER, &BoardCanvas::onAnimationTimer, this, animationTimer_.GetId());
  readGameIntoScene(scene_);
  relayout();
  // The engine's board refreshes come here; a piece in the hand keeps the
  // position it was picked up from until it is dropped.
  setRefreshHandler(RefreshTarget::Board, [this] {
    if (!scene_.held) showGame();
  });
  // The next timer tick draws the arrows of the engine's new line.
  setRefreshHandler(RefreshTarget::ComputedMoves, [this] { arrowsPending_ = true; });
}

BoardCanvas::~BoardCanvas() {
  animationTimer_.Stop();
  setRefreshHandler(RefreshTarget::Board, {});
  setRefreshHandler(RefreshTarget::ComputedMoves, {});
}

wxColour averageColourOf(const wxImage& image) {
  const long long pixels = static_cast<long long>(image.GetWidth()) * image.GetHeight();
  if (pixels <= 0) return wxColour();
  long long sum[3] = {0, 0, 0};
  const unsigned char* p = image.GetData();
  for (long long i = 0; i < pixels; ++i, p += 3) {
    sum[0] += p[0];
    sum[1] += p[1];
    sum[2] += p[2];
  }
  return wxColour(static_cast<unsigned char>(sum[0] / pixels), static_cast<unsigned char>(sum[1] / pixels),
                  static_cast<unsigned char>(sum[2] / pixels));
}

void BoardCanvas::setStyle(const BoardStyle& style) {
  pendingStyle_ = clamped(style);
  relayout();
}

void BoardCanvas::relayout() {
  finishAnimation();
  painter_.relayout(pendingStyle_, languageIndex(), playersLineOf(cc::gameView().header, pendingStyle_.namesInPinyin));
  const PixelSize shown = shownAreaOf(painter_.geometry());
  backBuffer_ = wxBitmap(shown.width, shown.height, 24);
  scene_.arrows.clear();
  lastArrows_.clear();
  arrowsPending_ = true;
  const wxSize size = boardSize();
  SetMinSize(size);
  SetMaxSize(size);
  SetSize(size);
  // Where the toolbars make the frame wider than the board, the strip beside
  // it takes the board's colour.
  if (wxWindow* parent = GetParent(); parent != nullptr && painter_.picture().IsOk()) {
    parent->SetBackgroundColour(averageColourOf(painter_.picture().ConvertToImage()));
    parent->Refresh(false);
  }
  fitFrame();
  Refresh(false);
}

wxSize BoardCanvas::boardSize() const {
  const PixelSize area = boardAreaOf(painter_.geometry());
  return wxSize(area.width, area.height);
}

void BoardCanvas::fitFrame() {
  auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this));
  if (top == nullptr || top->GetSizer() == nullptr) return;
  // The frame keeps its top-left corner and takes the board's size, as a
  // client size: fitted by its outer size, it would keep asking the toolkit
  // for the client area it had before.
  top->Layout();
  fitFixedClientArea(top, top->GetSizer()->GetMinSize());
}

void BoardCanvas::showGame() {
  readGameIntoScene(scene_);
  // A new position wipes the arrows off, as a full repaint did; they come
  // back only when the engine's moves change.
  scene_.arrows.clear();
  Refresh(false);
}

void BoardCanvas::setHeldPiece(std::optional<HeldPiece> held) {
  scene_.held = std::move(held);
  Refresh(false);
}

void BoardCanvas::forgetArrows() {
  scene_.arrows.clear();
  lastArrows_.clear();
  arrowsPending_ = true;
  Refresh(false);
}

bool BoardCanvas::animateComputedMoves(bool spyComputing, cc::ProgramState programState,
                                       cc::Move ponderMove, cc::Move bestMove,
                                       cc::Move expectedReply) {
  if (!spyComputing || scene_.held) return false;
  arrowsPending_ = false;
  std::vector<ShownArrow> arrows = computedMoveArrows(programState, ponderMove, bestMove, expectedReply);
  if (arrows.empty() || !computedMovesChanged(arrows, lastArrows_)) return false;
  lastArrows_ = arrows;
  scene_.arrows = std::move(arrows);
  readGameIntoScene(scene_);
  Refresh(false);
  return true;
}

void BoardCanvas::animatePiece(int piece, BoardSquare from, BoardSquare to, int underPiece) {
  finishAnimation();
  if (const auto* top = dynamic_cast<const wxTopLevelWindow*>(wxGetTopLevelParent(this));
      top != nullptr && top->IsIconized()) {
    return;
  }
  const BoardStyle& style = painter_.style();
  if (style.animationSpeed == static_cast<int>(AnimationSpeed::None) || !painter_.hasPieces()) return;
  PieceAnimation animation;
  animation.piece = piece;
  animation.from = from;
  animation.to = to;
  animation.underPiece = underPiece;
  animation.alpha = style.animationSpeed == static_cast<int>(AnimationSpeed::Slow) ? style.alphaFactor : 255;
  animation.path = animationPath(painter_.pieceCorner(from.file, from.rank),
                                 painter_.pieceCorner(to.file, to.rank),
                                 animationStepOf(style.boardSize, style.animationSpeed));
  if (animation.path.empty()) return;
  scene_.animation = std::move(animation);
  animationTimer_.Start(kAnimationFrameMs);
  Refresh(false);
}

bool BoardCanvas::stepAnimation() {
  if (!scene_.animation) return false;
  ++scene_.animation->frame;
  if (scene_.animation->finished()) {
    finishAnimation();
    return false;
  }
  Refresh(false);
  return true;
}

void BoardCanvas::finishAnimation() {
  animationTimer_.Stop();
  if (!scene_.animation) return;
  scene_.animation.reset();
  Refresh(false);
}

void BoardCanvas::runAnimationToEnd() {
  animationTimer_.Stop();
  auto frameDue = std::chrono::steady_clock::now();
  while (scene_.animation) {
    frameDue += std::chrono::milliseconds(kAnimationFrameMs);
    stepAnimation();
    // Painted by the paint handler, now rather than from the event loop.
    Update();
    if (scene_.animation) std::this_thread::sleep_until(frameDue);
  }
}

void BoardCanvas::onAnimationTimer(wxTimerEvent&) { stepAnimation(); }

void BoardCanvas::render(wxDC& dc) const {
  painter_.drawScene(dc, scene_);
  painter_.drawOverlays(dc, scene_);
}

void BoardCanvas::onPaint(wxPaintEvent&) {
  wxPaintDC window(this);
  if (!backBuffer_.IsOk()) return;
  {
    wxMemoryDC buffer(backBuffer_);
    render(buffer);
  }
  if (scene_.held && scene_.held->spriteAt) scene_.held->painted = true;
  wxMemoryDC source;
  source.SelectObjectAsSource(backBuffer_);
  const wxSize size = GetClientSize();
  window.Blit(0, 0, std::min(size.x, backBuffer_.GetWidth()), std::min(size.y, backBuffer_.GetHeight()),
              &source, 0, 0);
}

}  // namespace zm
