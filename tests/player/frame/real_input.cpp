#include "tests/player/frame/real_input.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <typeinfo>
#include <utility>

#include <cxxabi.h>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/eventfilter.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/toolbar.h>
#include <wx/window.h>

#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/support/steps.h"

// Last: Xlib's macros (None, Status) would clash with names above.
#include <X11/Xlib.h>

extern char** environ;

namespace zm::test {

namespace {

std::vector<pid_t>& running() {
  static std::vector<pid_t> pids;
  return pids;
}

std::string className(const wxDialog& dialog) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(dialog).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name != nullptr ? name : typeid(dialog).name();
  std::free(name);
  return out;
}

}  // namespace

// A connection of its own tries to take the grab.
bool keyboardGrabbed() {
  static Display* probe = XOpenDisplay(nullptr);
  if (probe == nullptr) return true;
  const int result =
      XGrabKeyboard(probe, DefaultRootWindow(probe), False, GrabModeAsync, GrabModeAsync, CurrentTime);
  if (result == GrabSuccess) XUngrabKeyboard(probe, CurrentTime);
  XSync(probe, False);
  return result == AlreadyGrabbed;
}

bool haveXdotool() {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= folders.size()) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / "xdotool";
    if (::access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

void xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {"xdotool"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) == 0) {
    running().push_back(pid);
  } else {
    ADD_FAILURE() << "xdotool did not start";
  }
}

namespace {

bool processesEnded() {
  auto& pids = running();
  for (auto it = pids.begin(); it != pids.end();) {
    int status = 0;
    const pid_t done = ::waitpid(*it, &status, WNOHANG);
    if (done == *it || done < 0) {
      it = pids.erase(it);
    } else {
      ++it;
    }
  }
  return pids.empty();
}

// What the program has had of the user's input, whichever window handles it:
// the menus the toolkit maps (of the menu bar and popups alike, each one's
// open event), the presses of the left button and where the pointer last
// moved to.
class InputSeen : public wxEventFilter {
 public:
  InputSeen() { wxEvtHandler::AddFilter(this); }
  int FilterEvent(wxEvent& event) override {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MENU_OPEN) ++menus;
    if (type == wxEVT_LEFT_DOWN) ++presses;
    if (type == wxEVT_MOTION) {
      if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject())) {
        pointer = window->ClientToScreen(static_cast<wxMouseEvent&>(event).GetPosition());
      }
    }
    return Event_Skip;
  }
  int menus = 0;
  int presses = 0;
  wxPoint pointer = wxDefaultPosition;
};

// Kept to the end of the process: the toolkit's loops may still serve them
// as it goes down.
InputSeen& inputSeen() {
  static InputSeen* filter = new InputSeen;
  return *filter;
}

class PhasedInput : public wxTimer {
 public:
  void add(std::vector<InputPhase> phases) {
    for (InputPhase& p : phases) phases_.push_back(std::move(p));
    ticks_ = 0;
    if (!IsRunning()) Start(50);
  }
  bool pending() const { return !phases_.empty(); }
  bool menuMappedSinceSent() const { return inputSeen().menus > menusAtSend_; }
  bool pressSeenSinceSent() const { return inputSeen().presses > pressesAtSend_; }

  void Notify() override {
    if (phases_.empty()) {
      Stop();
      return;
    }
    // A ready() that waits runs the loop, and with it this timer again.
    if (busy_ || !processesEnded()) return;
    busy_ = true;
    const bool ready = !phases_.front().ready || phases_.front().ready();
    busy_ = false;
    if (!ready) {
      if (++ticks_ <= 1200) return;
      const wxPoint at = inputSeen().pointer;
      ADD_FAILURE() << "not within 60 s: " << phases_.front().awaited << " (the pointer last seen at " << at.x
                    << ", " << at.y << ", " << inputSeen().presses << " presses seen)";
      phases_.clear();
      return;
    }
    InputPhase next = std::move(phases_.front());
    phases_.pop_front();
    ticks_ = 0;
    menusAtSend_ = inputSeen().menus;
    pressesAtSend_ = inputSeen().presses;
    inputSeen().pointer = wxDefaultPosition;
    xdotool(next.arguments);
  }

 private:
  std::deque<InputPhase> phases_;
  int ticks_ = 0;
  int menusAtSend_ = 0;
  int pressesAtSend_ = 0;
  bool busy_ = false;
};

