// Loading and saving games from the main frame: the writer follows the
// extension whatever its case, an existing file is replaced only when the
// user says so, and a file that cannot be loaded leaves the game alone.
#include <gtest/gtest.h>

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <wx/arrstr.h>
#include <wx/filedlg.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/open_game_file.h"
#include "cc_engine/records/text_games/xml_game.h"
#include "cc_engine/search/engine_state.h"
#include "player/commands/command_table.h"
#include "player/commands/game_file_dialogs.h"
#include "player/commands/game_formats.h"
#include "player/commands/load_game_commands.h"
#include "player/commands/new_game_commands.h"
#include "player/commands/save_game_commands.h"
#include "player/commands/stopped_search_commands.h"
#include "player/dialogs/game_status_dialog.h"
#include "player/input/move_road.h"
#include "player/program/program_host.h"
#include "player/services/log_lines.h"
#include "player/text/command_ids.h"
#include "player/text/translated_text.h"
#include "player/windows/game_status_window.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/config_home.h"
#include "tests/player/dialogs/modal_runner.h"
#include "tests/player/expect_message.h"
#include "tests/player/gui_app.h"
#include "tests/support/positions.h"
#include "tests/support/random_play.h"
#include "tests/support/small_disk.h"
#include "tests/support/sync_call.h"

// The header editor answered like a message box.
template <>
class wxExpectModal<zm::CGameStatusDialog> : public wxExpectModalBase<zm::CGameStatusDialog> {
 public:
  explicit wxExpectModal(int id) : id_(id) {}

 protected:
  int OnInvoked(zm::CGameStatusDialog*) const override { return id_; }

 private:
  int id_;
};

