// Input as a user gives it: pointer moves, clicks and keys sent to the X
// server through XTest by xdotool, a process of its own. The program gets
// them wherever it waits (its main loop, a popup menu's, a modal dialog's),
// in the window under the pointer or with the keyboard focus. The tests that
// use them run on their own display under a window manager.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>

namespace cc::test {
class Steps;
}

class wxDialog;
class wxMenuEvent;
class wxToolBar;
class wxWindow;

namespace zm::test {

// False (and the test should skip) without xdotool (scripts/install-deps).
bool haveXdotool();

// Starts xdotool with `arguments` and returns at once; its exit is collected
// by xdotoolIdle.
void xdotool(const std::vector<std::string>& arguments);
// True once every xdotool started has ended and no input waits in
// xdotoolWhen or chooseFromMenuBar.
bool xdotoolIdle();

// A part of what the user does, sent by xdotool with `arguments` once the
// part before has ended and `ready` holds: the effect of the part before has
// come about (a menu mapped, a field holding the text typed so far).
struct InputPhase {
  std::vector<std::string> arguments;
  std::function<bool()> ready;  // none: at once
  std::string awaited;          // what `ready` waits for, told should it never hold
};
// Sends the phases one after the other, from a timer that every loop serves
// (a menu's, a modal dialog's, a search's pump). A phase whose `ready` does
// not hold within 60 s, a bound for a hang on a loaded machine, fails the
// test and the phases after it are dropped.
void xdotoolWhen(std::vector<InputPhase> phases);

// Opens a menu of the menu bar with its key ("alt+f") and types `keys` into
// it once the menu is mapped and holds the keyboard: typed before, they go to
// the window under it. Keys after a "Right" that opens a submenu wait
// likewise for the submenu to be mapped. Keys that move (Down, Up, Home,
// End) and then choose with Return choose the item they count to, from the
// menu's first item: the Return waits until the toolkit shows it selected,
// stepping to it should the selection have moved meanwhile.
void chooseFromMenuBar(const std::string& openKey, const std::vector<std::string>& keys);
// Whether, since the last phase of xdotoolWhen was sent, the program has had
// a menu mapped, a press of the left button, a move of the pointer.
bool menuMappedSinceLastInput();
bool pressSeenSinceLastInput();
bool motionSeenSinceLastInput();

// Drags with the left button from `a` to `b` in one of the program's windows:
// the pointer moves once the program has had the press, and the button is
// let go once it has had a move, so that the drag is neither a click nor
// lost on a loaded machine.
void dragInProgram(wxPoint a, wxPoint b);

// Whether some window holds the keyboard grab: an open menu does, of the
// menu bar or a popup, and keys typed before it does go to the window under it.
bool keyboardGrabbed();

// Screen point of a window's client point; of its client centre by default.
wxPoint screenPointOf(const wxWindow* window, wxPoint client = wxDefaultPosition);

// Moves the pointer to `screen` and clicks `button` (1 left, 3 right).
void clickAt(wxPoint screen, int button = 1);
// Presses and releases the keys, one after the other (X key names).
void typeKeys(const std::vector<std::string>& keys);

// How a user leaves a question without answering it: Escape typed into it,
// or the close box of its title bar clicked. `title` is the question's, once
// the window manager has framed it and made it active.
struct Leaving {
  const char* name;
  void (*act)(const std::string& title);
};
extern const Leaving kLeavings[2];

// Runs `dialog` modally; every tenth of a second while it is shown (and the
// active window, for its first two seconds), `step` runs until it returns true (it clicks a button of
// the dialog, say). After 30 seconds the dialog is ended by force, which
// fails the test.
int showModalAnd(wxDialog& dialog, std::function<bool(wxDialog&)> step);

// Runs every step of a session, each begun once the one before has come
// about. A dialog or a popup the program runs, or a search it pumps, holds
// the test's own loop below its own: the steps are run from a timer, which
// every loop serves, one move a tick. False (with the step named) when one
// does not come about within its bound.
bool runStepsOnTimer(cc::test::Steps& steps);

// Where toolbar button `id` stands on the screen, a drop-down button with its
// arrow at its right end; none when the bar does not hold it, the toolkit
// cannot tell, or the bar is not yet drawn with the button in its place.
std::optional<wxRect> toolScreenRect(const wxToolBar& bar, int id);
// The screen point at the centre of toolbar button `id`; none as above.
std::optional<wxPoint> toolScreenCentre(const wxToolBar& bar, int id);
// Whether the toolkit shows the pointer over toolbar button `id`: it has had
// the pointer enter the button, which takes pointer input there.
bool toolUnderPointer(const wxToolBar& bar, int id);
// Clicks toolbar button `id` as a user does: the pointer goes onto it, and
// the button is pressed once the toolkit lights it up under the pointer.
// Pressed before, on a bar that is still being settled, the click can go
// where the button was or to a button that does not yet take it.
void clickTool(const wxToolBar& bar, int id);

// A popup menu as the user saw it when it opened.
struct SeenItem {
  int id = 0;
  std::string label;
  bool enabled = false;
  bool checked = false;
};
struct SeenPopup {
  std::vector<SeenItem> items;
  // Where it stood on the screen once it held the keyboard; empty when the
  // toolkit cannot tell.
  wxRect rect;
  const SeenItem* item(int id) const;
};

// Watches every popup menu the program opens. Each one is recorded as it
// opens and then answered with `keys`, typed into it once it holds the
// keyboard ("Down Down Return" picks its second item, "Escape" closes it).
// Moves that end in Return choose the item they count to from no item,
// whatever the pointer selects meanwhile.
class PopupAnswer {
 public:
  PopupAnswer();
  ~PopupAnswer();
  PopupAnswer(const PopupAnswer&) = delete;
  PopupAnswer& operator=(const PopupAnswer&) = delete;

  void answerWith(std::vector<std::string> keys) { keys_ = std::move(keys); }
  const std::vector<SeenPopup>& seen() const { return seen_; }
  void clear() { seen_.clear(); }

 private:
  class KeysWhenGrabbed;

  void opened(wxMenuEvent& event);

  std::vector<std::string> keys_ = {"Escape"};
  std::vector<SeenPopup> seen_;
  std::unique_ptr<KeysWhenGrabbed> typer_;
};

// Watches the modal dialogs the program runs: each is let show, recorded
// with what `whileShown` found in it once it is shown and active, and then
// closed with Escape typed into it (or, after 30 seconds, ended by force,
// which fails the test).
class DialogAnswer {
 public:
  explicit DialogAnswer(std::function<void(wxDialog&)> whileShown = {});
  ~DialogAnswer();
  DialogAnswer(const DialogAnswer&) = delete;
  DialogAnswer& operator=(const DialogAnswer&) = delete;

  // Dialogs of these classes are recorded but left to the test to answer.
  void leaveOpen(std::vector<std::string> classNames);
  // The innermost dialog shown, answered or not; null when none is.
  wxDialog* current() const;

  // Class names of the dialogs shown, in order, and their titles.
  const std::vector<std::string>& shown() const;
  const std::vector<std::string>& titles() const;
  // True while one of them is still open.
  bool showing() const;
  void clear();

 private:
  struct Hook;
  Hook* hook_;
};

}  // namespace zm::test