PhasedInput& phasedInput() {
  static PhasedInput* input = new PhasedInput;
  return *input;
}

}  // namespace

bool xdotoolIdle() { return processesEnded() && !phasedInput().pending(); }

void xdotoolWhen(std::vector<InputPhase> phases) {
  inputSeen();
  phasedInput().add(std::move(phases));
}

bool menuMappedSinceLastInput() { return phasedInput().menuMappedSinceSent(); }
bool pressSeenSinceLastInput() { return phasedInput().pressSeenSinceSent(); }
bool motionSeenSinceLastInput() { return inputSeen().pointer != wxDefaultPosition; }

void dragInProgram(wxPoint a, wxPoint b) {
  const wxPoint m = (a + b) / 2;
  const std::string ax = std::to_string(a.x), ay = std::to_string(a.y);
  const std::string mx = std::to_string(m.x), my = std::to_string(m.y);
  const std::string bx = std::to_string(b.x), by = std::to_string(b.y);
  xdotoolWhen({
      {{"mousemove", "--sync", ax, ay, "mousedown", "1"}, {}, ""},
      {{"mousemove", mx, my, "mousemove", bx, by},
       pressSeenSinceLastInput,
       "the press at the drag's start taken by the program"},
      // The release tells where the drag ends: the toolkit may hold back the
      // pointer's last moves (a hint it has yet to ask about) until it comes.
      {{"mouseup", "1"}, motionSeenSinceLastInput, "the pointer's move seen by the program"},
  });
}

namespace {

bool navigationKey(const std::string& key) {
  return key == "Home" || key == "End" || key == "Up" || key == "Down";
}

// Keys that only move in a menu and then choose: the item they mean can be
// told, and looked for before the Return.
bool movesThenChooses(const std::vector<std::string>& keys) {
  if (keys.empty() || keys.back() != "Return") return false;
  return std::all_of(keys.begin(), keys.end() - 1, navigationKey);
}

// The open menu that takes the keys: the innermost, the one shown with no
// submenu of its own shown.
GtkMenuShell* menuTakingKeys() {
  GtkMenuShell* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* w = windows; w != nullptr && found == nullptr; w = w->next) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(w->data));
    if (child == nullptr || !GTK_IS_MENU(child) || !gtk_widget_get_mapped(child)) continue;
    GtkWidget* selected = gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(child));
    GtkWidget* submenu = selected != nullptr ? gtk_menu_item_get_submenu(GTK_MENU_ITEM(selected)) : nullptr;
    if (submenu == nullptr || !gtk_widget_get_mapped(submenu)) found = GTK_MENU_SHELL(child);
  }
  g_list_free(windows);
  return found;
}

std::vector<GtkWidget*> menuItems(GtkMenuShell* menu) {
  std::vector<GtkWidget*> items;
  GList* children = gtk_container_get_children(GTK_CONTAINER(menu));
  for (GList* c = children; c != nullptr; c = c->next) items.push_back(GTK_WIDGET(c->data));
  g_list_free(children);
  return items;
}

// The toolkit's keys pass over separators and greyed or hidden items.
bool selectable(GtkWidget* item) {
  return GTK_IS_MENU_ITEM(item) && !GTK_IS_SEPARATOR_MENU_ITEM(item) && gtk_widget_get_visible(item) &&
         gtk_widget_is_sensitive(item);
}

