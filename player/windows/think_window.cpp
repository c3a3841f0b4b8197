/*
 * Lays out the thinking window and copies the state of the engine's search into it. The
 * constructor builds the controls and fills them once; after connect, the Thinking refresh handler
 * calls refresh, which reads the search and game views anew and passes them through the text
 * builders of thinking_text. The short fields are rewritten when their text differs, the log when
 * it is flagged as changed. Both handlers set by connect hold a bare pointer to the window, so
 * disconnect has to run before the window is destroyed.
 */
#include "player/windows/think_window.h"

#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

#include "cc_engine/game/game_view.h"
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/search_view.h"
#include "player/services/window_refresh.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"
#include "player/windows/thinking_text.h"
#include "player/windows/tool_window.h"

namespace zm {

namespace {

const wxSize kTemplateClientSize{315, 155};  // dialog units
constexpr int kMargin = 7;                        // dialog units, left and top
constexpr int kLogGap = 10;                       // pixels between and around the logs

// Refreshes repeat during a search, so an unchanged text is left alone to spare a redraw.
// SetLabelText shows an ampersand as it is instead of taking it for a mnemonic.
void setIfChanged(wxStaticText* field, const wxString& text) {
  if (field->GetLabel() != text) field->SetLabelText(text);
}

// The difference is taken modulo 2^32, so it survives a wrap of the tick counter: a start of
// 0xFFFFFFF0 and a count of 0x10 give 32 ms.
std::uint32_t elapsedMs() { return cc::host().tickCount() - cc::searchView().startTick; }

}  // namespace

CThinkWindow::CThinkWindow(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, kToolWindowStyle) {
  auto* panel = new wxPanel(this);
  panel->SetFont(dialogFont());
  // Without wxST_NO_AUTORESIZE each new text would resize the control and upset the grid's column
  // widths.
  auto label = [panel](int id) {
    return new wxStaticText(panel, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxBORDER_SUNKEN | wxST_NO_AUTORESIZE);
  };
  auto value = [panel](int id, long align) {
    return new wxStaticText(panel, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxBORDER_SUNKEN | wxST_NO_AUTORESIZE | align);
  };
  speedLabel_ = label(kSpeedLabelId);
  speed_ = value(kSpeedId, wxALIGN_CENTRE_HORIZONTAL);
  nodesLabel_ = label(kNodesLabelId);
  nodes_ = value(kNodesId, wxALIGN_CENTRE_HORIZONTAL);
  currentLabel_ = label(kCurrentLabelId);
  current_ = value(kCurrentMoveId, wxALIGN_CENTRE_HORIZONTAL);
  timeLabel_ = label(kTimeLabelId);
  ownTime_ = value(kOwnTimeId, wxALIGN_LEFT);
  otherTimeLabel_ = label(kOtherTimeLabelId);
  otherTime_ = value(kOtherTimeId, wxALIGN_LEFT);
  opening_ = new wxTextCtrl(panel, kOpeningId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_READONLY);
  const long logStyle = wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL | wxVSCROLL;
  upperLog_ = new wxTextCtrl(panel, kUpperLogId, wxEmptyString, wxDefaultPosition, wxDefaultSize, logStyle);
  lowerLog_ = new wxTextCtrl(panel, kLowerLogId, wxEmptyString, wxDefaultPosition, wxDefaultSize, logStyle);

  // Fields in the template's widths (dialog units), three rows of two pairs.
  const auto width = [this](int units) { return wxSize(ConvertDialogToPixels(wxSize(units, 11))); };
  auto* fields = new wxGridBagSizer(ConvertDialogToPixels(wxSize(0, 2)).y, ConvertDialogToPixels(wxSize(3, 0)).x);
  const auto put = [fields](wxWindow* w, wxSize size, int row, int col, int span = 1) {
    w->SetMinSize(size);
    fields->Add(w, wxGBPosition(row, col), wxGBSpan(1, span), wxEXPAND);
  };
  put(speedLabel_, width(53), 0, 0);
  put(speed_, width(84), 0, 1);
  put(timeLabel_, width(69), 0, 2);
  put(ownTime_, width(85), 0, 3);
  put(nodesLabel_, width(52), 1, 0);
  put(nodes_, width(85), 1, 1);
  put(otherTimeLabel_, width(69), 1, 2);
  put(otherTime_, width(85), 1, 3);
  put(currentLabel_, width(52), 2, 0);
  put(current_, width(85), 2, 1);
  // Spans the two time columns of the last row; the height of -1 leaves the control its own best
  // height.
  put(opening_, wxSize(width(136).x, -1), 2, 2, 2);
  // Extra width goes to the last column, so the time values and the opening widen while the other
  // columns keep their widths.
  fields->AddGrowableCol(3);

  // The two logs share the height below the fields, 10 pixels apart, with
  // 10-pixel margins on the right and below.
  const int margin = ConvertDialogToPixels(wxSize(kMargin, 0)).x;
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->AddSpacer(margin);
  column->Add(fields, 0, wxEXPAND | wxRIGHT, kLogGap);
  column->AddSpacer(margin / 2);
  column->Add(upperLog_, 1, wxEXPAND | wxRIGHT, kLogGap);
  column->AddSpacer(kLogGap);
  column->Add(lowerLog_, 1, wxEXPAND | wxRIGHT, kLogGap);
  column->AddSpacer(kLogGap);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(margin);
  row->Add(column, 1, wxEXPAND);
  panel->SetSizer(row);
  {
    // The template size is only a floor: where the font or the controls need more than 315 by 155
    // units, the sizer's minimum wins in that direction.
    wxSize client = ConvertDialogToPixels(kTemplateClientSize);
    client.IncTo(row->GetMinSize());
    SetClientSize(client);
  }
  // The window may grow but never shrink below its first size.
  SetMinSize(GetSize());
  // Comes after the sizing because the title may still widen the client area and raise its
  // minimum.
  setLabels();

  // Forces the log out even if the engine reports no change, so a window opened late shows the
  // iterations already recorded.
  logChanged_ = true;
  refresh();
  // The refresh above may have filled these three from a running search; they start blank and the
  // next refresh during a search fills them.
  speed_->SetLabelText(wxEmptyString);
  ownTime_->SetLabelText(wxEmptyString);
  otherTime_->SetLabelText(wxEmptyString);
  // Recognition must precede showOpening, since the refresh above showed whatever opening was
  // stored until then.
  recogniseGameOpening();
  showOpening();
}

void CThinkWindow::refresh() {
  showSearchLog();
  showNodes();
  showTime();
  showCurrentMove();
  showOpening();
}

void CThinkWindow::showSearchLog() {
  // Either flag is enough: the window's own one asks for a rewrite when the iterations are the
  // same but their text is not.
  if (!logChanged_ && cc::searchView().iterationLogChanged == 0) return;
  logChanged_ = false;
  cc::markIterationLogShown();
  // The state at this moment picks the log, and the other one keeps the text of its earlier
  // search.
  wxTextCtrl* target = log(searchLogOf(cc::searchView().state));
  wxWindowUpdateLocker noRedraw(target);
  target->ChangeValue(engineText(searchLogText()));
  // Setting the value leaves the view at the top, so it is moved to the newest iteration at the
  // end.
  target->SetInsertionPointEnd();
  target->ShowPosition(target->GetLastPosition());
}

void CThinkWindow::showNodes() {
  const std::uint64_t total = searchNodeTotal();
  setIfChanged(nodes_, nodesFieldText(total));
  // 95 000 000 nodes in 2000 ms show as 95000 in the nodes field and 47500 here. While idle, or
  // before the first millisecond, there is no value and the last speed stays.
  if (const auto speed = speedFieldText(total, elapsedMs(), cc::searchView().state)) setIfChanged(speed_, *speed);
}

void CThinkWindow::showTime() {
  // Returning while idle keeps the time of the finished search on display.
  if (cc::searchView().state == cc::StateIdle) return;
  const wxString text = timeFieldText(elapsedMs(), cc::searchView().timeControlMode, cc::searchView().timeBudget);
  setIfChanged(timeOfOwnMove(cc::searchView().state) ? ownTime_ : otherTime_, text);
}

// Unlike the time, this field goes blank while idle, because the builder then returns an empty
// text.
void CThinkWindow::showCurrentMove() { setIfChanged(current_, engineText(currentMoveFieldText())); }

void CThinkWindow::showOpening() {
  // The opening's name is decoded by the code page of the current language, whereas move texts go
  // through engineText as GBK.
  const wxString text = displayText(openingFieldText(cc::gameView().opening), codePageOfLanguage(languageIndex()));
  if (opening_->GetValue() != text) opening_->ChangeValue(text);
}

void CThinkWindow::connect() {
  setRefreshHandler(RefreshTarget::Thinking, [this] { refresh(); });
  setThinkingLogClearer([this](cc::ThinkingLog which) { clearLog(which); });
}

// Puts back both handlers that connect set; leaving either would let a later call reach a
// destroyed window.
void CThinkWindow::disconnect() {
  setRefreshHandler(RefreshTarget::Thinking, nullptr);
  setThinkingLogClearer(nullptr);
}

void CThinkWindow::setLabels() {
  setToolWindowTitle(this, displayText(txtThinking));
  currentLabel_->SetLabelText(displayText(txtCurrent));
  timeLabel_->SetLabelText(displayText(txtTimeUsed));
  otherTimeLabel_->SetLabelText(displayText(txtTimeUsedP));
  nodesLabel_->SetLabelText(displayText(txtKNodes));
  speedLabel_->SetLabelText(displayText(txtKNodesPerSecond));
}

// Leaves logChanged_ as it is, so the logs stay empty until the engine or markLogChanged flags a
// change.
void CThinkWindow::clearOutput() {
  upperLog_->Clear();
  lowerLog_->Clear();
}

void CThinkWindow::clearLog(cc::ThinkingLog which) { log(which)->Clear(); }

CThinkWindow* openThinkWindow(ToolWindowSet& windows, wxWindow* owner) {
  return showToolWindow<CThinkWindow>(windows, owner);
}

void closeThinkWindow(const ToolWindowSet& windows) { closeToolWindow<CThinkWindow>(windows); }

void clearThinkingOutput(const ToolWindowSet& windows) {
  // A window that is not open is skipped, and the pondering log keeps its text.
  if (CThinkWindow* thinking = windows.find<CThinkWindow>()) thinking->clearLog(cc::ThinkingLog::Upper);
}

}  // namespace zm
