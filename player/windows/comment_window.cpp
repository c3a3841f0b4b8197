#include "player/windows/comment_window.h"

#include <memory>

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/records/game_info/move_comment_type.h"
#include "player/dialogs/header_fields.h"
#include "player/services/shown_ply.h"
#include "player/services/window_refresh.h"
#include "player/text/cut_text.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"
#include "player/windows/comment_text.h"
#include "player/windows/tool_window.h"

namespace zm {

namespace {

const wxSize kTemplateClientSize{118, 57};  // dialog units
// The fields keep the template's margins on the left and top, and ten
// pixels to the right and below whatever the window's size.
constexpr int kMarginLeftTop = 7;  // dialog units
constexpr int kMarginRightBottom = 10;
constexpr int kLineGap = 3;  // dialog units between the move line and the edit

}  // namespace

CCommentWindow::CCommentWindow(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, kToolWindowStyle) {
  auto* panel = new wxPanel(this);
  moveLine_ = new wxStaticText(panel, kCommentMoveLineId, "*", wxDefaultPosition, wxDefaultSize,
                               wxST_NO_AUTORESIZE | wxBORDER_SUNKEN);
  edit_ = new wxTextCtrl(panel, kCommentEditId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                         wxTE_MULTILINE | wxVSCROLL);
  for (wxWindow* child : panel->GetChildren()) child->SetFont(dialogFont());

  const int margin = ConvertDialogToPixels(wxSize(kMarginLeftTop, 0)).x;
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->AddSpacer(margin);
  column->Add(moveLine_, 0, wxEXPAND);
  column->AddSpacer(ConvertDialogToPixels(wxSize(0, kLineGap)).y);
  column->Add(edit_, 1, wxEXPAND);
  column->AddSpacer(kMarginRightBottom);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddSpacer(margin);
  row->Add(column, 1, wxEXPAND);
  row->AddSpacer(kMarginRightBottom);
  panel->SetSizer(row);
  SetClientSize(ConvertDialogToPixels(kTemplateClientSize));
  // The window may grow but never shrink below its first size.
  SetMinSize(GetSize());

  edit_->Bind(wxEVT_TEXT, &CCommentWindow::onText, this);
  panel->Bind(wxEVT_RIGHT_DOWN, &CCommentWindow::onRightDown, this);
  moveLine_->Bind(wxEVT_RIGHT_DOWN, &CCommentWindow::onRightDown, this);
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) { runMarksCommand(event.GetId()); }, kMarkCommandBase,
       kResetCommentsCommand);
  setLabels();
}

void CCommentWindow::refresh() {
  moveLine_->SetLabelText(engineText(gameCommentMoveLine()));
  // Set without a change event: storing the text back would re-encode it.
  const wxString comment = displayText(shownPlyComment(), kGameTextCodePage);
  if (edit_->GetValue() != comment) edit_->ChangeValue(comment);
}

void CCommentWindow::setLabels() { setToolWindowTitle(this, displayText(txtComments)); }

void CCommentWindow::connect() {
  setRefreshHandler(RefreshTarget::Comments, [this] { refresh(); });
}

void CCommentWindow::disconnect() { setRefreshHandler(RefreshTarget::Comments, nullptr); }

wxMenu* CCommentWindow::buildMarksMenu() const {
  auto* menu = new wxMenu;
  const bool enabled = markCommandEnabled();
  for (const MarkItem& item : kMarkItems) menu->Append(item.command, item.label)->Enable(enabled);
  menu->AppendSeparator();
  menu->Append(kResetCommentsCommand, displayText(txtResetComments));
  return menu;
}

void CCommentWindow::runMarksCommand(int command) {
  if (command == kResetCommentsCommand) {
    resetAllComments();
  } else if (command >= kMarkCommandBase && command < kResetCommentsCommand) {
    setShownPlyMark(command - kMarkCommandBase);
  }
  refresh();
}

void CCommentWindow::onText(wxCommandEvent&) {
  const std::string text = edit_->GetValue().utf8_string();
  const int ply = shownGamePly();
  if (ply == 0) {
    // At the game's start this is the comment on the whole game, which the
    // status window shows as well.
    storeGameComment(text);
    refreshTarget(RefreshTarget::GameStatus);
    return;
  }
  cc::setMoveCommentText(ply, codePageBytes(text, kGameTextCodePage).c_str());
}

void CCommentWindow::onRightDown(wxMouseEvent& event) {
  const std::unique_ptr<wxMenu> menu(buildMarksMenu());
  auto* source = static_cast<wxWindow*>(event.GetEventObject());
  PopupMenu(menu.get(), ScreenToClient(source->ClientToScreen(event.GetPosition())));
}

CCommentWindow* openCommentWindow(ToolWindowSet& windows, wxWindow* owner) {
  return showRefreshedToolWindow<CCommentWindow>(windows, owner);
}

void closeCommentWindow(const ToolWindowSet& windows) { closeToolWindow<CCommentWindow>(windows); }

}  // namespace zm
