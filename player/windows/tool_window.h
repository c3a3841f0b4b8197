// What the floating tool windows (thinking, log, move list) share: their frame
// style, their stored placement and the font of their controls.
#pragma once

#include <functional>
#include <string_view>

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/toplevel.h>

#include "player/dialogs/dialog_fit.h"
#include "player/frame/content_layout.h"
#include "player/frame/tool_windows.h"
#include "player/windows/tool_window_placement.h"

namespace zm {

// Floating over the main frame, never in the task bar: they belong to it.
inline constexpr long kToolWindowStyle =
    wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;

// A tool window that shows one picture, made whole at the client size on each
// paint: there is nothing to erase, so nothing flickers, and a new size paints
// it again. The picture is never smaller than `minimumSize`, whatever frame
// the window manager draws around it.
void makePictureWindow(wxFrame* window, wxSize minimumSize, std::function<wxBitmap()> picture);

// The same on a surface that fills the window and takes the keyboard focus
// (a frame with no child to focus gets no key); the mouse and the keys go to
// the surface it returns.
wxWindow* makeKeyboardPictureWindow(wxFrame* window, wxSize minimumSize, std::function<wxBitmap()> picture);

// Gives the window its kind's icon (toolWindowRow), which the window manager
// shows in its title bar and its switcher.
void setToolWindowIcon(wxTopLevelWindow* window, ToolWindow kind);

// After its labels have changed language: the window grows to them
// (growToContents) and stays whole on its screen's work area.
void growToLabels(wxTopLevelWindow& window);

// Shows and raises the open window of W's kind in `windows`; else makes one
// owned by `owner` (the main frame), puts it where it was last and connects it
// to what feeds it. The window leaves the set (and is disconnected) from its
// close request on, as the toolkit frees the window later, and when it goes
// with its owner. A window that reaches its siblings (the clocks refresh each
// other) is handed the set.
template <class W>
W* showToolWindow(ToolWindowSet& windows, wxWindow* owner) {
  constexpr ToolWindow kind = W::kKind;
  if (W* open = windows.find<W>()) {
    // One put aside for want of room clear of the board stays hidden until
    // the frame gives it room.
    if (windows.isPutAside(kind)) return open;
    open->Show();
    open->Raise();
    return open;
  }
  W* window = new W(owner);
  setToolWindowIcon(window, kind);
  // The window numbers its own commands and controls from 100 up, as the
  // main frame numbers its menu items: their events stay in the window, or
  // the frame's handlers would answer for them (and grey them).
  window->SetExtraStyle(window->GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
  keepTextDark(window);
  layOutOnlyWhereContentFits(window);
  if constexpr (requires { window->joinToolWindows(windows); }) window->joinToolWindows(windows);
  windows.enter(kind, window, [window] { window->disconnect(); }, [window] {
    window->setLabels();
    growToLabels(*window);
  });
  window->connect();
  const auto leave = [window, set = windows.handle()] {
    if (*set != nullptr) (*set)->leave(kind, window);
  };
  const char* name = toolWindowRow(kind).placement;
  window->Bind(wxEVT_CLOSE_WINDOW, [leave](wxCloseEvent& event) {
    leave();
    event.Skip();
  });
  window->Bind(wxEVT_DESTROY, [window, leave, name, set = windows.handle()](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == window) {
      // Never shown for want of room, it has no place of its own to keep.
      if (*set == nullptr) {
        storeToolWindowPlacement(window, name);
      } else if (!(*set)->isPutAsideForTheBoard(kind)) {
        storeToolWindowPlacement(**set, kind, window, name);
      }
      leave();
    }
    event.Skip();
  });
  restoreToolWindowPlacement(windows, kind, window, name);
  return window;
}

// As showToolWindow, for a window that shows the game: one it has just made
// shows it at once rather than at the next refresh.
template <class W>
W* showRefreshedToolWindow(ToolWindowSet& windows, wxWindow* owner) {
  const bool opening = !windows.isOpen(W::kKind);
  W* window = showToolWindow<W>(windows, owner);
  if (opening) window->refresh();
  return window;
}

// Closes the open window of W's kind, if any.
template <class W>
void closeToolWindow(const ToolWindowSet& windows) {
  if (W* open = windows.find<W>()) open->Close(true);
}

// Sets the title and makes the window wide enough to show it whole beside
// the title bar's icon and buttons, now and as its smallest width.
void setToolWindowTitle(wxTopLevelWindow* window, const wxString& title);

// Labels and read-only texts keep the normal text colour when the window
// is not the active one (the toolkit's theme would grey them, so that they
// looked disabled).
void keepTextDark(wxWindow* window);

// A text of the engine's (lines ended by CR LF, Chinese move texts in GBK
// whatever the interface language) as an edit shows it.
wxString engineText(std::string_view bytes);

}  // namespace zm
