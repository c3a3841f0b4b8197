// The "Analyze" dialog: which half-moves of the game the engine judges, for
// which colours, with how much time per move. The time and the learning
// switch are kept in section "Analyze" between runs.
#pragma once

#include <optional>
#include <string>

#include <wx/dialog.h>

#include "cc_engine/game/game_analysis.h"

class wxCheckBox;
class wxTextCtrl;

namespace zm {

inline constexpr const char* kAnalyzeSection = "Analyze";

enum AnalysisControl : int {
  kFirstPlyEdit = 1043,
  kLastPlyEdit = 1044,
  kAnalysisTimeEdit = 1049,
  kAnalyseRedBox = 1045,
  kAnalyseBlackBox = 1046,
  kCommentWindowBox = 1047,
  kIncludeVariationBox = 1113,
  kLearnGameBox = 1071,
  kRecogniseBookBox = 1131,  // never shown: carries its setting through
};

// What the dialog's fields hold when OK is pressed.
struct AnalysisFields {
  std::string firstPly, lastPly, seconds;
  bool red = true, black = true, commentWindow = true, includeVariation = true;
  bool learnGame = true, recogniseBook = true;
};

// The request OK sends for a game of `gamePlies` half-moves: the first
// half-move raised to 1, the last lowered to gamePlies - 1, the time per move
// at least a second. None when the first comes after the last: OK is refused.
std::optional<cc::AnalysisRequest> analysisRequestFrom(const AnalysisFields& fields, int gamePlies);

class CAnalyseDialog : public wxDialog {
 public:
  // `request` is filled when the dialog ends with OK; `gamePlies` is the
  // length of the game to analyse.
  CAnalyseDialog(wxWindow* parent, cc::AnalysisRequest& request, int gamePlies);

  // The fields as they stand.
  AnalysisFields fields() const;
  // What OK does: false, the dialog kept open, when refused.
  bool accept();

 private:
  void loadSettings();
  void setLabels();
  void onOk(wxCommandEvent& event);
  wxCheckBox* box(int control) const;
  wxTextCtrl* edit(int control) const;

  cc::AnalysisRequest& request_;
  int gamePlies_;
};

}  // namespace zm
