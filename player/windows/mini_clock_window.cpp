/*
 * Shows both sides' names, clocks and turn texts and the moves in a small window of fixed size.
 * kFields lays the labels out; after that they are found by id, and refresh() is the one place
 * that writes their texts. rotation_ keeps the value last given to refresh(), so that setLabels()
 * and the clock commands work with the same one.
 */
#include "player/windows/mini_clock_window.h"

#include <wx/panel.h>
#include <wx/stattext.h>

#include "cc_engine/game/game_clock_view.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"
#include "player/windows/clock_commands.h"
#include "player/windows/clock_text.h"
#include "player/windows/tool_window.h"

namespace zm {

namespace {

const wxSize kTemplateClientSize{210, 34};  // dialog units

struct Field {
  int id;
  wxRect rect;  // dialog units
  bool centred;
};
// Two rows at y 2 and 17, with the moves between them at y 7; the rightmost field ends at 132 + 71
// = 203 of the 210 units.
const std::array<Field, 7> kFields = {{
    {kMiniClockTopName, {5, 2, 35, 13}, false},
    {kMiniClockBottomName, {5, 17, 35, 13}, false},
    {kMiniClockTopTime, {43, 2, 49, 13}, true},
    {kMiniClockBottomTime, {43, 17, 49, 13}, true},
    {kMiniClockTopTurn, {94, 2, 35, 13}, true},
    {kMiniClockBottomTurn, {94, 17, 35, 13}, true},
    {kMiniClockMoves, {132, 7, 71, 14}, true},
}};

// No resize border or maximize box, as the labels keep fixed places. wxFRAME_FLOAT_ON_PARENT needs
// an owner that is not null.
constexpr long kMiniClockStyle =
    wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;

}  // namespace

CMiniClockDialog::CMiniClockDialog(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, kMiniClockStyle) {
  auto* panel = new wxPanel(this);
  panel->SetFont(dialogFont());
  const auto rightClick = [this](wxMouseEvent&) { showClockMenu(this); };
  panel->Bind(wxEVT_RIGHT_DOWN, rightClick);
  for (const Field& field : kFields) {
    // The frame converts these places and the client size below alike, so both scale by the same
    // font.
    const wxPoint at = ConvertDialogToPixels(field.rect.GetTopLeft());
    const wxSize size = ConvertDialogToPixels(field.rect.GetSize());
    const long align = field.centred ? wxALIGN_CENTRE_HORIZONTAL : wxALIGN_LEFT;
    auto* label = new wxStaticText(panel, field.id, wxEmptyString, at, size,
                                   align | wxST_NO_AUTORESIZE | wxBORDER_SUNKEN);
    label->SetFont(dialogFont());
    // Mouse events do not reach the parent, so without this a right click on a label would open no
    // menu.
    label->Bind(wxEVT_RIGHT_DOWN, rightClick);
  }
  SetClientSize(ConvertDialogToPixels(kTemplateClientSize));
  // The ids form a range with both ends included; a command outside it would not arrive here.
  Bind(wxEVT_MENU, &CMiniClockDialog::onCommand, this, kClockSetTimeCommand, kClockPauseCommand);
  // Comes after the loop because it fills the labels through refresh(), which finds them by id.
  setLabels();
  refresh(false);
}

void CMiniClockDialog::refresh(bool rotation) {
  rotation_ = rotation;
  const MiniClockTexts texts = miniClockTexts(cc::gameClockView(), rotation);
  const auto set = [this](int id, const wxString& text) {
    // FindWindow() also searches the panel's children. Unchanged texts are left alone, which
    // spares needless repainting.
    if (auto* label = dynamic_cast<wxStaticText*>(FindWindow(id)); label && label->GetLabel() != text)
      label->SetLabel(text);
  };
  set(kMiniClockTopName, displayText(clockSideName(texts.sides[0])));
  set(kMiniClockBottomName, displayText(clockSideName(texts.sides[1])));
  set(kMiniClockTopTime, texts.clocks[0]);
  set(kMiniClockBottomTime, texts.clocks[1]);
  set(kMiniClockTopTurn, texts.turns[0]);
  set(kMiniClockBottomTurn, texts.turns[1]);
  set(kMiniClockMoves, texts.moves);
}

void CMiniClockDialog::setLabels() {
  setToolWindowTitle(this, displayText(txtMiniClock));
  refresh(rotation_);
}

wxString CMiniClockDialog::text(int id) const {
  const auto* label = dynamic_cast<const wxStaticText*>(FindWindow(id));
  // An unknown id and an empty label both give an empty string.
  return label != nullptr ? label->GetLabel() : wxString();
}

void CMiniClockDialog::onCommand(wxCommandEvent& event) { runClockCommand(event.GetId(), this, rotation_, windows_); }

CMiniClockDialog* openMiniClock(ToolWindowSet& windows, wxWindow* owner) {
  return showToolWindow<CMiniClockDialog>(windows, owner);
}

void closeMiniClock(const ToolWindowSet& windows) { closeToolWindow<CMiniClockDialog>(windows); }

}  // namespace zm
