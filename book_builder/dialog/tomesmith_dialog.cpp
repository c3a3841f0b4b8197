/*
 * Runs the builder's window: fills the fields from the stored settings, turns them into a
 * BuildRequest and runs the build inside the button's handler, with hooks that feed the log, the
 * texts and the gauge. Stop and Close therefore arrive while runBookBuild is still on the stack,
 * when the build pumps messages. They ask it to stop, and onCreateBook goes on once it has
 * returned. building_ keeps a second build out, and closeAfterBuild_ carries a close over to the
 * end of onCreateBook. Text passes between controls and build through bytesToWx and wxToBytes,
 * which must share one conversion.
 */
#include "book_builder/dialog/tomesmith_dialog.h"

#include <algorithm>
#include <system_error>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/strconv.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "book_builder/book_writer.h"
#include "book_builder/build_hooks.h"
#include "book_builder/game_collection.h"
#include "book_builder/dialog/get_folder_dialog.h"
#include "platform/question/question_box.h"
#include "platform/replace_file.h"
#include "resources/resource_icon.h"

namespace bb {

namespace {

// Bytes that are not valid UTF-8 become private-use characters and turn back into the same bytes,
// so a path in another encoding survives the trip through a text field.
wxMBConvUTF8 byteConv() { return wxMBConvUTF8(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA); }

std::string currentFolder() {
  // With an error_code, a working directory that cannot be read gives an empty string instead of
  // an exception.
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return ec ? std::string() : here.string();
}

// The log's lines carry CR LF inside some texts; the control wants LF alone.
wxString logText(std::string_view line) {
  std::string text;
  text.reserve(line.size() + 1);
  // Drops a CR only when an LF follows directly: "\r\nSUM" becomes "\nSUM", while a lone CR stays.
  for (std::size_t i = 0; i < line.size(); ++i)
    if (!(line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n')) text += line[i];
  text += '\n';
  return bytesToWx(text);
}

}  // namespace

// The test comes first because limit - held is unsigned and would wrap round to a huge number once
// held passes the limit. With a limit of 100 and 95 held, a text of 8 characters is cut to its
// first 5.
wxString fittedLogText(std::size_t held, const wxString& text, std::size_t limit) {
  return held >= limit ? wxString() : text.Left(limit - held);
}

wxString bytesToWx(std::string_view bytes) {
  // The length is passed along because a string_view need not end in a zero.
  return wxString(bytes.data(), byteConv(), bytes.size());
}

std::string wxToBytes(const wxString& text) {
  const wxScopedCharBuffer buf = text.mb_str(byteConv());
  return std::string(buf.data(), buf.length());
}

wxBEGIN_EVENT_TABLE(CTomesmithDlg, wxDialog)
  EVT_BUTTON(kCreateBookButton, CTomesmithDlg::onCreateBook)
  EVT_BUTTON(kStopButton, CTomesmithDlg::onStop)
  EVT_BUTTON(kChooseFolderButton, CTomesmithDlg::onChooseFolder)
  EVT_BUTTON(kAboutButton, CTomesmithDlg::onAbout)
  EVT_CLOSE(CTomesmithDlg::onClose)
wxEND_EVENT_TABLE()

CTomesmithDlg::CTomesmithDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, kTomesmithTitle, wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxMINIMIZE_BOX) {
  if (const wxIcon icon = zm::resourceIcon(zm::kBookBuilderIcon); icon.IsOk()) SetIcon(icon);
  auto* top = new wxBoxSizer(wxVERTICAL);
  // Three cells a row: label, field, button. A row without a button adds a spacer, or the next
  // label would slide into its third cell.
  auto* fields = new wxFlexGridSizer(3, 6, 6);
  fields->AddGrowableCol(1);

  fields->Add(new wxStaticText(this, wxID_ANY, "Working directory"), 0, wxALIGN_CENTER_VERTICAL);
  workDirEdit_ = new wxTextCtrl(this, kWorkDirEdit, wxEmptyString, wxDefaultPosition, wxSize(380, -1));
  fields->Add(workDirEdit_, 1, wxEXPAND);
  fields->Add(new wxButton(this, kChooseFolderButton, "...", wxDefaultPosition, wxSize(40, -1)));

  fields->Add(new wxStaticText(this, wxID_ANY, "Output"), 0, wxALIGN_CENTER_VERTICAL);
  workFileEdit_ = new wxTextCtrl(this, kWorkFileEdit);
  fields->Add(workFileEdit_, 1, wxEXPAND);
  fields->AddSpacer(0);

  fields->Add(new wxStaticText(this, wxID_ANY, "Depth"), 0, wxALIGN_CENTER_VERTICAL);
  auto* depthRow = new wxBoxSizer(wxHORIZONTAL);
  depthEdit_ = new wxTextCtrl(this, kDepthEdit, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
  depthRow->Add(depthEdit_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
  checkScore_ = new wxCheckBox(this, kCheckScoreBox, "Check Score");
  depthRow->Add(checkScore_, 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(depthRow, 1, wxEXPAND);
  fields->AddSpacer(0);
  top->Add(fields, 0, wxEXPAND | wxALL, 10);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  createButton_ = new wxButton(this, kCreateBookButton, "Create Book");
  stopButton_ = new wxButton(this, kStopButton, "Stop !");
  buttons->Add(createButton_, 0, wxRIGHT, 8);
  buttons->Add(stopButton_, 0, wxRIGHT, 8);
  buttons->AddStretchSpacer();
  buttons->Add(new wxButton(this, kAboutButton, "&A propos de Tomesmith..."));
  top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  auto* progressRow = new wxBoxSizer(wxHORIZONTAL);
  progress_ = new wxGauge(this, kProgressBar, 1, wxDefaultPosition, wxSize(-1, 18));
  progressRow->Add(progress_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  counter_ = new wxStaticText(this, kFilesCounter, wxEmptyString, wxDefaultPosition, wxSize(110, -1),
                              wxST_NO_AUTORESIZE);
  progressRow->Add(counter_, 0, wxALIGN_CENTER_VERTICAL);
  top->Add(progressRow, 0, wxEXPAND | wxALL, 10);

  // Three lines: the status text starts and ends with a line break.
  status_ = new wxStaticText(this, kFileStatus, wxEmptyString, wxDefaultPosition, wxSize(-1, 54),
                             wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_MIDDLE);
  top->Add(status_, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  log_ = new wxTextCtrl(this, kLogEdit, wxEmptyString, wxDefaultPosition, wxSize(-1, 260),
                        wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
  top->Add(log_, 1, wxEXPAND | wxALL, 10);
  SetSizerAndFit(top);

  // Made where the program was started, whichever working folder is stored.
  createCategoryFolders(currentFolder());
  const TomesmithSettings settings = readSettings(currentFolder(), wxGetKeyState(WXK_SHIFT));
  workDirEdit_->ChangeValue(bytesToWx(settings.workDir));
  workFileEdit_->ChangeValue(bytesToWx(settings.workFile));
  depthEdit_->ChangeValue(wxString::Format("%d", settings.bookDepth));
  setBusy(false);
}

TomesmithSettings CTomesmithDlg::fieldSettings() const {
  TomesmithSettings s;
  // The cut comes after the conversion, so the limit counts bytes and not characters: an é takes
  // two in UTF-8.
  s.workDir = wxToBytes(workDirEdit_->GetValue()).substr(0, kMaxWorkDirLength);
  s.workFile = wxToBytes(workFileEdit_->GetValue());
  s.bookDepth = parseDepth(wxToBytes(depthEdit_->GetValue()));
  return s;
}

BuildRequest CTomesmithDlg::request() const {
  const TomesmithSettings s = fieldSettings();
  BuildRequest r;
  r.workDir = s.workDir;
  r.workFile = s.workFile;
  r.bookDepth = s.bookDepth;
  // Read from the box itself, as fieldSettings, which onClose also uses for storing, does not fill
  // in this choice.
  r.checkScore = checkScore_->GetValue();
  return r;
}

void CTomesmithDlg::setBusy(bool busy) {
  // A second build started from inside the first would empty the tables the
  // first is filling: Create Book waits for its build to end. The rest stays
  // usable; the build took what it needs from the fields when it began. Stop
  // is always clickable: without a build it changes nothing, as every build
  // starts with no stop asked for.
  createButton_->Enable(!busy);
}

void CTomesmithDlg::appendLog(std::string_view line) {
  // A negative position is raised to 0 before the cast; as an unsigned number it would look like a
  // full log and the line would be lost.
  const auto held = static_cast<std::size_t>(std::max(log_->GetLastPosition(), wxTextPos{0}));
  const wxString text = fittedLogText(held, logText(line));
  // Once the log is full, further lines are dropped until the clearLog hook empties it for the
  // next build.
  if (text.empty()) return;
  log_->SetInsertionPointEnd();
  log_->AppendText(text);
}

void CTomesmithDlg::onCreateBook(wxCommandEvent&) {
  // Backs up the disabled button: a click handled while the build pumps messages must not start
  // another build.
  if (building_) return;
  const BuildRequest r = request();

  BuildHooks hooks;
  hooks.log = [this](std::string_view line) { appendLog(line); };
  hooks.clearLog = [this] { log_->Clear(); };
  hooks.setStatus = [this](std::string_view text) { status_->SetLabel(bytesToWx(text)); };
  hooks.setCounter = [this](std::string_view text) { counter_->SetLabel(bytesToWx(text)); };
  hooks.setProgress = [this](int done, int total) {
    // The range stays at 1 or more and the value is capped at it: total 0 gives a range of 1, and
    // 7 done of 5 shows as 5. SetRange is called only when the total has changed.
    if (progress_->GetRange() != std::max(total, 1)) progress_->SetRange(std::max(total, 1));
    progress_->SetValue(std::min(done, std::max(total, 1)));
  };
  hooks.confirmOverwrite = [this](const std::filesystem::path& book) {
    const wxString question =
        wxString::Format("Overwrite file %s ?", bytesToWx(book.string()));
    // A No makes runBookBuild return Declined before it has touched the tables or the log.
    return zm::askYesNo(this, question, "Simple Tomesmith");
  };
  buildHooks = std::move(hooks);

  // Set before the call, because onClose can run inside it and needs the flag to know that it must
  // wait.
  building_ = true;
  setBusy(true);
  lastOutcome_ = runBookBuild(r);
  const std::string why = zm::platform::lastReplaceError();
  building_ = false;
  // The lambdas hold this dialog's pointer, so they must be gone before the dialog is; later log
  // lines then go nowhere.
  buildHooks = {};
  setBusy(false);
  // Declined and Stopped raise no box: the user chose both.
  if (lastOutcome_ == BuildOutcome::Failed) {
    wxMessageBox(bytesToWx("The book could not be written to " + bookPath(r).string() + " (" +
                           (why.empty() ? std::string("write failed") : why) +
                           ").\nAn older book of that name was left as it was."),
                 "Simple Tomesmith", wxOK | wxICON_ERROR, this);
  }
  // Comes last, as the error box above still needs the dialog as its parent.
  if (closeAfterBuild_) finishClose();
}

void CTomesmithDlg::onStop(wxCommandEvent&) { requestStop(); }

void CTomesmithDlg::onChooseFolder(wxCommandEvent&) {
  CGetFolderDlg chooser(this);
  if (chooser.ShowModal() != wxID_OK) return;
  workDirEdit_->ChangeValue(bytesToWx(chooser.folder()));
}

void CTomesmithDlg::onAbout(wxCommandEvent&) {
  wxMessageBox("Tomesmith 1.2\nZorvan simple tomesmith", "About Tomesmith", wxOK, this);
}

void CTomesmithDlg::onClose(wxCloseEvent& event) {
  // Stored first, so the fields are kept whether the dialog closes now or waits for the build.
  writeSettings(fieldSettings());
  requestStop();
  if (building_ && event.CanVeto()) {
    // The build is further down this very call stack: it stops, writes the
    // book, and the dialog closes once it has returned.
    closeAfterBuild_ = true;
    // The veto keeps the window open, since the hooks still write to its controls while the build
    // finishes.
    event.Veto();
    return;
  }
  finishClose();
}

// Reached from onClose, or from the end of onCreateBook for a close that was put off.
void CTomesmithDlg::finishClose() {
  closeAfterBuild_ = false;
  closed_ = true;
  // EndModal may be called only while ShowModal runs; a dialog shown otherwise is hidden. Neither
  // destroys the object, which belongs to its creator: the application keeps it as a local of
  // OnRun.
  if (IsModal())
    EndModal(wxID_CANCEL);
  else
    Hide();
}

}  // namespace bb
