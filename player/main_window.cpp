#include "player/main_window.h"

#include <wx/icon.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/sizer.h>

#include "player/board/board_canvas.h"
#include "player/settings/profile_store.h"
#include "player/settings/window_placement.h"
#include "player/text/language_menus.h"
#include "resources/embedded_resources.h"

namespace zm {

CMainWindow* mainWindow = nullptr;

namespace {

// The range of command numbers the menus use (111 Exit up to the last 40xxx).
constexpr int kFirstCommand = 100;
constexpr int kLastCommand = toWxId(40299);

constexpr int kProgramIcon = 31234;

wxIcon programIcon() {
  const auto png = findResource(ResourceKind::Icon, kProgramIcon);
  if (png.empty()) return wxIcon();
  wxMemoryInputStream in(png.data(), png.size());
  wxImage image(in, wxBITMAP_TYPE_PNG);
  wxIcon icon;
  if (image.IsOk()) icon.CopyFromBitmap(wxBitmap(image));
  return icon;
}

}  // namespace

bool applyLanguageCommand(int command) {
  const auto language = languageOfCommand(command);
  if (!language || *language == languageIndex) return false;
  languageIndex = *language;
  return true;
}

bool mainWindowHandles(int command) {
  return command == kCommandExit || languageOfCommand(command).has_value();
}

wxBEGIN_EVENT_TABLE(CMainWindow, wxFrame)
  EVT_MENU(kCommandExit, CMainWindow::onExit)
  EVT_MENU(toWxId(40067), CMainWindow::onLanguage)
  EVT_MENU(toWxId(40068), CMainWindow::onLanguage)
  EVT_MENU(toWxId(40120), CMainWindow::onLanguage)
  EVT_MENU(toWxId(40121), CMainWindow::onLanguage)
  EVT_MENU(toWxId(40168), CMainWindow::onLanguage)
  EVT_MENU(toWxId(40191), CMainWindow::onLanguage)
  EVT_UPDATE_UI_RANGE(kFirstCommand, kLastCommand, CMainWindow::onUpdateCommand)
  EVT_CLOSE(CMainWindow::onClose)
wxEND_EVENT_TABLE()

CMainWindow::CMainWindow()
    : wxFrame(nullptr, wxID_ANY, kMainWindowTitle, wxDefaultPosition, wxDefaultSize,
              wxDEFAULT_FRAME_STYLE) {
  mainWindow = this;
  boardCanvas_ = new BoardCanvas(this);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(boardCanvas_);
  SetSizerAndFit(column);
  SetBackgroundColour(wxColour(0xF0, 0xE0, 0xB8));
  if (const wxIcon icon = programIcon(); icon.IsOk()) SetIcon(icon);
  {
    CProfileStore store;
    store.open(kPlayerProgramKey);
    loadWindowPlacement(store, kMainWindowPlacementName, this);
  }
  setTitleAndMenu();
  Fit();  // a stored size never crops the board
}

CMainWindow::~CMainWindow() {
  if (mainWindow == this) mainWindow = nullptr;
}

void CMainWindow::setTitleAndMenu() {
  wxMenuBar* old = GetMenuBar();
  SetMenuBar(buildMenuBar(languageIndex));
  delete old;
  SetTitle(kMainWindowTitle);
}

void CMainWindow::onLanguage(wxCommandEvent& event) {
  if (!applyLanguageCommand(toCommand(event.GetId()))) return;
  // The bar that sent the command is still in use until the handler returns.
  CallAfter([this] { setTitleAndMenu(); });
}

void CMainWindow::onExit(wxCommandEvent&) { Close(); }

void CMainWindow::onUpdateCommand(wxUpdateUIEvent& event) {
  const int command = toCommand(event.GetId());
  event.Enable(mainWindowHandles(command));
  if (const auto language = languageOfCommand(command)) {
    event.Check(*language == languageIndex);
  }
}

void CMainWindow::saveSettings() {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  if (isLanguage(languageIndex)) {
    store.writeInt("Options", "Language", static_cast<int>(languageIndex));
  }
  saveWindowPlacement(store, kMainWindowPlacementName, this);
  store.close();
}

void CMainWindow::onClose(wxCloseEvent& event) {
  saveSettings();
  event.Skip();  // the default handler destroys the frame
}

}  // namespace zm
