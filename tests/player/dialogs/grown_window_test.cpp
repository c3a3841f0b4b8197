// A window that grew to its longer captions (a language change) keeps that
// as its least size: the user cannot drag it back over the captions.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "player/dialogs/dialog_fit.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

TEST(GrownWindow, AfterALanguageChangeTheUserCannotShrinkItBackOverItsLongerCaptions) {
  ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
  // A caption as one language has it, then a much longer one; the window
  // laid out by its sizer, as the browser and the tool windows are.
  auto* window = new wxFrame(nullptr, wxID_ANY, "Games");
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* caption = new wxStaticText(window, wxID_ANY, "Games in all");
  column->Add(caption, 0, wxALL, 4);
  window->SetSizerAndFit(column);
  window->SetMinSize(window->GetSize());
  caption->SetLabel("Partien insgesamt, in der ganzen Datenbank gezaehlt");
  growToContents(*window);
  const wxSize needed = column->ComputeFittingWindowSize(window);
  EXPECT_GE(window->GetMinSize().x, needed.x) << "the least width leaves the caption cut";
  // The user drags it as small as the toolkit lets it go.
  window->SetSize(wxSize(40, 40));
  EXPECT_GE(window->GetSize().x, needed.x);
  window->Destroy();
  test::flushGuiEvents();
}

}  // namespace
}  // namespace zm