// Counting keys miss on a busy machine: a crossing event the server sends
// late selects the item under the pointer, a key held past the repeat delay
// moves twice. So the item the keys mean is told from the menu when they are
// typed, and stepped to before the choice.
class MenuAim {
 public:
  // The item that `keys` reach in the menu holding the grab, from no item
  // (a popup) or from its first item (a menu opened by its key). False when
  // no menu holds the grab or the keys reach none.
  bool aim(const std::vector<std::string>& keys, bool fromFirst) {
    menu_ = menuTakingKeys();
    item_ = nullptr;
    looks_ = 0;
    if (menu_ == nullptr) return false;
    const std::vector<GtkWidget*> items = menuItems(menu_);
    std::vector<int> places;
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (selectable(items[i])) places.push_back(static_cast<int>(i));
    }
    if (places.empty()) return false;
    const int n = static_cast<int>(places.size());
    int at = fromFirst ? 0 : -1;  // an index into places
    for (const std::string& key : keys) {
      if (key == "Home")
        at = 0;
      else if (key == "End")
        at = n - 1;
      else if (key == "Down")
        at = (at + 1) % n;
      else if (key == "Up")
        at = at <= 0 ? n - 1 : at - 1;
    }
    if (at < 0) return false;
    item_ = items[static_cast<std::size_t>(places[static_cast<std::size_t>(at)])];
    return true;
  }

  // True once the menu has shown the item meant selected on two looks
  // running (a late crossing may still move it between them); else a key
  // toward it is typed when the last one has ended.
  bool reached() {
    if (menu_ == nullptr || item_ == nullptr) return true;
    if (menuTakingKeys() != menu_) return true;  // closed or left: the step tells
    if (!processesEnded()) return false;
    GtkWidget* selected = gtk_menu_shell_get_selected_item(menu_);
    if (selected == item_) return ++looks_ >= 2;
    looks_ = 0;
    const std::vector<GtkWidget*> items = menuItems(menu_);
    const auto place = [&](GtkWidget* w) { return std::find(items.begin(), items.end(), w) - items.begin(); };
    const bool down = selected == nullptr || place(selected) < place(item_);
    ++steps_;
    typeKeys({down ? "Down" : "Up"});
    return false;
  }
  int steps() const { return steps_; }

 private:
  GtkMenuShell* menu_ = nullptr;
  GtkWidget* item_ = nullptr;
  int looks_ = 0;
  int steps_ = 0;
};

}  // namespace

void chooseFromMenuBar(const std::string& openKey, const std::vector<std::string>& keys) {
  std::vector<InputPhase> phases = {{{"key", openKey}, {}, ""}};
  std::vector<std::string> part = {"key", "--delay", "150"};
  bool submenu = false;
  const auto send = [&] {
    if (part.size() == 3) return;
    if (submenu) {
      phases.push_back({part, menuMappedSinceLastInput, "a submenu of " + openKey + " mapped after Right"});
    } else {
      phases.push_back({part, [] { return menuMappedSinceLastInput() && keyboardGrabbed(); },
                        "the menu of " + openKey + " mapped and holding the keyboard"});
    }
    part.resize(3);
  };
  std::size_t partStart = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    part.push_back(keys[i]);
    if (keys[i] == "Right") {
      send();
      submenu = true;
      partStart = i + 1;
    }
  }
  const std::vector<std::string> last(keys.begin() + static_cast<std::ptrdiff_t>(partStart), keys.end());
  if (!movesThenChooses(last)) {
    send();
    xdotoolWhen(std::move(phases));
    return;
  }
  // The moves, then the Return once the item they mean is selected. A menu
  // opened by its key, or a submenu by Right, opens on its first item.
  part.pop_back();
  auto aim = std::make_shared<MenuAim>();
  const std::vector<std::string> moves(last.begin(), last.end() - 1);
  const std::size_t before = phases.size();
  send();
  if (phases.size() > before) {
    phases.back().ready = [aim, wait = phases.back().ready, moves] {
      if (!wait()) return false;
      aim->aim(moves, true);
      return true;
    };
  } else {
    const std::function<bool()> wait = submenu ? std::function<bool()>(menuMappedSinceLastInput) : [] {
      return menuMappedSinceLastInput() && keyboardGrabbed();
    };
    phases.push_back({{"sleep", "0"},
                      [aim, wait] { return wait() && aim->aim({}, true); },
                      "the menu of " + openKey + " mapped and holding the keyboard"});
  }
  phases.push_back(
      {{"key", "Return"}, [aim] { return aim->reached(); }, "the item meant selected in " + openKey});
  xdotoolWhen(std::move(phases));
}

wxPoint screenPointOf(const wxWindow* window, wxPoint client) {
  if (client == wxDefaultPosition) {
    const wxSize size = window->GetClientSize();
    client = wxPoint(size.x / 2, size.y / 2);
  }
  return window->ClientToScreen(client);
}

void clickAt(wxPoint screen, int button) {
  // A synchronous move to where the pointer already stands waits some 15 s
  // for a motion that never comes: the pointer steps beside it first. A
  // click beside the last one waits out the toolkit's double-click time, so
  // that the two stay single clicks.
  static wxPoint last = wxDefaultPosition;
  const bool beside = std::abs(screen.x - last.x) <= 8 && std::abs(screen.y - last.y) <= 8;
  last = screen;
  const std::string x = std::to_string(screen.x), y = std::to_string(screen.y);
  xdotool({"sleep", beside ? "0.5" : "0", "mousemove", std::to_string(screen.x + 1), y, "mousemove", "--sync", x, y,
           "click", std::to_string(button)});
}

void typeKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments = {"key", "--delay", "60"};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  xdotool(arguments);
}

int showModalAnd(wxDialog& dialog, std::function<bool(wxDialog&)> step) {
  class Stepper : public wxTimer {
   public:
    Stepper(wxDialog& d, std::function<bool(wxDialog&)> s) : dialog_(d), step_(std::move(s)) {}
    void Notify() override {
      // Active once the window manager has it; on a busy machine it may
      // not hand it the focus at all, and a click needs none.
      if (!done_ && dialog_.IsShown() && (dialog_.IsActive() || ticks_ >= 20)) done_ = step_(dialog_);
      if (++ticks_ > 300 && dialog_.IsModal()) {
        ADD_FAILURE() << className(dialog_) << " was never answered";
        dialog_.EndModal(wxID_CANCEL);
      }
    }

   private:
    wxDialog& dialog_;
    std::function<bool(wxDialog&)> step_;
    bool done_ = false;
    int ticks_ = 0;
  };
  Stepper stepper(dialog, std::move(step));
  stepper.Start(100);
  return dialog.ShowModal();
}

namespace {

// wx tells neither where a popup menu stands nor where a toolbar button is:
// GTK does.
wxRect popupScreenRect(const wxMenu& menu) {
  if (menu.m_menu == nullptr) return {};
  GdkWindow* window = gtk_widget_get_window(gtk_widget_get_toplevel(menu.m_menu));
  if (window == nullptr) return {};
  int x = 0, y = 0;
  gdk_window_get_origin(window, &x, &y);
  return wxRect(x, y, gdk_window_get_width(window), gdk_window_get_height(window));
}

}  // namespace

namespace {

class StepTimer : public wxTimer {
 public:
  explicit StepTimer(cc::test::Steps& steps) : steps_(steps) {}
  void Notify() override {
    // A step's action may run a loop of the program's, which serves this timer.
    if (busy_) return;
    busy_ = true;
    steps_.advance();
    busy_ = false;
  }

 private:
  cc::test::Steps& steps_;
  bool busy_ = false;
};

}  // namespace

namespace {

// The close box stands at the right end of the title bar, about as wide as
// the bar is high.
void clickCloseBox(const std::string& title) {
  const ServerWindow box = serverWindowTitled(title);
  const wxRect outer = box.outer();
  clickAt(wxPoint(outer.GetRight() - box.frameTop / 2 - 2, box.origin.y - box.frameTop / 2));
}

}  // namespace

const Leaving kLeavings[2] = {
    {"Escape", [](const std::string&) { typeKeys({"Escape"}); }},
    {"the close box", clickCloseBox},
};

bool runStepsOnTimer(cc::test::Steps& steps) {
  StepTimer timer(steps);
  timer.Start(100);
  const bool finished = waitFor([&] { return steps.finished(); }, static_cast<int>(steps.bound().count()) + 30);
  timer.Stop();
  return finished && !steps.failed();
}

std::optional<wxRect> toolScreenRect(const wxToolBar& bar, int id) {
  const int position = bar.GetToolPos(id);
  if (position == wxNOT_FOUND || bar.GTKGetToolbar() == nullptr) return std::nullopt;
  GtkToolbar* toolbar = bar.GTKGetToolbar();
  GtkWidget* item = GTK_WIDGET(gtk_toolbar_get_nth_item(toolbar, position));
  // A bar just shown is drawn once the toolkit has mapped it and given its
  // buttons their places: until then the button has no place on the screen
  // (its allocation is the toolkit's 1 x 1 placeholder at the bar's corner).
  if (item == nullptr || !gtk_widget_get_mapped(GTK_WIDGET(toolbar)) || !gtk_widget_get_mapped(item)) {
    return std::nullopt;
  }
  GtkAllocation a{};
  gtk_widget_get_allocation(item, &a);
  if (a.width <= 1 || a.height <= 1) return std::nullopt;
  int x = 0, y = 0;
  if (!gtk_widget_translate_coordinates(item, GTK_WIDGET(toolbar), 0, 0, &x, &y)) return std::nullopt;
  // The toolbar widget fills the bar's window.
  return wxRect(bar.GetScreenPosition() + wxPoint(x, y), wxSize(a.width, a.height));
}

