// Another program reading what was copied, for the tests that need a second
// real process on the display: it asks the owner of the CLIPBOARD selection
// for its text, as any program that pastes does, and prints it.
//
//   selection_reader SECONDS
//
// Exit status: 0 the text was printed; 1 no program owns the selection or
// its owner refused; 2 the owner did not answer within SECONDS; 3 no
// display.
#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Waits for the owner's answer to our request, up to `deadline`.
bool awaitNotify(Display* display, Window window, std::chrono::steady_clock::time_point deadline,
                 XSelectionEvent& answer) {
  const int fd = ConnectionNumber(display);
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == SelectionNotify && event.xselection.requestor == window) {
        answer = event.xselection;
        return true;
      }
    }
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return false;
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
    timeval wait{static_cast<time_t>(us / 1000000), static_cast<suseconds_t>(us % 1000000)};
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    select(fd + 1, &readable, nullptr, nullptr, &wait);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds > 0 ? seconds : 10);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 3;
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom target = XInternAtom(display, "SELECTION_READER_TEXT", False);
  if (XGetSelectionOwner(display, clipboard) == 0) return 1;
  const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  XConvertSelection(display, clipboard, utf8, target, window, CurrentTime);
  XFlush(display);

  XSelectionEvent answer{};
  if (!awaitNotify(display, window, deadline, answer)) return 2;
  if (answer.property == 0) return 1;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, target, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                         &after, &data) != Success ||
      data == nullptr || format != 8) {
    return 1;
  }
  std::fwrite(data, 1, count, stdout);
  XFree(data);
  XCloseDisplay(display);
  return 0;
}
