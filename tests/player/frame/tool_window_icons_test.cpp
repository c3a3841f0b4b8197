// Each tool window opened from the Windows menu carries its own icon on the
// X server, where the window manager reads it: the windows of fields and
// texts the tool dialogs' icon, the picture and move-list windows the
// program's.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtk/gtk.h>

#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/toplevel.h>

#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "resources/embedded_resources.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"

// Last: Xlib's macros (None, Status) would clash with names above.
#include <gdk/gdkx.h>

namespace zm {
namespace {

// The X window of a shown top-level window; 0 before the toolkit has made it.
unsigned long xWindowOf(const wxTopLevelWindow* window) {
  if (window->GetHandle() == nullptr) return 0;
  GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
  return gdkWindow != nullptr ? gdk_x11_window_get_xid(gdkWindow) : 0;
}

// The first picture of the window's _NET_WM_ICON: width, height, then one
// ARGB value a pixel.
std::vector<unsigned long> iconOnServer(const wxTopLevelWindow* window) {
  const unsigned long x = xWindowOf(window);
  if (x == 0) return {};
  std::vector<unsigned long> icon = test::windowProperty(x, "_NET_WM_ICON", 2 + 256 * 256);
  if (icon.size() < 2 || icon.size() < 2 + icon[0] * icon[1]) return {};
  icon.resize(2 + icon[0] * icon[1]);
  return icon;
}

// The icon resource as the same values.
std::vector<unsigned long> iconResource(int id) {
  const auto png = findResource(ResourceKind::Icon, id);
  wxMemoryInputStream in(png.data(), png.size());
  const wxImage image(in, wxBITMAP_TYPE_PNG);
  if (!image.IsOk()) return {};
  std::vector<unsigned long> icon = {static_cast<unsigned long>(image.GetWidth()),
                                     static_cast<unsigned long>(image.GetHeight())};
  for (int y = 0; y < image.GetHeight(); ++y) {
    for (int x = 0; x < image.GetWidth(); ++x) {
      const unsigned long alpha = image.HasAlpha() ? image.GetAlpha(x, y) : 255;
      icon.push_back(alpha << 24 | static_cast<unsigned long>(image.GetRed(x, y)) << 16 |
                     static_cast<unsigned long>(image.GetGreen(x, y)) << 8 | image.GetBlue(x, y));
    }
  }
  return icon;
}

// Whether two icons show the same picture: the same size, and each pixel the
// same where it is not wholly transparent (the colour of a clear pixel is
// nobody's to keep).
bool samePicture(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
  if (a.size() != b.size() || a.size() < 2 || a[0] != b[0] || a[1] != b[1]) return false;
  for (std::size_t i = 2; i < a.size(); ++i) {
    const unsigned long alphaA = a[i] >> 24 & 0xFF, alphaB = b[i] >> 24 & 0xFF;
    if (alphaA != alphaB || (alphaA != 0 && (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF))) return false;
  }
  return true;
}

std::string sizeText(const std::vector<unsigned long>& icon) {
  return icon.size() < 2 ? "none" : std::to_string(icon[0]) + " x " + std::to_string(icon[1]);
}

class ToolWindowIcons : public test::FrameCommandTest {};

TEST_F(ToolWindowIcons, EachWindowOfTheWindowsMenuCarriesItsIcon) {
  constexpr int kToolDialogs = 31235, kProgram = 31234;
  struct Case {
    ToolWindow kind;
    int icon;
  };
  constexpr Case kCases[] = {
      {ToolWindow::Thinking, kToolDialogs}, {ToolWindow::Log, kToolDialogs},
      {ToolWindow::Comment, kToolDialogs},  {ToolWindow::GameStatus, kToolDialogs},
      {ToolWindow::MiniClock, kToolDialogs}, {ToolWindow::Clock, kProgram},
      {ToolWindow::EvaluationGraph, kProgram}, {ToolWindow::MoveList, kProgram},
  };
  const std::vector<unsigned long> dialogs = iconResource(kToolDialogs), program = iconResource(kProgram);
  ASSERT_FALSE(samePicture(dialogs, program));
  for (const Case& c : kCases) {
    SCOPED_TRACE(toolWindowRow(c.kind).placement);
    send(toolWindowRow(c.kind).command);
    const wxTopLevelWindow* window = frame->toolWindows().open(c.kind);
    ASSERT_NE(window, nullptr);
    const std::vector<unsigned long> expected = c.icon == kToolDialogs ? dialogs : program;
    std::vector<unsigned long> shown;
    EXPECT_TRUE(test::waitFor([&] {
      shown = iconOnServer(window);
      return samePicture(shown, expected);
    }, 10)) << "the server has an icon of " << sizeText(shown) << " where icon " << c.icon << " is "
            << sizeText(expected);
  }
}

}  // namespace
}  // namespace zm
