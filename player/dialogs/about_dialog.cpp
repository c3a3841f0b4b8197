/*
 * Builds the about box: the program's picture on the left, the version and credits on the right,
 * an OK button below. All its content is fixed when it is constructed.
 */
#include "player/dialogs/about_dialog.h"

#include <wx/mstream.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "player/dialogs/dialog_fit.h"
#include "resources/embedded_resources.h"

namespace zm {

namespace {

constexpr int kProgramPicture = 31234;

wxBitmap programPicture() {
  const auto png = findResource(ResourceKind::Icon, kProgramPicture);
  // A missing or unreadable picture gives an empty bitmap, so the dialog still opens, only without
  // its picture.
  if (png.empty()) return wxBitmap();
  wxMemoryInputStream in(png.data(), png.size());
  const wxImage image(in, wxBITMAP_TYPE_PNG);
  return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

constexpr const char* kCredits =
    "Chinese chess for one player against the computer,\n"
    "with an opening book, learning and endgame knowledge.\n\n"
    "Written by the Zorvan team.";

}  // namespace

CAboutDialog::CAboutDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, "About Zorvan Master") {
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  top->Add(new wxStaticBitmap(this, wxID_ANY, programPicture()), 0, wxALL, 10);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  texts->Add(new wxStaticText(this, kAboutVersionControl, kAboutVersionText), 0, wxBOTTOM, 10);
  texts->Add(new wxStaticText(this, wxID_ANY, kCredits));
  top->Add(texts, 1, wxALL, 10);
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(top, 1, wxEXPAND);
  column->Add(CreateStdDialogButtonSizer(wxOK), 0, wxEXPAND | wxALL, 8);
  // Sizes the window to its contents, so it has to follow the last control added; centring comes
  // after both fitting steps because it depends on the final size.
  SetSizerAndFit(column);
  fitDialog(*this);
  CentreOnParent();
}

}  // namespace zm
