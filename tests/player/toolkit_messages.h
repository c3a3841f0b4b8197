// What the toolkit prints on stderr while a test works its windows: GTK and
// GLib report a control given less room than its content, or a call on the
// wrong widget, as "Gtk-CRITICAL" or "Gtk-WARNING" lines there and go on.
#pragma once

#include <string>
#include <vector>

namespace zm::test {

// Catches the process's stderr from construction to `warnings()` (or the
// destructor) and gives it back to the terminal after.
class ToolkitMessages {
 public:
  ToolkitMessages();
  ~ToolkitMessages();
  ToolkitMessages(const ToolkitMessages&) = delete;
  ToolkitMessages& operator=(const ToolkitMessages&) = delete;

  // The critical and warning lines printed since construction; the rest of
  // what was printed is passed on to the real stderr.
  std::vector<std::string> warnings();

 private:
  void release();
  int savedStderr_ = -1;
  int file_ = -1;
  std::vector<std::string> found_;
};

}  // namespace zm::test
