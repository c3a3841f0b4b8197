// Tomesmith's main dialog: the working folder, the book's name and depth, the
// score check, Create Book and Stop, the progress and the build's log. The
// build itself runs inside the Create Book handler; the handlers only wire the
// fields to the pipeline.
#pragma once

#include <filesystem>
#include <cstddef>
#include <string>

#include <wx/dialog.h>

#include "book_builder/book_build.h"
#include "book_builder/dialog/tomesmith_settings.h"

class wxButton;
class wxCheckBox;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

namespace bb {

inline constexpr const char* kTomesmithTitle = "Zorvan simple tomesmith 1.2";

// The controls, by the numbers the program has always given them.
enum TomesmithControl : int {
  kCreateBookButton = 1000,
  kProgressBar = 1001,
  kFilesCounter = 1002,
  kChooseFolderButton = 1003,
  kStopButton = 1004,
  kFileStatus = 1007,
  kWorkDirEdit = 1009,
  kWorkFileEdit = 1010,
  kLogEdit = 1011,
  kCheckScoreBox = 1012,
  kDepthEdit = 1013,
  kAboutButton = 1014,
};

// The log holds at most this many characters, as an edit with a text limit
// does: what would go beyond it is dropped.
inline constexpr std::size_t kLogCharacterLimit = 1000000;
// The part of `text` that still fits after `held` characters.
wxString fittedLogText(std::size_t held, const wxString& text, std::size_t limit = kLogCharacterLimit);

// Path bytes to a window text and back; bytes that are not UTF-8 survive the
// round trip.
wxString bytesToWx(std::string_view bytes);
std::string wxToBytes(const wxString& text);

class CTomesmithDlg : public wxDialog {
 public:
  // Reads the settings (Shift held: the folder and file name start again from
  // the current folder and "USERZVBOOK") and makes the category folders.
  explicit CTomesmithDlg(wxWindow* parent = nullptr);

  // The fields as the build takes them.
  BuildRequest request() const;
  TomesmithSettings fieldSettings() const;

  bool isBuilding() const { return building_; }
  // True once the dialog was closed while shown without a modal loop.
  bool isClosed() const { return closed_; }
  BuildOutcome lastOutcome() const { return lastOutcome_; }

  // One line at the end of the log, within its limit.
  void appendLog(std::string_view line);

 private:
  void onCreateBook(wxCommandEvent& event);
  void onStop(wxCommandEvent& event);
  void onChooseFolder(wxCommandEvent& event);
  void onAbout(wxCommandEvent& event);
  void onClose(wxCloseEvent& event);

  // During a build everything but Create Book can be used; otherwise
  // everything but Stop.
  void setBusy(bool busy);
  void finishClose();

  wxTextCtrl* workDirEdit_;
  wxTextCtrl* workFileEdit_;
  wxTextCtrl* depthEdit_;
  wxTextCtrl* log_;
  wxCheckBox* checkScore_;
  wxButton* createButton_;
  wxButton* stopButton_;
  wxGauge* progress_;
  wxStaticText* counter_;
  wxStaticText* status_;

  bool building_ = false;
  bool closeAfterBuild_ = false;
  bool closed_ = false;
  BuildOutcome lastOutcome_ = BuildOutcome::Declined;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace bb
