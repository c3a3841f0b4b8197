// The program's message boxes as the toolkit shows them on the display: each
// at least as wide as its caption needs, however short its text, so that the
// title bar shows the caption whole.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <gtk/gtk.h>

#include "player/controls/caption_width.h"
#include "player/controls/message_box.h"
#include "player/frame/frame_settings.h"
#include "player/services/game_over.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

// Lets each message box show, reads the width of its window once the
// toolkit has mapped it and its size has settled, then answers it.
class ShownBoxWidth : public wxModalDialogHook {
 public:
  ShownBoxWidth() { Register(); }
  ~ShownBoxWidth() override { Unregister(); }

  int width = -1;
  std::string caption;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    if (box == nullptr) return wxID_CANCEL;
    caption = box->GetCaption().utf8_string();
    width = -1;
    reader_ = std::make_unique<Reader>(*this, *dialog);
    return wxID_NONE;  // shown
  }
  void Exit(wxDialog*) override { reader_.reset(); }

 private:
  class Reader : public wxTimer {
   public:
    Reader(ShownBoxWidth& owner, wxDialog& dialog) : owner_(owner), dialog_(dialog) { Start(20); }
    void Notify() override {
      GtkWidget* window = dialog_.GetHandle();
      if (window == nullptr || !gtk_widget_get_mapped(window)) return;
      int w = 0, h = 0;
      gtk_window_get_size(GTK_WINDOW(window), &w, &h);
      // Settled: the same width for half a second.
      if (w != last_) {
        last_ = w;
        since_ = std::chrono::steady_clock::now();
        return;
      }
      if (std::chrono::steady_clock::now() - since_ < std::chrono::milliseconds(500)) return;
      Stop();
      owner_.width = w;
      gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_DELETE_EVENT);  // as the close box does
    }

   private:
    ShownBoxWidth& owner_;
    wxDialog& dialog_;
    int last_ = -1;
    std::chrono::steady_clock::time_point since_;
  };
  std::unique_ptr<Reader> reader_;
};

class MessageBoxWidth : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run"; }
  void TearDown() override { test::flushGuiEvents(); }
};

TEST_F(MessageBoxWidth, EveryBoxIsAsWideAsItsCaption) {
  wxFrame parent(nullptr, wxID_ANY, "parent");
  struct Case {
    std::string name;
    std::function<void()> show;
    wxString caption;
  };
  const Case cases[] = {
      {"a game lost", [&parent] { announceGameOver(&parent, false); }, kMessageCaption},
      {"no clue", [&parent] { messageBox(displayText(txtNoClue), kMainWindowTitle, wxOK, &parent); },
       kMainWindowTitle},
      {"an empty text", [] { messageBox("", "Zor Van", wxOK | wxICON_EXCLAMATION, nullptr); }, "Zor Van"},
  };
  for (const Case& c : cases) {
    ShownBoxWidth shown;
    c.show();
    EXPECT_EQ(shown.caption, c.caption.utf8_string()) << c.name;
    ASSERT_GT(shown.width, 0) << c.name << ": the box was not shown";
    EXPECT_GE(shown.width, captionWidth(c.caption, &parent)) << c.name;
  }
}

}  // namespace
}  // namespace zm
