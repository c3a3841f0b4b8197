// The game status window: the game's header and the comment on the whole
// game, every field editable and stored as the user types.
#pragma once

#include <array>
#include <filesystem>

#include <wx/frame.h>

#include "player/dialogs/header_fields.h"

class wxChoice;
class wxStaticText;
class wxTextCtrl;

namespace zm {

inline constexpr int kStatusCommentId = 1041;
inline constexpr int kStatusResultId = 1074;
inline constexpr int kStatusResultLabelId = 1031;

// "Game information", followed by " > " and the game file's name when the
// game came from a file or went to one.
wxString gameStatusCaption(const std::filesystem::path& gamePath);

class CGameStatusWindow : public wxFrame {
 public:
  explicit CGameStatusWindow(wxWindow* owner);

  // Fills every field from the game's header and comment; nothing is
  // written back.
  void refresh();
  // Caption and labels in the current language.
  void setLabels();
  // Refreshed on the game's changes while open.
  void connect();
  void disconnect();

  wxTextCtrl* field(std::size_t index) const { return fields_[index]; }
  wxTextCtrl* comment() const { return comment_; }
  wxChoice* result() const { return result_; }

 private:
  std::array<wxTextCtrl*, kHeaderFieldCount> fields_{};
  std::array<wxStaticText*, kHeaderFieldCount> labels_{};
  wxStaticText* resultLabel_ = nullptr;
  wxTextCtrl* comment_ = nullptr;
  wxChoice* result_ = nullptr;
};

// Null while the window is closed.
extern CGameStatusWindow* gameStatusWindow;

// Opens the window owned by `owner` (the main frame), or shows and raises the
// open one.
CGameStatusWindow* openGameStatusWindow(wxWindow* owner);
void closeGameStatusWindow();

// After a game was loaded: the window opens, owned by `owner`, when it is
// closed and the game's header brought information; an open one shows the
// new header.
void showLoadedGameStatus(wxWindow* owner);

}  // namespace zm