namespace zm {
namespace {

namespace fs = std::filesystem;
using cc::test::mv;
using test::ExpectMessage;

std::string contents(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(SaveNames, TheChosenFilterGivesTheExtensionOfANameWithoutOne) {
  struct Case {
    const char* typed;
    int filter;
    const char* saved;
  };
  const Case cases[] = {
      {"game", 0, "game.egf"},
      {"game", 6, "game.txt"},
      {"game.ZGF", 0, "game.ZGF"},
      {"game.Txt", 1, "game.Txt"},
      {"game", 99, "game.egf"},
      // An extension the filter lacks is the user's too: coordinate text.
      {"my.game", 5, "my.game"},
      {"/a.b/game.pgn", 0, "/a.b/game.pgn"},
      // A dot in a name is no extension.
      {"/a.b/game", 2, "/a.b/game.zbf"},
      {"Mr. Smith - Lee", 0, "Mr. Smith - Lee.egf"},
      {"Li X.", 1, "Li X.zgf"},
      {".zgf", 0, ".zgf.egf"},
  };
  for (const Case& c : cases) EXPECT_EQ(withSaveExtension(c.typed, c.filter), fs::path(c.saved)) << c.typed;
}

TEST(SaveNames, TheWriterFollowsTheExtensionInAnyCase) {
  struct Case {
    const char* name;
    cc::GameFileForm writer;
    bool header;
  };
  const Case cases[] = {
      {"a.egf", cc::GameFileForm::Extended, true},  {"a.ZGF", cc::GameFileForm::Binary, true},
      {"a.zbf", cc::GameFileForm::OldBinary, false}, {"a.CCF", cc::GameFileForm::Wxf, true},
      {"a.wxf", cc::GameFileForm::Wxf, true},        {"a.aXf", cc::GameFileForm::Axf, true},
      {"a.txt", cc::GameFileForm::Coordinates, false}, {"a.pgn", cc::GameFileForm::Coordinates, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(writerFor(c.name), c.writer) << c.name;
    EXPECT_EQ(editsHeaderFirst(writerFor(c.name)), c.header) << c.name;
  }
}

// The dialogs' filters as the user has always met them: entries, patterns
// and order.
TEST(GameFormats, TheDialogsListTheFormatsInTheirOrder) {
  EXPECT_EQ(openDialogFilter(),
            "*.egf;*.zgf;*.zbf;*.zvd;*.txt;*.xqn;*.mxq;*.wxf;*.axf;*.ccf;*.htm;*.pgn;*.xml"
            "|*.egf;*.zgf;*.zbf;*.zvd;*.txt;*.xqn;*.mxq;*.wxf;*.axf;*.ccf;*.htm*;*.pgn;*.xml"
            "|(*.EGF) Zor Van Extended Binary Format |*.egf"
            "|(*.ZGF) Zor Van Binary Format |*.zgf"
            "|(*.ZBF) Zor Van old Binary Format|*.zbf"
            "|(*.ZVD) Zor Van's database|*.zvd"
            "|Coord text file (*.txt)|*.txt"
            "|Xqn Format (*.xqn)|*.xqn"
            "|CCF Format (*.ccf)|*.ccf"
            "|WXF Format (*.wxf)|*.wxf"
            "|AXF Format (*.axf)|*.axf"
            "|XML Format (*.xml)|*.xml"
            "|HTML Format club xiang qi (*.htm)|*.htm"
            "|Portable game Format (*.pgn)|*.pgn"
            "|MoveSky Format (*.mxq)|*.mxq");
  EXPECT_EQ(saveDialogFilter(),
            "(*.EGF) EGF Zor Van Extended Binary Format|*.egf"
            "|(*.ZGF) ZGF Zor Van Binary Format|*.zgf"
            "|(*.ZBF) ZBF Zor Van Old Binary Format|*.zbf"
            "|(*.CCF) CCF Chinese Chess File|*.ccf"
            "|(*.WXF) WXF Chinese Chess File|*.wxf"
            "|(*.AXF) AXF Chinese Chess File|*.axf"
            "|(*.txt) Coord only in ascii format (*.txt)|*.txt");
}

// A game format the dialogs offer is one the engine has a reader for: an
// empty file of it is found empty, not refused for want of a reader.
TEST(GameFormats, EveryGameFormatHasAReader) {
  const test::TemporaryConfigHome home;
  for (const GameFormat& format : gameFormats()) {
    if (format.reader != GameFileReader::Game) continue;
    const fs::path file = home.path() / (std::string("empty.") + format.extension);
    std::ofstream{file};
    EXPECT_EQ(cc::openGameFile(file, 0), cc::OpenGameEmptyFile) << format.extension;
  }
}

// And the other way: every file the engine has a reader for is one the open
// dialog's first entry, the one for every game file, takes.
TEST(GameFormats, TheOpenDialogTakesEveryFileTheEngineReads) {
  const std::string filter = openDialogFilter();
  const std::size_t from = filter.find('|') + 1;
  const wxArrayString patterns = wxSplit(filter.substr(from, filter.find('|', from) - from), ';', '\0');
  ASSERT_FALSE(patterns.empty());
  for (const std::string_view extension : cc::readableExtensions()) {
    const wxString name = "game." + wxString::FromUTF8(extension.data(), extension.size());
    EXPECT_TRUE(std::any_of(patterns.begin(), patterns.end(),
                            [&name](const wxString& pattern) { return wxMatchWild(pattern, name); }))
        << extension;
  }
}

// The toolkit lists a file by the patterns of the chosen entry, which take
// the name whatever the case of its letters: "GAME.PGN" is listed as
// "game.pgn" is, under the entry of every game file and under its own; the
// entries keep their names.
TEST(GameFormats, TheOpenDialogListsNamesInAnyCase) {
  const wxArrayString plain = wxSplit(openDialogFilter(), '|', '\0');
  const wxArrayString blind = wxSplit(caseBlindFilter(openDialogFilter()), '|', '\0');
  ASSERT_EQ(blind.size(), plain.size());
  for (std::size_t i = 0; i < plain.size(); i += 2) EXPECT_EQ(blind[i], plain[i]);
  const auto takes = [&blind](std::size_t entry, const std::string& name) {
    const wxArrayString patterns = wxSplit(blind[2 * entry + 1], ';', '\0');
    return std::any_of(patterns.begin(), patterns.end(), [&name](const wxString& pattern) {
      return fnmatch(pattern.utf8_string().c_str(), name.c_str(), 0) == 0;
    });
  };
  const auto entryOf = [&plain](const GameFormat& f) {
    for (std::size_t i = 0; i < plain.size(); i += 2) {
      if (plain[i] == f.openLabel) return i / 2;
    }
    return plain.size();
  };
  for (const GameFormat& f : gameFormats()) {
    const std::string lower = f.extension;
    std::string upper = lower, mixed = lower;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    mixed[0] = upper[0];
    ASSERT_LT(entryOf(f), plain.size() / 2) << lower;
    for (const std::string& name : {"game." + lower, "GAME." + upper, "Game." + mixed}) {
      EXPECT_TRUE(takes(0, name)) << name << " under the entry of every game file";
      EXPECT_TRUE(takes(entryOf(f), name)) << name << " under its own entry";
      EXPECT_FALSE(takes(entryOf(f), name + "x")) << name << "x under the entry of " << lower;
    }
  }
}

class GameFilesTest : public test::FrameCommandTest {
 protected:
  fs::path folder() const { return home.path() / "games"; }
  void SetUp() override {
    FrameCommandTest::SetUp();
    fs::create_directories(folder());
    cc::gameFlowOptions.computerPlaysBlack = 0;
  }
};

TEST_F(GameFilesTest, AnExistingFileIsReplacedOnlyOnYes) {
  playMoves({"h2e2", "h9g7"});
  const fs::path file = folder() / "old.txt";
  std::ofstream(file) << "keep me";
  wxTEST_DIALOG(EXPECT_FALSE(saveGameFile(*frame, file)), test::ExpectQuestion(wxID_NO));
  EXPECT_EQ(contents(file), "keep me");
  wxTEST_DIALOG(EXPECT_TRUE(saveGameFile(*frame, file)), test::ExpectQuestion(wxID_YES));
  EXPECT_NE(contents(file), "keep me");
}

TEST_F(GameFilesTest, ASavedGameLoadsBackWithItsMoves) {
  playMoves({"h2e2", "h9g7", "h0g2"});
  cc::takeBackMove();
  const fs::path file = folder() / "round.EGF";
  wxTEST_DIALOG(EXPECT_TRUE(saveGameFile(*frame, file)), wxExpectModal<CGameStatusDialog>(wxID_OK));
  beginNewGame(*frame);
  ASSERT_EQ(cc::gameLength, 0);
  EXPECT_TRUE(loadGameFile(*frame, file));
  ASSERT_EQ(cc::gameLength, 3);
  EXPECT_EQ(cc::gameRecord[0].move, mv("h2e2"));
  EXPECT_EQ(cc::gameRecord[2].move, mv("h0g2"));
}

// Cancel in the header editor writes nothing; the windows are brought up to
// date all the same, as after every save: the status window shows the header
// as it stands, changed under it (here by the engine's side) or not.
TEST_F(GameFilesTest, CancelInTheHeaderEditorWritesNothingAndStillRefreshesTheWindows) {
  const fs::path file = folder() / "cancelled.wxf";
  setFileQuestion([&file](CMainWindow&, bool forSaving) {
    EXPECT_TRUE(forSaving);
    return std::optional<ChosenFile>(ChosenFile{file, 0});
  });
  CGameStatusWindow* status = openGameStatusWindow(frame->toolWindows(), frame);
  ASSERT_NE(status, nullptr);
  for (const bool existed : {false, true}) {
    SCOPED_TRACE(existed ? "over an existing file" : "a new file");
    if (existed) std::ofstream(file) << "keep me";
    cc::GameHeader header = cc::gameHeader;
    std::strcpy(header.redPlayer, existed ? "Lu Qin" : "Xu Tianhong");
    cc::gameHeader = header;
    ASSERT_NE(status->field(0)->GetValue().utf8_string(), header.redPlayer);
    if (existed) {
      wxTEST_DIALOG(EXPECT_TRUE(runMenuCommand(*frame, kCommandSaveGame)), test::ExpectQuestion(wxID_YES),
                    wxExpectModal<CGameStatusDialog>(wxID_CANCEL));
      EXPECT_EQ(contents(file), "keep me");
    } else {
      wxTEST_DIALOG(EXPECT_TRUE(runMenuCommand(*frame, kCommandSaveGame)), wxExpectModal<CGameStatusDialog>(wxID_CANCEL));
      EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_EQ(status->field(0)->GetValue().utf8_string(), header.redPlayer);
  }
  setFileQuestion({});
  closeGameStatusWindow(frame->toolWindows());
  test::flushGuiEvents();
}

TEST_F(GameFilesTest, AFileThatCannotBeLoadedLeavesTheGameInProgress) {
  playMoves({"h2e2", "h9g7"});
  const std::pair<const char*, const char*> files[] = {
      {"damaged.egf", "not a game at all"},
      {"notmxq.mxq", "hello"},  // the reader starts a new game before it finds out
      {"missing.zgf", nullptr},
      {"noreader.doc", "text"},
      {"empty.pgn", ""},
      {"empty.wxf", ""},
      {"refused.pgn", "1. R9+9 H8+7\n"},
      {"refused.txt", "a0a9\n"},
  };
  for (const auto& [name, text] : files) {
    const fs::path file = folder() / name;
    if (text != nullptr) std::ofstream(file) << text;
    wxString message;
    wxTEST_DIALOG(EXPECT_FALSE(loadGameFile(*frame, file)) << name, ExpectMessage(&message));
    EXPECT_TRUE(message.Contains(file.string())) << name << ": " << message;
    EXPECT_EQ(cc::gamePly, 2) << name;
    EXPECT_EQ(cc::gameLength, 2) << name;
    EXPECT_EQ(cc::gameRecord[1].move, mv("h9g7")) << name;
    EXPECT_NE(cc::gameBoard[cc::test::sq("e2")], 0) << name;  // the cannon stays shown
  }
}

// A file of several games (PGN, commonly) loads its first game, and the user
// is told how many the file holds and which was loaded, in the interface's
// language; a file of one game loads without a word.
TEST_F(GameFilesTest, AFileOfSeveralGamesLoadsItsFirstAndSaysSo) {
  const fs::path several = folder() / "three.pgn";
  std::ofstream(several, std::ios::binary) << "[Red \"First\"]\r\n\r\n1. C2.5 H8+7 2. H2+3 1-0\r\n\r\n"
                                              "[Red \"Second\"]\r\n\r\n1. C8.5 H2+3 0-1\r\n\r\n"
                                              "[Red \"Third\"]\r\n\r\n1. P7+1 *\r\n";
  const fs::path one = folder() / "one.pgn";
  std::ofstream(one, std::ios::binary) << "[Red \"Only\"]\r\n\r\n1. P7+1 *\r\n";
  wxString message;
  wxTEST_DIALOG(EXPECT_TRUE(loadGameFile(*frame, several)), ExpectMessage(&message));
  EXPECT_EQ(message, severalGamesMessage(several, 3));
  EXPECT_TRUE(message.Contains(several.string())) << message;
  EXPECT_TRUE(message.Contains("holds 3 games: the first was loaded")) << message;
  EXPECT_STREQ(cc::gameHeader.redPlayer, "First");
  ASSERT_EQ(cc::gameLength, 3);
  EXPECT_EQ(cc::gameRecord[2].move, mv("h0g2"));

  EXPECT_TRUE(loadGameFile(*frame, one));
  EXPECT_STREQ(cc::gameHeader.redPlayer, "Only");
}

TEST_F(GameFilesTest, LoadFailuresSayWhy) {
  const std::pair<const char*, const char*> files[] = {
      {"empty.pgn", "the file is empty"},
      {"refused.pgn", "its first move cannot be played"},
      {"huge.xml", "the file is too large to be a game"},
  };
  std::ofstream(folder() / "empty.pgn").flush();
  std::ofstream(folder() / "refused.pgn") << "1. R9+9\n";
  std::ofstream(folder() / "huge.xml") << "<game><movelist><main><move>h2e2</move>";
  fs::resize_file(folder() / "huge.xml", std::uintmax_t{4} << 30);  // a hole: no disk taken
  for (const auto& [name, reason] : files) {
    wxString message;
    wxTEST_DIALOG(loadGameFile(*frame, folder() / name), ExpectMessage(&message));
    EXPECT_TRUE(message.Contains(reason)) << message;
  }
}

std::vector<cc::Move> gameMoves() {
  std::vector<cc::Move> moves;
  for (int i = 0; i < cc::gameLength; ++i) moves.push_back(cc::gameRecord[i].move);
  return moves;
}

// The lines the program's log took, as an open log window takes them.
std::vector<std::string>& loggedLines() {
  static std::vector<std::string> lines;
  return lines;
}

// The program's own host, as the running program installs it: the engine's
// log lines reach the program's log, here open.
class InstalledProgramHost : public ProgramHost {
 public:
  InstalledProgramHost() {
    cc::installHost(this);
    loggedLines().clear();
    attachLogSink([](std::string_view line) { loggedLines().emplace_back(line); });
  }
  ~InstalledProgramHost() override {
    cc::installHost(nullptr);
    resetLog();
  }
};

std::size_t logLinesWith(const std::string& part) {
  std::size_t n = 0;
  for (const std::string& line : loggedLines()) n += line.find(part) != std::string::npos;
  return n;
}

// The text reader reads so many bytes of a file: a game saved as WXF or AXF
// with long comments (and a game comment longer than that alone) is saved
// with its comments cut, all to one length and never within a character, so
// that it loads back with every move; the save says so.
TEST_F(GameFilesTest, ALongCommentedGameSavedAsWxfOrAxfLoadsBackWhole) {
  std::mt19937 rng(59);
  for (int ply = 0; ply < 198; ++ply) {
    const std::vector<cc::Move> moves = cc::test::movesMakeMoveAccepts();
    ASSERT_FALSE(moves.empty());
    ASSERT_EQ(cc::recordGameMove(moves[rng() % moves.size()]), 1);
    cc::gameLength = cc::gamePly;
  }
  cc::refreshGameBoard();
  const std::vector<cc::Move> played = gameMoves();
  // "a" and then two-byte characters: a cut at an even length would split one.
  std::vector<std::string> comments;
  for (int ply = 0; ply <= cc::gameLength; ++ply) {
    std::string text = "a";
    for (int i = 0; i < (ply == 0 ? 21000 : 450); ++i) text += "\xC6\xE5";
    comments.push_back(text);
  }
  const InstalledProgramHost host;
  for (const char* name : {"long.wxf", "long.AXF"}) {
    SCOPED_TRACE(name);
    for (int ply = 0; ply <= cc::gameLength; ++ply) cc::setMoveComment(ply, comments[ply].c_str());
    const fs::path file = folder() / name;
    loggedLines().clear();
    wxTEST_DIALOG(EXPECT_TRUE(saveGameFile(*frame, file)), wxExpectModal<CGameStatusDialog>(wxID_OK));
    EXPECT_LE(fs::file_size(file), 39999u);
    EXPECT_EQ(logLinesWith("comments cut to "), 1u);
    beginNewGame(*frame);
    loggedLines().clear();
    EXPECT_TRUE(loadGameFile(*frame, file));
    EXPECT_EQ(gameMoves(), played);
    EXPECT_EQ(cc::gamePly, cc::gameLength);
    EXPECT_EQ(logLinesWith("cut after"), 0u);
    for (int ply = 0; ply <= cc::gameLength; ++ply) {
      const std::string read = cc::moveComments[ply].text ? cc::moveComments[ply].text : "";
      ASSERT_FALSE(read.empty()) << ply;
      EXPECT_EQ(comments[static_cast<std::size_t>(ply)].substr(0, read.size()), read) << ply;
      EXPECT_EQ(read.size() % 2, 1u) << ply;  // whole characters
    }
  }
}

// The header editor shown before a save, filled in by `type` and confirmed
// with its OK button inside its own modal loop, as the user does it; any
// other dialog is counted and cancelled.
class HeaderTyped : public wxModalDialogHook {
 public:
  explicit HeaderTyped(std::function<void(CGameStatusDialog&)> type) : type_(std::move(type)) { Register(); }
  ~HeaderTyped() override { Unregister(); }
  int editors = 0, others = 0;

 protected:
  int Enter(wxDialog* dialog) override {
    auto* editor = dynamic_cast<CGameStatusDialog*>(dialog);
    if (editor == nullptr) {
      ++others;
      return wxID_CANCEL;
    }
    ++editors;
    editor->CallAfter([this, editor] {
      type_(*editor);
      test::clickButton(*editor, wxID_OK);
    });
    return wxID_NONE;  // shown as usual
  }
  void Exit(wxDialog*) override {}

 private:
  std::function<void(CGameStatusDialog&)> type_;
};

// The site, round and result typed in the header editor during a save as
// WXF or AXF come back with the game when it is opened again.
TEST_F(GameFilesTest, SiteRoundAndResultTypedForAWxfOrAxfSaveComeBackOnLoad) {
  const auto editOf = [](CGameStatusDialog& editor, char (cc::GameHeader::*field)[cc::kHeaderTextSize]) {
    for (const HeaderFieldSpec& f : kHeaderFields)
      if (f.field == field) return dynamic_cast<wxTextCtrl*>(editor.FindWindow(f.control));
    return static_cast<wxTextCtrl*>(nullptr);
  };
  struct Case {
    const char* file;
    const char* site;
    const char* round;
    cc::GameResult result;
  };
  const Case cases[] = {
      {"club.wxf", "Beijing", "7", cc::RedWon},
      {"club.AXF", "Hall 3, table 12", "12", cc::BlackWon},
      {"club.ccf", "Shanghai", "1", cc::GameDrawn},
      {"open.axf", "Guangzhou", "3", cc::ResultUnknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    beginNewGame(*frame);
    playMoves({"h2e2", "h9g7", "h0g2"});
    const fs::path file = folder() / c.file;
    setFileQuestion([&file](CMainWindow&, bool) { return std::optional<ChosenFile>(ChosenFile{file, 0}); });
    HeaderTyped typed([&](CGameStatusDialog& editor) {
      wxTextCtrl* site = editOf(editor, &cc::GameHeader::site);
      wxTextCtrl* round = editOf(editor, &cc::GameHeader::round);
      auto* result = dynamic_cast<wxChoice*>(editor.FindWindow(kHeaderResultControl));
      ASSERT_TRUE(site != nullptr && round != nullptr && result != nullptr);
      site->SetValue(c.site);
      round->SetValue(c.round);
      result->SetSelection(c.result);
    });
    EXPECT_TRUE(runMenuCommand(*frame, kCommandSaveGame));
    EXPECT_EQ(typed.editors, 1);
    ASSERT_TRUE(fs::exists(file));

    beginNewGame(*frame);
    ASSERT_STREQ(cc::gameHeader.site, "");
    EXPECT_TRUE(runMenuCommand(*frame, kCommandLoadGame));
    EXPECT_EQ(typed.others, 0);
    EXPECT_EQ(cc::gameLength, 3);
    EXPECT_STREQ(cc::gameHeader.site, c.site);
    EXPECT_STREQ(cc::gameHeader.round, c.round);
    EXPECT_EQ(cc::gameHeader.result, c.result);
  }
  setFileQuestion({});
  closeGameStatusWindow(frame->toolWindows());
  test::flushGuiEvents();
}

// A text file longer than the reader reads loads what it read, and the load
// says where the game is cut.
TEST_F(GameFilesTest, AWxfFileLongerThanTheReaderReadsSaysTheCut) {
  const fs::path file = folder() / "long.wxf";
  std::ofstream(file) << "START{\n 1. C2.5 h8+7\n 2. H2+3\n/*" << std::string(40000, 'c') << "*/\n r9.8\n}END\n";
  const InstalledProgramHost host;
  EXPECT_TRUE(loadGameFile(*frame, file));
  EXPECT_EQ(cc::gameLength, 3);
  // The third ply is red's move 2, as the file numbers it.
  EXPECT_EQ(logLinesWith("Text game: cut after move 2, "), 1u);
}

// A game whose header names its players opens the game information window;
// one without information leaves it closed, and an open one shows the new
// header.
TEST_F(GameFilesTest, AGameWithInformationOpensItsWindowOnLoad) {
  playMoves({"h2e2"});
  const fs::path bare = folder() / "bare.zgf";
  ASSERT_EQ(cc::writeBinaryGame(bare, cc::defaultGameHeader, 7), 0);
  cc::GameHeader header = cc::defaultGameHeader;
  std::strcpy(header.redPlayer, "Hu Ronghua");
  std::strcpy(header.blackPlayer, "Yang Guanlin");
  const fs::path named = folder() / "named.zgf";
  ASSERT_EQ(cc::writeBinaryGame(named, header, 7), 0);

  ASSERT_EQ(frame->toolWindows().find<CGameStatusWindow>(), nullptr);
  ASSERT_TRUE(loadGameFile(*frame, bare));
  EXPECT_EQ(frame->toolWindows().find<CGameStatusWindow>(), nullptr);
  ASSERT_TRUE(loadGameFile(*frame, named));
  ASSERT_NE(frame->toolWindows().find<CGameStatusWindow>(), nullptr);
  EXPECT_EQ(frame->toolWindows().find<CGameStatusWindow>()->field(0)->GetValue(), "Hu Ronghua");
  ASSERT_TRUE(loadGameFile(*frame, bare));
  ASSERT_NE(frame->toolWindows().find<CGameStatusWindow>(), nullptr);  // open, it stays and shows the new header
  EXPECT_EQ(frame->toolWindows().find<CGameStatusWindow>()->field(0)->GetValue(), "");
  closeGameStatusWindow(frame->toolWindows());
  test::flushGuiEvents();
}

// The messages of the file commands are in the interface's language, and a
// failed save speaks of an older file only when there was one.
TEST_F(GameFilesTest, FileMessagesAreInTheInterfacesLanguage) {
  playMoves({"h2e2", "h9g7"});
  std::ofstream(folder() / "empty.pgn").flush();
  std::ofstream(folder() / "old.txt") << "keep me";
  const fs::path nowhere = folder() / "no such folder" / "game.txt";
  struct Case {
    std::uint32_t language;
    std::string loadFailed;   // after the file's name
    std::string replace;      // after the file's name
    std::string saveFailed;   // after the file's name, before the system's reason
  };
  const Case cases[] = {
      {kEnglish, "\ncould not be loaded: the file is empty.\nThe game in progress was kept.",
       " already exists.\nReplace it?", "\ncould not be saved: "},
      {kFrench,
       "\nn'a pas pu \u00eatre charg\u00e9 : le fichier est vide.\nLa partie en cours a \u00e9t\u00e9 conserv\u00e9e.",
       " existe d\u00e9j\u00e0.\nLe remplacer ?", "\nn'a pas pu \u00eatre enregistr\u00e9 : "},
      {kSpanish, "\nno se pudo cargar: el archivo est\u00e1 vac\u00edo.\nSe ha conservado la partida en curso.",
       " ya existe.\n\u00bfReemplazarlo?", "\nno se pudo guardar: "},
      {kTraditionalChinese, "\n\u7121\u6cd5\u6253\u958b\uff1a\u6a94\u6848\u662f\u7a7a\u7684\u3002\n"
                            "\u76ee\u524d\u68cb\u5c40\u4fdd\u6301\u4e0d\u8b8a\u3002",
       " \u5df2\u5b58\u5728\u3002\n\u8981\u53d6\u4ee3\u55ce\uff1f", "\n\u7121\u6cd5\u5132\u5b58\uff1a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    cc::setLanguage(c.language);
    wxString message;
    wxTEST_DIALOG(loadGameFile(*frame, folder() / "empty.pgn"), ExpectMessage(&message));
    EXPECT_EQ(message.utf8_string(), (folder() / "empty.pgn").string() + c.loadFailed);
    wxTEST_DIALOG(EXPECT_FALSE(saveGameFile(*frame, folder() / "old.txt")), ExpectMessage(&message, wxID_NO));
    EXPECT_EQ(message.utf8_string(), "old.txt" + c.replace);
    wxTEST_DIALOG(EXPECT_FALSE(saveGameFile(*frame, nowhere)), ExpectMessage(&message));
    const std::string said = message.utf8_string();
    EXPECT_EQ(said.rfind(nowhere.string() + c.saveFailed, 0), 0u) << said;
    // No file was there: none was kept.
    EXPECT_EQ(said.find('\n', nowhere.string().size() + 1), std::string::npos) << said;
  }
  cc::setLanguage(kEnglish);
}

// A full disk: every writer the save command has leaves the old file and
// says why in a message box.
TEST_F(GameFilesTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  cc::test::SmallDisk disk(256 * 1024);
  ZM_NEED_SMALL_DISK(disk);
  playMoves({"h2e2", "h9g7"});
  for (const char* name : {"game.egf", "game.zgf", "game.zbf", "game.ccf", "game.wxf", "game.axf", "game.txt"}) {
    SCOPED_TRACE(name);
    const fs::path file = disk.folder() / name;
    std::ofstream(file) << "the user's old game";
    disk.fill();
    wxString message;
    if (editsHeaderFirst(writerFor(file))) {
      wxTEST_DIALOG(EXPECT_FALSE(saveGameFile(*frame, file)), test::ExpectQuestion(wxID_YES),
                    wxExpectModal<CGameStatusDialog>(wxID_OK), ExpectMessage(&message));
    } else {
      wxTEST_DIALOG(EXPECT_FALSE(saveGameFile(*frame, file)), test::ExpectQuestion(wxID_YES),
                    ExpectMessage(&message));
    }
    EXPECT_EQ(contents(file), "the user's old game");
    EXPECT_TRUE(message.Contains(file.string())) << message;
    EXPECT_TRUE(message.Contains("No space left on device")) << message;
    EXPECT_TRUE(message.EndsWith("\nAn older file of that name was left as it was.")) << message;
    disk.makeRoom();
  }
}

// A read-only file is not saved over, and neither is a file whose new bytes
// do not reach the disk: the old file stays and the message says why.
TEST_F(GameFilesTest, ReadOnlyFilesAndFailedSyncsAreFailedSaves) {
  playMoves({"h2e2", "h9g7"});
  const fs::path file = folder() / "game.txt";
  std::ofstream(file) << "the user's old game";
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  wxString message;
  wxTEST_DIALOG(EXPECT_FALSE(saveGameFile(*frame, file)), test::ExpectQuestion(wxID_YES),
                ExpectMessage(&message));
  EXPECT_EQ(contents(file), "the user's old game");
  EXPECT_TRUE(message.Contains("the file is read-only")) << message;

  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  const cc::test::SyncCallFor failing([](int) {
    errno = EIO;
    return -1;
  });
  wxTEST_DIALOG(EXPECT_FALSE(saveGameFile(*frame, file)), test::ExpectQuestion(wxID_YES),
                ExpectMessage(&message));
  EXPECT_EQ(contents(file), "the user's old game");
  EXPECT_TRUE(message.Contains(std::strerror(EIO))) << message;
}

// A pipe, or a link to one, is not put aside for a file of the saved game:
// the save fails with the reason, and the pipe and the link stay.
TEST_F(GameFilesTest, SavingOntoAPipeIsRefusedWithTheReason) {
  playMoves({"h2e2", "h9g7"});
  const fs::path pipe = folder() / "pipe.txt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path link = folder() / "link to pipe.txt";
  fs::create_symlink(pipe, link);
  for (const fs::path& target : {pipe, link}) {
    SCOPED_TRACE(target.string());
    wxString message;
    wxTEST_DIALOG(EXPECT_FALSE(saveGameFile(*frame, target)), test::ExpectQuestion(wxID_YES),
                  ExpectMessage(&message));
    EXPECT_TRUE(message.Contains(target.string() + "\ncould not be saved: it is not a regular file.")) << message;
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

// The reasons the program gives itself are in the user's language too.
TEST_F(GameFilesTest, TheProgramsOwnReasonsAreInTheInterfacesLanguage) {
  playMoves({"h2e2", "h9g7"});
  const fs::path locked = folder() / "locked.txt";
  std::ofstream(locked) << "the user's old game";
  fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const fs::path huge = folder() / "huge.xml";
  std::ofstream(huge).flush();
  fs::resize_file(huge, cc::kXmlFileBytes + 1);
  cc::setLanguage(kFrench);
  wxString message;
  wxTEST_DIALOG(EXPECT_FALSE(saveGameFile(*frame, locked)), test::ExpectQuestion(wxID_YES),
                ExpectMessage(&message));
  EXPECT_TRUE(message.Contains(" : le fichier est en lecture seule.")) << message;
  wxTEST_DIALOG(loadGameFile(*frame, huge), ExpectMessage(&message));
  EXPECT_TRUE(message.Contains(wxString::FromUTF8(" : le fichier est trop grand pour \u00eatre une partie."))) << message;
  cc::setLanguage(kEnglish);
}

// A host whose message pump runs what the test scripts, and which hands the
// commands a stopped search asked for to the program.
class ScriptedHost : public cc::EngineHost {
 public:
  ScriptedHost() { cc::installHost(this); }
  ~ScriptedHost() override { cc::installHost(nullptr); }
  void pumpMessages() override {
    if (onPump) {
      auto once = std::move(onPump);
      onPump = nullptr;
      once();
    }
  }
  void runStoppedCommand(cc::StopReason reason) override { zm::runStoppedCommand(reason); }
  std::uint32_t tickCount() override { return ticks += 1; }
  std::function<void()> onPump;
  std::uint32_t ticks = 0;
};

// Cancels a file dialog after checking its title and its first filter.
class TitledFileDialog : public wxExpectModalBase<wxFileDialog, TitledFileDialog> {
 public:
  TitledFileDialog(wxString title, wxString firstFilter) : title_(std::move(title)), firstFilter_(std::move(firstFilter)) {}

 protected:
  int OnInvoked(wxFileDialog* dialog) const override {
    EXPECT_EQ(dialog->GetMessage(), title_);
    const wxString wildcard = dialog->GetWildcard();
    EXPECT_EQ(wildcard.substr(0, firstFilter_.size()), firstFilter_) << wildcard;
    return wxID_CANCEL;
  }

 private:
  wxString title_;
  wxString firstFilter_;
};

// The load dialog's first filter names itself by its patterns; the binary
// formats' labels keep their trailing blank.
TEST_F(GameFilesTest, TheOpenAndSaveDialogsSayWhatTheyAreForInTheLanguage) {
  cc::setLanguage(kFrench);
  wxTEST_DIALOG(runMenuCommand(*frame, kCommandLoadGame),
                TitledFileDialog("Charger une partie",
                                 "*.egf;*.zgf;*.zbf;*.zvd;*.txt;*.xqn;*.mxq;*.wxf;*.axf;*.ccf;*.htm;*.pgn;*.xml|"
                                 "*.egf;*.zgf;*.zbf;*.zvd;*.txt;*.xqn;*.mxq;*.wxf;*.axf;*.ccf;*.htm*;*.pgn;*.xml|"
                                 "(*.EGF) Zor Van Extended Binary Format |*.egf|(*.ZGF) Zor Van Binary Format |*.zgf|"));
  wxTEST_DIALOG(runMenuCommand(*frame, kCommandSaveGame),
                TitledFileDialog("Enregistrer la partie", "(*.EGF) EGF Zor Van Extended Binary Format|*.egf|"));
  EXPECT_EQ(cc::gameLength, 0);
}

TEST_F(GameFilesTest, ASaveAskedForWhileTheComputerThinksKeepsTheUsersLastMove) {
  ScriptedHost host;
  cc::enableGameFlow();
  cc::gameFlowOptions.computerPlaysBlack = 1;
  cc::searchSettings.timeControlMode = cc::FixedDepth;
  cc::searchSettings.searchLevel = 4;
  playMoves({"h2e2", "h9g7"});
  const fs::path file = folder() / "busy";
  setFileQuestion([&file](CMainWindow&, bool) { return ChosenFile{file, 2}; });
  host.onPump = [this] { onSaveGame(*frame); };
  EXPECT_EQ(submitUserMove(liveMoveRoad(), mv("h0g2")), MoveOutcome::Played);
  setFileQuestion(nullptr);
  cc::disableGameFlow();
  EXPECT_EQ(cc::searchControl.programState, cc::StateIdle);
  EXPECT_EQ(cc::gamePly, 3);
  EXPECT_EQ(cc::gameRecord[2].move, mv("h0g2"));
  EXPECT_NE(cc::gameBoard[cc::test::sq("g2")], 0);
  // The old binary form was chosen in the dialog's list.
  const fs::path written = folder() / "busy.zbf";
  ASSERT_TRUE(fs::exists(written));
  beginNewGame(*frame);
  ASSERT_TRUE(loadGameFile(*frame, written));
  EXPECT_EQ(cc::gameLength, 3);
}

}  // namespace
}  // namespace zm
