// The editor of the game's header and of the comment on the whole game,
// shown before a game is saved.
#pragma once

#include <array>

#include <wx/dialog.h>

#include "cc_engine/records/game_info/game_header_type.h"
#include "player/dialogs/header_fields.h"

class wxChoice;
class wxTextCtrl;

namespace zm {

inline constexpr int kHeaderCommentControl = 1041;
inline constexpr int kHeaderResultControl = 1074;

class CGameStatusDialog : public wxDialog {
 public:
  // Edits `header`; the comment on the whole game is move comment 0.
  CGameStatusDialog(wxWindow* parent, cc::GameHeader& header);

  // The editor's texts as they stand.
  HeaderTexts editedTexts() const;

 private:
  void onOk(wxCommandEvent& event);

  cc::GameHeader& header_;
  HeaderTexts stored_;
  std::array<wxTextCtrl*, kHeaderFieldCount> edits_{};
  wxTextCtrl* comment_ = nullptr;
  wxChoice* result_ = nullptr;
};

}  // namespace zm
