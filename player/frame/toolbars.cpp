#include "player/frame/toolbars.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include "player/imaging/pictures.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"

namespace zm {

namespace {

using E = DropDownEntry;

constexpr DropDownEntry kPieceSetMenu[] = {
    {E::Item, 40142, "Set 1"}, {E::Item, 40143, "Set 2"}, {E::Item, 40144, "Set 3"},
    {E::Item, 40145, "Set 4"}, {E::Item, 40146, "Set 5"}, {E::Item, 40147, "Set 6"},
    {E::Item, 40148, "Set 7"}, {E::Item, 40149, "Western"},
};

constexpr DropDownEntry kBoardStyleMenu[] = {
    {E::Popup, 0, "Textures"},
    {E::Item, 40152, "Wood 1"},
    {E::Item, 40153, "Wood - Brown"},
    {E::Item, 40154, "Grey Wall"},
    {E::Item, 40155, "Rose Paper"},
    {E::Item, 40156, "Soft Green"},
    {E::Item, 40157, "Marble - Yellow"},
    {E::Item, 40160, "Wood - Grey"},
    {E::Item, 40161, "Marble - Grey"},
    {E::Item, 40162, "Wood - Orange"},
    {E::Item, 40163, "Wood - Brown Light"},
    {E::Item, 40164, "Leather - Green"},
    {E::Item, 40227, "Misc - Beige"},
    {E::Item, 40229, "Stone - Green"},
    {E::Item, 40231, "Wood - Beige"},
    {E::Item, 40234, "Wood - Mixed"},
    {E::Item, 40235, "Stone - Red"},
    {E::End, 0, nullptr},
    {E::Popup, 0, "Colors"},
    {E::Item, 40158, "Green"},
    {E::Item, 40159, "Kaki"},
    {E::Item, 40165, "Blue"},
    {E::Item, 40182, "Grey"},
    {E::Item, 40242, "Pink"},
    {E::Item, 40244, "Beige"},
    {E::Separator, 0, nullptr},
    {E::Item, 40166, "custom..."},
    {E::End, 0, nullptr},
};

constexpr DropDownEntry kLanguageMenu[] = {
    {E::Item, 40067, "Francais"}, {E::Item, 40068, "English"},  {E::Item, 40120, "Espanol"},
    {E::Item, 40121, "Deutsch"},  {E::Item, 40168, "中文"}, {E::Item, 40191, "繁體中文"},
};

constexpr DropDownEntry kBoardSizeMenu[] = {
    {E::Item, 40021, "Extra Small"}, {E::Item, 40022, "Small"},       {E::Item, 40203, "Medium"},
    {E::Item, 40236, "Large"},       {E::Item, 40240, "Extra Large"},
};

// In simplified Chinese; its "M" item names a command nothing answers.
constexpr DropDownEntry kBoardSizeMenuChinese[] = {
    {E::Item, 40021, "XS 小棋盘"}, {E::Item, 40022, "S 棋盘"},
    {E::Item, 40239, "M 大棋盘"},  {E::Item, 40236, "L 大棋盘"},
    {E::Item, 40240, "XL 大棋盘"},
};

struct Tooltip {
  int command;
  const char* text;
};

constexpr Tooltip kTooltips[] = {
    {40009, "New game"},          {40001, "Load game"},         {40003, "Save game"},
    {40013, "Take back all moves"}, {40012, "Take back one move"}, {40014, "Replay one move"},
    {40016, "Replay all moves"},  {40187, "Automatic replay"},  {40019, "Play"},
    {40020, "Next best move"},    {40057, "Infinite level"},    {40004, "Vertical symmetry"},
    {40141, "Horizontal symmetry"}, {40099, "Change pieces style"}, {40100, "Change board style"},
    {40185, "Change board size"}, {40151, "Languages"},         {40017, "Stop thinking"},
    {40072, "No computer mode"},  {40069, "Hint"},
};

// Buttons that stay pressed while their option is on.
constexpr int kCheckButtons[] = {40187, 40057, 40004, 40141, 40072};

bool isCheckButton(int command) {
  return std::find(std::begin(kCheckButtons), std::end(kCheckButtons), command) != std::end(kCheckButtons);
}

bool isGame(ToolbarKind kind) { return kind == ToolbarKind::LargeGame || kind == ToolbarKind::SmallGame; }
bool isLarge(ToolbarKind kind) { return kind == ToolbarKind::LargeGame || kind == ToolbarKind::LargeDesign; }

// Fills `menu` from entries[i] up to the End of its level; returns the index
// after that End.
std::size_t fillMenu(wxMenu& menu, std::span<const DropDownEntry> entries, std::size_t i) {
  while (i < entries.size()) {
    const DropDownEntry& e = entries[i++];
    switch (e.kind) {
      case E::End:
        return i;
      case E::Separator:
        menu.AppendSeparator();
        break;
      case E::Item:
        menu.Append(toWxId(e.command), wxString::FromUTF8(e.label), wxString(), wxITEM_CHECK);
        break;
      case E::Popup: {
        auto sub = std::make_unique<wxMenu>();
        i = fillMenu(*sub, entries, i);
        menu.AppendSubMenu(sub.release(), wxString::FromUTF8(e.label));
        break;
      }
    }
  }
  return i;
}

}  // namespace

bool toolbarVisible(ToolbarKind kind, int boardSize, bool gameShown, bool designShown) {
  if (isLarge(kind) != (boardSize >= kLargeToolbarBoardSize)) return false;
  return isGame(kind) ? gameShown : designShown;
}

bool hasDropDownMenu(int command) {
  return command == 40099 || command == 40100 || command == 40185 || command == 40151;
}

wxString toolbarTooltip(int command) {
  for (const Tooltip& t : kTooltips) {
    if (t.command == command) return wxString::FromUTF8(t.text);
  }
  return wxString();
}

std::span<const DropDownEntry> dropDownEntries(int button, std::uint32_t language) {
  switch (button) {
    case 40099: return kPieceSetMenu;
    case 40100: return kBoardStyleMenu;
    case 40151: return kLanguageMenu;
    case 40185:
      if (language == kSimplifiedChinese) return kBoardSizeMenuChinese;
      return kBoardSizeMenu;
    default: return {};
  }
}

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
    const int pictures = static_cast<int>(
        std::count_if(shape.buttons.begin(), shape.buttons.end(), [](int c) { return c != kToolbarSeparator; }));
    const auto images = loadToolbarImages(shape.images, shape.imageWidth, shape.imageHeight, pictures);
    if (static_cast<int>(images.size()) != pictures) return false;
    auto* bar = new wxToolBar(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    bar->SetToolBitmapSize(wxSize(shape.imageWidth, shape.imageHeight));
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
    bar->Realize();
    // Every button stays in sight: the frame is as wide as the widest shown
    // toolbar, never narrower than its buttons, so nothing goes behind an
    // overflow arrow.
    bar->SetMinSize(bar->GetBestSize());
    bar->Hide();
    column.Add(bar, 0, wxEXPAND);
    column.Hide(bar);
    bars_[static_cast<std::size_t>(shape.kind)] = bar;
  }
  setLanguage(language);
  return true;
}

void FrameToolbars::show(int boardSize, bool gameShown, bool designShown) {
  if (column_ == nullptr) return;
  for (const ToolbarShape& shape : kToolbarShapes) {
    wxToolBar* b = bar(shape.kind);
    if (b != nullptr) column_->Show(b, toolbarVisible(shape.kind, boardSize, gameShown, designShown));
  }
}

void FrameToolbars::setLanguage(std::uint32_t language) {
  for (const ToolbarShape& shape : kToolbarShapes) {
    wxToolBar* b = bar(shape.kind);
    if (b == nullptr) continue;
    for (const int command : shape.buttons) {
      if (hasDropDownMenu(command)) b->SetDropdownMenu(toWxId(command), buildDropDownMenu(command, language));
    }
  }
}

void FrameToolbars::updateStates() {
  for (wxToolBar* b : bars_) {
    if (b != nullptr) b->UpdateWindowUI();
  }
}

}  // namespace zm