std::optional<wxPoint> toolScreenCentre(const wxToolBar& bar, int id) {
  const std::optional<wxRect> rect = toolScreenRect(bar, id);
  if (!rect) return std::nullopt;
  return rect->GetPosition() + wxPoint(rect->width / 2, rect->height / 2);
}

bool toolUnderPointer(const wxToolBar& bar, int id) {
  const int position = bar.GetToolPos(id);
  if (position == wxNOT_FOUND || bar.GTKGetToolbar() == nullptr) return false;
  GtkToolItem* item = gtk_toolbar_get_nth_item(bar.GTKGetToolbar(), position);
  // The item holds the button that takes the pointer.
  GtkWidget* button = item != nullptr ? gtk_bin_get_child(GTK_BIN(item)) : nullptr;
  return button != nullptr && (gtk_widget_get_state_flags(button) & GTK_STATE_FLAG_PRELIGHT) != 0;
}

void clickTool(const wxToolBar& bar, int id) {
  const std::optional<wxPoint> centre = toolScreenCentre(bar, id);
  if (!centre) {
    ADD_FAILURE() << "toolbar button " << id << " has no place on the screen";
    return;
  }
  const std::string x = std::to_string(centre->x), y = std::to_string(centre->y);
  // A synchronous move to where the pointer stands already waits long: the
  // pointer steps beside it first.
  xdotoolWhen({
      {{"mousemove", std::to_string(centre->x + 1), y, "mousemove", "--sync", x, y}, {}, ""},
      {{"click", "1"},
       [&bar, id] { return toolUnderPointer(bar, id); },
       "toolbar button " + std::to_string(id) + " lit under the pointer"},
  });
}

const SeenItem* SeenPopup::item(int id) const {
  for (const SeenItem& i : items) {
    if (i.id == id) return &i;
  }
  return nullptr;
}

// Types the answer once the open popup has taken the keyboard: keys typed
// before would go to the window under it.
class PopupAnswer::KeysWhenGrabbed : public wxTimer {
 public:
  // `grabbed` runs once the popup holds the keyboard, before the keys.
  void start(std::vector<std::string> keys, std::function<void()> grabbed) {
    keys_ = std::move(keys);
    grabbed_ = std::move(grabbed);
    ticks_ = 0;
    typedAt_ = 0;
    aiming_ = false;
    Start(50);
  }
  void Notify() override {
    ++ticks_;
    if (typedAt_ == 0) {
      if (!keyboardGrabbed() && ticks_ < 200) return;
      if (grabbed_) std::exchange(grabbed_, nullptr)();
      std::vector<std::string> keys = keys_;
      // Moves that end in a choice: the Return waits for the item they mean.
      // A popup opens on no item, or on the one under the pointer.
      aiming_ = movesThenChooses(keys) && aim_.aim({keys.begin(), keys.end() - 1}, false);
      if (aiming_) keys.pop_back();
      if (!keys.empty()) typeKeys(keys);
      typedAt_ = ticks_;
      return;
    }
    if (aiming_) {
      // Not there within 20 s: the choice is made, and the step tells.
      if (!aim_.reached() && ticks_ - typedAt_ < 400) return;
      aiming_ = false;
      typeKeys({"Return"});
      typedAt_ = ticks_;
      return;
    }
    // A popup still open after the answer (its item was greyed) is closed,
    // so that the test fails on what it checks instead of waiting in it.
    if ((ticks_ - typedAt_) % 100 != 0 || !xdotoolIdle()) return;
    if (keyboardGrabbed()) typeKeys({"Escape"});
    else Stop();
  }

 private:
  std::vector<std::string> keys_;
  std::function<void()> grabbed_;
  MenuAim aim_;
  bool aiming_ = false;
  int ticks_ = 0;
  int typedAt_ = 0;
};

PopupAnswer::PopupAnswer() : typer_(std::make_unique<KeysWhenGrabbed>()) {
  // Every popup's open event, unhandled by its window, reaches the application.
  // Bound as a member, which Unbind finds again: wx matches a bound lambda by
  // the address it was bound from, so that a copy never unbinds it and it
  // would write into this object after it has gone.
  wxTheApp->Bind(wxEVT_MENU_OPEN, &PopupAnswer::opened, this);
}

PopupAnswer::~PopupAnswer() { wxTheApp->Unbind(wxEVT_MENU_OPEN, &PopupAnswer::opened, this); }

