/*
 * Checks the analysis settings from typed text to engine request. analysisRequestFrom turns the
 * field texts and boxes into a cc::AnalysisRequest, or returns nothing when no range is left;
 * those tests need no window. CAnalyseDialog shows the same fields, and its accept() writes the
 * request given to it and saves the settings as typed in the profile store, where the next dialog
 * finds them. The dialog tests need a display and use a temporary settings folder.
 */
#include "player/dialogs/game_analysis_dialog.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/textctrl.h>

#include "cc_engine/game/engine_commands.h"
#include "platform/settings/profile_store.h"
#include "player/text/translated_text.h"
#include "tests/player/config_home.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

// Sets the three texts only; the boxes keep the defaults of AnalysisFields.
AnalysisFields typed(const char* first, const char* last, const char* seconds) {
  AnalysisFields f;
  f.firstPly = first;
  f.lastPly = last;
  f.seconds = seconds;
  return f;
}

TEST(AnalysisRequest, RangeIsKeptInsideTheGameAndABackwardRangeIsRefused) {
  struct Case {
    const char* name;
    AnalysisFields fields;
    int plies;
    std::optional<std::pair<int, int>> range;  // none: refused
    int seconds;
  };
  // The last half-move is held at plies - 1, so 40 becomes 39. With one ply it becomes 0, which
  // lies before the first, and the request is refused. A first half-move that is empty or below 1
  // becomes 1, and a time below one second becomes 1. In the 20 character case the digit is past
  // the limit, so the field reads as empty.
  const Case cases[] = {
      {"40 plies as opened", typed("1", "40", "3"), 40, std::pair{1, 39}, 3},
      {"one ply: always refused", typed("1", "1", "1"), 1, std::nullopt, 0},
      {"empty first half-move", typed("", "12", "1"), 20, std::pair{1, 12}, 1},
      {"first below 1", typed("-4", "12", "1"), 20, std::pair{1, 12}, 1},
      {"first after last", typed("15", "12", "1"), 20, std::nullopt, 0},
      {"first equals last", typed("12", "12", "1"), 20, std::pair{12, 12}, 1},
      {"no time", typed("1", "9", "0"), 10, std::pair{1, 9}, 1},
      {"negative time", typed("1", "9", "-30"), 10, std::pair{1, 9}, 1},
      {"time with a unit", typed("1", "9", "12 s"), 10, std::pair{1, 9}, 12},
      {"empty game", typed("1", "0", "1"), 0, std::nullopt, 0},
      // Only the first 19 characters of a field count.
      {"19 characters", typed("                  5", "9", "1"), 10, std::pair{5, 9}, 1},
      {"20 characters", typed("                   5", "9", "1"), 10, std::pair{1, 9}, 1},
      {"digits past 32 bits", typed("1", "99999999999", "1"), 10, std::pair{1, 9}, 1},
  };
  for (const Case& c : cases) {
    const std::optional<cc::AnalysisRequest> r = analysisRequestFrom(c.fields, c.plies);
    // An ASSERT, because the lines after it read both optionals and need them to agree.
    ASSERT_EQ(r.has_value(), c.range.has_value()) << c.name;
    if (!r) continue;
    EXPECT_EQ(r->firstPly, c.range->first) << c.name;
    EXPECT_EQ(r->lastPly, c.range->second) << c.name;
    EXPECT_EQ(r->secondsPerMove, c.seconds) << c.name;
    EXPECT_EQ(r->output, 2) << c.name;
  }
}

TEST(AnalysisRequest, BoxesBecomeFlags) {
  AnalysisFields f = typed("1", "30", "2");
  f.red = false;
  f.black = false;  // still analysed: which moves get comments is the engine's business
  f.includeVariation = false;
  f.learnGame = false;
  const std::optional<cc::AnalysisRequest> r = analysisRequestFrom(f, 31);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->analyseRed, 0);
  EXPECT_EQ(r->analyseBlack, 0);
  EXPECT_EQ(r->includeVariation, 0);
  EXPECT_EQ(r->learnGame, 0);
  EXPECT_EQ(r->recogniseBook, 1);
}

