/*
 * Builds the frame's toolbars from a table of shapes, and their drop-down menus from flat entry
 * tables. Creation loads the pictures, adds the buttons, hides the finished bars in the frame's
 * sizer and then hangs the menus on them by way of setLanguage; later calls only change which bars
 * are shown, their menus or their button states. A count of the drop-downs now on screen is shared
 * between the bars and their owner, and a language change that arrives while one is open waits
 * until it has closed.
 */
#include "player/frame/toolbars.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "platform/message_pump/message_pump.h"
#include "player/imaging/pictures.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"

namespace zm {

namespace {

using E = DropDownEntry;

// A flat menu needs no End entry, because fillMenu also stops where its entries run out.
constexpr DropDownEntry kPieceSetMenu[] = {
    {E::Item, kCommandPieceSet1, "Set 1"}, {E::Item, kCommandPieceSet2, "Set 2"},
    {E::Item, kCommandPieceSet3, "Set 3"}, {E::Item, kCommandPieceSet4, "Set 4"},
    {E::Item, kCommandPieceSet5, "Set 5"}, {E::Item, kCommandPieceSet6, "Set 6"},
    {E::Item, kCommandPieceSet7, "Set 7"}, {E::Item, kCommandPieceSetWestern, "Western"},
};

// A Popup opens a submenu that lasts until its own End. Here the Popup at index 0 takes the items
// at 1 to 16, the End at 17 closes it, and filling goes on at 18 with "Colors". Without that End,
// "Colors" would become a submenu of "Textures".
constexpr DropDownEntry kBoardStyleMenu[] = {
    {E::Popup, 0, "Textures"},
    {E::Item, kCommandBoardStyleWood1, "Wood 1"},
    {E::Item, kCommandBoardStyleWoodBrown, "Wood - Brown"},
    {E::Item, kCommandBoardStyleGreyWall, "Grey Wall"},
    {E::Item, kCommandBoardStyleRosePaper, "Rose Paper"},
    {E::Item, kCommandBoardStyleSoftGreen, "Soft Green"},
    {E::Item, kCommandBoardStyleMarbleYellow, "Marble - Yellow"},
    {E::Item, kCommandBoardStyleWoodGrey, "Wood - Grey"},
    {E::Item, kCommandBoardStyleMarbleGrey, "Marble - Grey"},
    {E::Item, kCommandBoardStyleWoodOrange, "Wood - Orange"},
    {E::Item, kCommandBoardStyleWoodBrownLight, "Wood - Brown Light"},
    {E::Item, kCommandBoardStyleLeatherGreen, "Leather - Green"},
    {E::Item, kCommandBoardStyleMiscBeige, "Misc - Beige"},
    {E::Item, kCommandBoardStyleStoneGreen, "Stone - Green"},
    {E::Item, kCommandBoardStyleWoodBeige, "Wood - Beige"},
    {E::Item, kCommandBoardStyleWoodMixed, "Wood - Mixed"},
    {E::Item, kCommandBoardStyleStoneRed, "Stone - Red"},
    {E::End, 0, nullptr},
    {E::Popup, 0, "Colors"},
    {E::Item, kCommandBoardStyleGreen, "Green"},
    {E::Item, kCommandBoardStyleKaki, "Kaki"},
    {E::Item, kCommandBoardStyleBlue, "Blue"},
    {E::Item, kCommandBoardStyleGrey, "Grey"},
    {E::Item, kCommandBoardStylePink, "Pink"},
    {E::Item, kCommandBoardStyleBeige, "Beige"},
    {E::Separator, 0, nullptr},
    {E::Item, kCommandBoardStyleCustom, "custom..."},
    {E::End, 0, nullptr},
};

constexpr DropDownEntry kLanguageMenu[] = {
    {E::Item, kCommandLanguageFrancais, "Francais"}, {E::Item, kCommandLanguageEnglish, "English"},
    {E::Item, kCommandLanguageEspanol, "Espanol"}, {E::Item, kCommandLanguageDeutsch, "Deutsch"},
    {E::Item, kCommandLanguageSimplifiedChinese, "中文"}, {E::Item, kCommandLanguageTraditionalChinese, "繁體中文"},
};

constexpr DropDownEntry kBoardSizeMenu[] = {
    {E::Item, kCommandBoardSize1, "Extra Small"}, {E::Item, kCommandBoardSize2, "Small"},
    {E::Item, kCommandBoardSize3, "Medium"}, {E::Item, kCommandBoardSize4, "Large"},
    {E::Item, kCommandBoardSize5, "Extra Large"},
};

// In simplified Chinese; its "M" item names a command nothing answers.
constexpr DropDownEntry kBoardSizeMenuChinese[] = {
    {E::Item, kCommandBoardSize1, "XS 小棋盘"}, {E::Item, kCommandBoardSize2, "S 棋盘"},
    {E::Item, kCommandBoardSize3InChinese, "M 大棋盘"}, {E::Item, kCommandBoardSize4, "L 大棋盘"},
    {E::Item, kCommandBoardSize5, "XL 大棋盘"},
};

struct Tooltip {
  int command;
  const char* text;
};

// The buttons' tooltips, found by command. They are set once, when the bars are created; a
// language change replaces the menus but not these texts.
constexpr Tooltip kTooltips[] = {
    {kCommandNewGame, "New game"}, {kCommandLoadGame, "Load game"}, {kCommandSaveGame, "Save game"},
    {kCommandTakeBackAll, "Take back all moves"}, {kCommandTakeBack1Move, "Take back one move"},
    {kCommandReplay1Move, "Replay one move"}, {kCommandReplayAll, "Replay all moves"},
    {kCommandAutomaticReplay, "Automatic replay"}, {kCommandPlayOnTheCurrentPosition, "Play"},
    {kCommandNextBestMove, "Next best move"}, {kCommandLevelInfinite, "Infinite level"},
    {kCommandVerticalSymmetry, "Vertical symmetry"}, {kCommandHorizontalSymmetry, "Horizontal symmetry"},
    {kCommandPiecesStyle, "Change pieces style"}, {kCommandBoardStyle, "Change board style"},
    {kCommandNextBoardSize, "Change board size"}, {kCommandNextLanguage, "Languages"},
    {kCommandStopThinking, "Stop thinking"}, {kCommandNoComputerMode, "No computer mode"},
    {kCommandHint, "Hint"},
};

// Buttons that stay pressed while their option is on.
constexpr int kCheckButtons[] = {kCommandAutomaticReplay, kCommandLevelInfinite, kCommandVerticalSymmetry,
                                 kCommandHorizontalSymmetry, kCommandNoComputerMode};

bool isCheckButton(int command) {
  return std::find(std::begin(kCheckButtons), std::end(kCheckButtons), command) != std::end(kCheckButtons);
}

bool isGame(ToolbarKind kind) { return kind == ToolbarKind::LargeGame || kind == ToolbarKind::SmallGame; }
bool isLarge(ToolbarKind kind) { return kind == ToolbarKind::LargeGame || kind == ToolbarKind::LargeDesign; }

// Fills `menu` from entries[i] up to the End of its level; returns the index
// after that End.
std::size_t fillMenu(wxMenu& menu, std::span<const DropDownEntry> entries, std::size_t i) {
  while (i < entries.size()) {
    // The index moves on before the entry is handled, so End returns the place after itself and a
    // Popup hands its submenu the first entry inside it.
    const DropDownEntry& e = entries[i++];
    switch (e.kind) {
      case E::End:
        return i;
      case E::Separator:
        menu.AppendSeparator();
        break;
      case E::Item:
        // A check item can carry a tick, which lets the menu mark the choice in force.
        menu.Append(toWxId(e.command), wxString::FromUTF8(e.label), wxString(), wxITEM_CHECK);
        break;
      case E::Popup: {
        auto sub = std::make_unique<wxMenu>();
        i = fillMenu(*sub, entries, i);
        // The parent menu takes ownership of the submenu here; until then the unique_ptr holds it.
        menu.AppendSubMenu(sub.release(), wxString::FromUTF8(e.label));
        break;
      }
    }
  }
  return i;
}

}  // namespace

// A toolbar that tells its owner while one of its drop-down menus is shown.
// The popup runs an event loop of its own, in which deferred work runs too
// (a new game's menus in the current language, say, held back while the
// computer thinks): a menu replaced then would be deleted under its popup.
class FrameToolbars::Bar : public wxToolBar {
 public:
  Bar(wxWindow* frame, FrameToolbars& owner)
      : wxToolBar(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER),
        owner_(owner) {}