void PopupAnswer::opened(wxMenuEvent& event) {
  event.Skip();
  wxMenu* menu = event.GetMenu();
  if (!event.IsPopup() || menu == nullptr) return;
  SeenPopup popup;
  for (const wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) continue;
    popup.items.push_back({item->GetId(), item->GetItemLabelText().utf8_string(), item->IsEnabled(),
                           item->IsCheckable() && item->IsChecked()});
  }
  seen_.push_back(std::move(popup));
  // The menu lives until its popup has closed, after the keys.
  typer_->start(keys_, [this, menu, index = seen_.size() - 1] {
    if (index < seen_.size()) seen_[index].rect = popupScreenRect(*menu);
  });
}

struct DialogAnswer::Hook : wxModalDialogHook {
  explicit Hook(std::function<void(wxDialog&)> check) : whileShown(std::move(check)) { Register(); }
  ~Hook() override { Unregister(); }

  // Polls the shown dialog until the window manager has made it the active
  // window, then types Escape into it.
  class Closer : public wxTimer {
   public:
    Closer(Hook& hook, wxDialog& dialog) : hook_(hook), dialog_(dialog) {}
    void Notify() override {
      // A check that waits runs the event loop, and with it this timer again.
      if (checking_) return;
      ++ticks_;
      // A message box is the toolkit's own window, which the dialog object
      // does not see as active: the X server tells once it holds the focus,
      // unless another window bears its title (the program's name), and
      // then it has the keyboard a moment after it shows; an Escape that
      // went elsewhere is typed again below.
      const bool box = dynamic_cast<wxMessageDialogBase*>(&dialog_) != nullptr;
      const bool ready =
          box ? boxFocused() || ticks_ >= 10 : dialog_.IsShown() && (dialog_.IsActive() || ticks_ >= 30);
      if (typedAt_ == 0 && ready) {
        checking_ = true;
        if (hook_.whileShown) hook_.whileShown(dialog_);
        checking_ = false;
        typedAt_ = ticks_;
        typeKeys({"Escape"});
        return;
      }
      // An Escape that went elsewhere is typed again.
      if (typedAt_ != 0 && (ticks_ - typedAt_) % 30 == 0 && xdotoolIdle()) typeKeys({"Escape"});
      if (ticks_ > 300 && !box && dialog_.IsModal()) {
        ADD_FAILURE() << className(dialog_) << " did not close on Escape";
        dialog_.EndModal(wxID_CANCEL);
      }
    }

   private:
    bool boxFocused() const {
      const ServerWindow shown = serverWindowTitled(dialog_.GetTitle().utf8_string());
      return shown.viewable && shown.focused;
    }

    Hook& hook_;
    wxDialog& dialog_;
    int ticks_ = 0;
    int typedAt_ = 0;
    bool checking_ = false;
  };

  int Enter(wxDialog* dialog) override {
    names.push_back(className(*dialog));
    titles.push_back(dialog->GetTitle().utf8_string());
    std::unique_ptr<Closer> closer;
    if (std::find(left.begin(), left.end(), names.back()) == left.end()) {
      closer = std::make_unique<Closer>(*this, *dialog);
      closer->Start(100);
    }
    open.push_back({dialog, std::move(closer)});
    return wxID_NONE;  // shown as usual
  }
  void Exit(wxDialog*) override {
    if (!open.empty()) open.pop_back();
  }

  struct Open {
    wxDialog* dialog;
    std::unique_ptr<Closer> closer;  // none for a dialog left to the test
  };
  std::function<void(wxDialog&)> whileShown;
  std::vector<std::string> names;
  std::vector<std::string> titles;
  std::vector<std::string> left;
  std::vector<Open> open;
};

DialogAnswer::DialogAnswer(std::function<void(wxDialog&)> whileShown) : hook_(new Hook(std::move(whileShown))) {}
DialogAnswer::~DialogAnswer() { delete hook_; }
void DialogAnswer::leaveOpen(std::vector<std::string> classNames) { hook_->left = std::move(classNames); }
wxDialog* DialogAnswer::current() const { return hook_->open.empty() ? nullptr : hook_->open.back().dialog; }
const std::vector<std::string>& DialogAnswer::shown() const { return hook_->names; }
const std::vector<std::string>& DialogAnswer::titles() const { return hook_->titles; }
bool DialogAnswer::showing() const { return !hook_->open.empty(); }
void DialogAnswer::clear() {
  hook_->names.clear();
  hook_->titles.clear();
}

}  // namespace zm::test