class AnalyseDialog : public ::testing::Test {
 protected:
  // Made anew for each test, so settings saved by one can't show up as defaults in another.
  test::TemporaryConfigHome home;
  std::uint32_t savedLanguage = languageIndex();
  cc::AnalysisRequest request{};

  void SetUp() override {
    // TearDown runs after a skip too; savedLanguage is set before SetUp, so restoring it is right
    // in both cases.
    if (!test::ensureGuiApp()) GTEST_SKIP() << "needs a display: run under xvfb-run";
    cc::setLanguage(kEnglish);
  }
  void TearDown() override { cc::setLanguage(savedLanguage); }
};

TEST_F(AnalyseDialog, OpensWithTheGamesRangeAndKeepsTheTimeForNextTime) {
  {
    CAnalyseDialog dialog(nullptr, request, 40);
    EXPECT_EQ(dialog.GetTitle(), "Analyze");
    const AnalysisFields f = dialog.fields();
    EXPECT_EQ(f.firstPly, "1");
    EXPECT_EQ(f.lastPly, "40");
    EXPECT_EQ(f.seconds, "1");
    EXPECT_TRUE(f.red && f.black && f.commentWindow && f.includeVariation && f.learnGame && f.recogniseBook);
    // The book box is hidden but still counts as ticked, and its value is stored with the others
    // below.
    EXPECT_FALSE(dialog.FindWindow(kRecogniseBookBox)->IsShown());
    EXPECT_EQ(dialog.FindWindow(1052)->GetLabel(), "First half-move");

    // The comment window box cannot be cleared.
    auto* comment = static_cast<wxCheckBox*>(dialog.FindWindow(kCommentWindowBox));
    comment->SetValue(false);
    // SetValue from code sends no event, so the click is delivered by hand. The dialog's handler
    // then ticks the box again.
    wxCommandEvent click(wxEVT_CHECKBOX, kCommentWindowBox);
    click.SetEventObject(comment);
    comment->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(comment->GetValue());

    static_cast<wxTextCtrl*>(dialog.FindWindow(kAnalysisTimeEdit))->SetValue("0");
    static_cast<wxCheckBox*>(dialog.FindWindow(kLearnGameBox))->SetValue(false);
    ASSERT_TRUE(dialog.accept());
    // The dialog still shows 40 as the last half-move; the limit of plies - 1 is applied only when
    // the request is made.
    EXPECT_EQ(request.lastPly, 39);
    EXPECT_EQ(request.secondsPerMove, 1);
    EXPECT_EQ(request.learnGame, 0);
  }
  CProfileStore store;
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  // The request got 1 second, but the store keeps the typed 0. The fallback 9 matches none of the
  // expected values, so a missing entry would fail the check.
  EXPECT_EQ(store.getInt(kAnalyzeSection, "Time", 9), 0);  // stored as typed
  EXPECT_EQ(store.getInt(kAnalyzeSection, "LearnGame", 9), 0);
  EXPECT_EQ(store.getInt(kAnalyzeSection, "Book reco", 9), 1);
  store.close();

  CAnalyseDialog again(nullptr, request, 40);
  EXPECT_EQ(again.fields().seconds, "0");
  EXPECT_FALSE(again.fields().learnGame);
}

TEST_F(AnalyseDialog, ARefusedOkChangesNothing) {
  // A game of one ply never yields a range, so accept() must refuse.
  CAnalyseDialog dialog(nullptr, request, 1);
  // A marker set after the dialog is built, so any write to the request by the refused accept()
  // would show.
  request.firstPly = 77;
  EXPECT_FALSE(dialog.accept());
  EXPECT_EQ(request.firstPly, 77);
  CProfileStore store;
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  EXPECT_FALSE(store.hasValue(kAnalyzeSection, "LearnGame"));
  store.close();
}

}  // namespace
}  // namespace zm