 protected:
  // The base call returns only when the menu has closed, so the count covers the whole time it is
  // on screen. The count goes down before dropDownClosed is called, because that method does
  // nothing while a drop-down still counts as shown.
  bool DoPopupMenu(wxMenu* menu, int x, int y) override {
    ++owner_.shownDropDowns_;
    const bool shown = wxToolBar::DoPopupMenu(menu, x, y);
    --owner_.shownDropDowns_;
    owner_.dropDownClosed(*this);
    return shown;
  }

 private:
  FrameToolbars& owner_;
};

// The board size picks the large or the small pair, and the two flags pick within that pair. At
// kLargeToolbarBoardSize or above, with the game bar on and the design bar off, LargeGame alone is
// visible; one size below, SmallGame alone.
bool toolbarVisible(ToolbarKind kind, int boardSize, bool gameShown, bool designShown) {
  if (isLarge(kind) != (boardSize >= kLargeToolbarBoardSize)) return false;
  return isGame(kind) ? gameShown : designShown;
}

// The commands here must match the cases of dropDownEntries: a button named only here would get a
// drop-down arrow but a null menu.
bool hasDropDownMenu(int command) {
  return command == kCommandPiecesStyle || command == kCommandBoardStyle ||
         command == kCommandNextBoardSize || command == kCommandNextLanguage;
}

wxString toolbarTooltip(int command) {
  for (const Tooltip& t : kTooltips) {
    if (t.command == command) return wxString::FromUTF8(t.text);
  }
  return wxString();
}

// The spans view constant tables that last as long as the program, so a caller may keep them. A
// button without a menu gives an empty span.
std::span<const DropDownEntry> dropDownEntries(int button, std::uint32_t language) {
  switch (button) {
    case kCommandPiecesStyle: return kPieceSetMenu;
    case kCommandBoardStyle: return kBoardStyleMenu;
    case kCommandNextLanguage: return kLanguageMenu;
    case kCommandNextBoardSize:
      if (language == kSimplifiedChinese) return kBoardSizeMenuChinese;
      return kBoardSizeMenu;
    default: return {};
  }
}

// The caller owns the menu returned; it is null for a button that has no entries.
wxMenu* buildDropDownMenu(int button, std::uint32_t language) {
  const auto entries = dropDownEntries(button, language);
  if (entries.empty()) return nullptr;
  auto menu = std::make_unique<wxMenu>();
  fillMenu(*menu, entries, 0);
  return menu.release();
}

bool FrameToolbars::create(wxWindow* frame, wxSizer& column, std::uint32_t language) {
  column_ = &column;
  for (const ToolbarShape& shape : kToolbarShapes) {
    // Separators have no picture, so the image strip is expected to hold one picture per real
    // button.
    const int pictures = static_cast<int>(
        std::count_if(shape.buttons.begin(), shape.buttons.end(), [](int c) { return c != kToolbarSeparator; }));
    const auto images = loadToolbarImages(shape.images, shape.imageWidth, shape.imageHeight, pictures);
    // Creation stops at the first bar whose pictures are not all there. Bars made before it remain
    // children of the frame, without menus, as setLanguage has not run yet.
    if (static_cast<int>(images.size()) != pictures) return false;
    // The frame, as parent window, deletes the bar; bars_ only points to it.
    auto* bar = new Bar(frame, *this);
    bar->SetToolBitmapSize(wxSize(shape.imageWidth, shape.imageHeight));
    // Moves on only when a button is added: for a button, a separator and a button, the pictures
    // used are 0 and 1.
    std::size_t picture = 0;
    for (const int command : shape.buttons) {
      if (command == kToolbarSeparator) {
        bar->AddSeparator();
        continue;
      }
      const wxItemKind kind = hasDropDownMenu(command) ? wxITEM_DROPDOWN
                              : isCheckButton(command) ? wxITEM_CHECK
                                                       : wxITEM_NORMAL;
      const wxString tip = toolbarTooltip(command);
      bar->AddTool(toWxId(command), tip, images[picture++], wxNullBitmap, kind, tip);
    }
    // Has to come after the last tool is added and before the best size is asked for, which
    // depends on the laid-out tools.
    bar->Realize();
    // Every button stays in sight: the frame is as wide as the widest shown
    // toolbar, never narrower than its buttons, so nothing goes behind an
    // overflow arrow.
    bar->SetMinSize(bar->GetBestSize());
    bar->Hide();
    column.Add(bar, 0, wxEXPAND);
    // The bar starts hidden in the sizer too, so it takes no room until show() turns it on.
    column.Hide(bar);
    bars_[static_cast<std::size_t>(shape.kind)] = bar;
  }
  // Comes last because the menus are attached to tools that must already exist, through the bars
  // stored in bars_.
  setLanguage(language);
  return true;
}

// Changes only which bars the sizer shows; the caller has to lay the frame out again for the room
// to be redistributed. Before create() it does nothing.
void FrameToolbars::show(int boardSize, bool gameShown, bool designShown) {
  if (column_ == nullptr) return;
  for (const ToolbarShape& shape : kToolbarShapes) {
    wxToolBar* b = bar(shape.kind);
    if (b != nullptr) column_->Show(b, toolbarVisible(shape.kind, boardSize, gameShown, designShown));
  }
}

void FrameToolbars::setLanguage(std::uint32_t language) {
  if (dropDownShown()) {
    // A later change overwrites an earlier one, so only the last language asked for is applied
    // when the menu closes.
    waitingLanguage_ = language;
    return;
  }
  // Cleared before the menus are replaced, so a deferred call still pending finds nothing left to
  // do. The language was passed by value and survives the reset.
  waitingLanguage_.reset();
  for (const ToolbarShape& shape : kToolbarShapes) {
    wxToolBar* b = bar(shape.kind);
    if (b == nullptr) continue;
    for (const int command : shape.buttons) {
      if (hasDropDownMenu(command)) b->SetDropdownMenu(toWxId(command), buildDropDownMenu(command, language));
    }
  }
}

void FrameToolbars::dropDownClosed(wxToolBar& bar) {
  if (dropDownShown() || !waitingLanguage_) return;
  // The popup still reads its menu on its way back: the menus are replaced
  // once it has returned, also while a search runs.
  afterCurrentEvent(bar, [this] {
    // Both conditions are tested again because, between the popup's return and this call, another
    // drop-down may have opened or setLanguage may already have run. If one has opened, its own
    // closing applies the waiting language.
    if (!dropDownShown() && waitingLanguage_) setLanguage(*waitingLanguage_);
  });
}

// Asks the update handlers for the buttons' enabled and pressed states at once instead of waiting
// for idle time. A place in bars_ stays null when its bar was not created.
void FrameToolbars::updateStates() {
  for (wxToolBar* b : bars_) {
    if (b != nullptr) b->UpdateWindowUI();
  }
}

}  // namespace zm
