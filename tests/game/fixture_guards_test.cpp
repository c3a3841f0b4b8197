// The guards the fixtures hold give back everything they keep: a test that
// changes any of it hands the next test of its program the engine it found.
// A shuffled run finds a missing give-back only when some later test leans on
// that very value, so each is checked here on its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cc_engine/evaluation/current_evaluation_options.h"
#include "cc_engine/game/game_flow_options.h"
#include "tests/support/game_guard.h"

namespace cc {
namespace {

// Puts any kept value into text, so that rows of different types can share one reader type and one
// comparison. A character-sized value would print as a character, which is why a row may promote
// its value with a unary plus first.
template <typename T>
std::string textOf(const T& value) {
  std::ostringstream out;
  // Pointers are printed as their numeric address. Streamed directly, a function pointer would
  // convert to bool and print 1 for any function, so swapping one function for another would not
  // show.
  if constexpr (std::is_pointer_v<T>) out << reinterpret_cast<std::uintptr_t>(value);
  else out << value;
  return out.str();
}

// These functions exist for their addresses: a row stores one in an engine pointer, and the
// address read back must differ from the one before.
std::int32_t otherEvaluator(ScoreRecord&) { return 0; }
void otherPalaceTerm(ScoreRecord&) {}
// Forwards to calloc, so a table allocated while this is installed would still get real, zeroed
// memory.
void* otherAllocator(std::size_t count, std::size_t size) { return std::calloc(count, size); }
std::int32_t otherLibrary(std::uint32_t, std::uint32_t, std::uint32_t, const LibraryPosition*) { return 0; }

// A second flow object whose address differs from whatever is installed. The overrides do nothing,
// since the tests here compare the installed pointer and play no game.
class OtherFlow : public GameFlow {
 public:
  void playBookMove(Move) override {}
  void finishSearch(ProgramState, std::uint32_t) override {}
  void saveBeforeExit(ProgramState) override {}
};

class OtherHost : public EngineHost {};

// One piece of engine state: read gives its present value as text, change moves it to some other
// value. Both work on globals and take no arguments, so a row can be used at any time and in any
// table.
struct Kept {
  const char* name;
  std::function<std::string()> read;
  std::function<void()> change;
};

// These have static storage because the engine holds plain pointers to them from the change until
// the guard is destroyed.
OtherFlow flow;
OtherHost otherHost;

// What a search guard keeps, then what a game guard keeps besides. The game
// guard hands back the engine's options whole, which would hide a search
// option the search guard forgets: each guard is checked on its own rows.
const Kept searchKept[] = {
    // the search's state and settings
    {"programState", [] { return textOf(searchControl.programState); },
     [] { searchControl.programState = StatePonder; }},
    {"abortFlag", [] { return textOf(searchControl.abortFlag); }, [] { searchControl.abortFlag ^= 1; }},
    {"timeControlMode", [] { return textOf(searchSettings.timeControlMode); }, [] {
       // Flipping the lowest bit gives a different value whatever the mode was, so the row does
       // not depend on the starting state. The result is an int and needs the cast back to the
       // enumeration.
       searchSettings.timeControlMode = static_cast<TimeControlMode>(searchSettings.timeControlMode ^ 1);
     }},
    {"searchLevel", [] { return textOf(searchSettings.searchLevel); }, [] { searchSettings.searchLevel += 7; }},
    {"msPerMove", [] { return textOf(searchSettings.msPerMove); }, [] { searchSettings.msPerMove += 1234; }},
    {"exactTime", [] { return textOf(searchSettings.exactTime); }, [] { searchSettings.exactTime ^= 1; }},
    {"selectiveSearch", [] { return textOf(searchSettings.selectiveSearch); }, [] { searchSettings.selectiveSearch ^= 1; }},
    {"useLearning", [] { return textOf(learningSettings.useLearning); }, [] { learningSettings.useLearning ^= 1; }},
    {"learningEnabled", [] { return textOf(learningSettings.learningEnabled); }, [] { learningSettings.learningEnabled ^= 1; }},
    {"learningFolder", [] { return learningSettings.learningFolder.string(); }, [] { learningSettings.learningFolder = "/elsewhere"; }},
    {"bookIndex", [] { return textOf(openingBooks.bookIndex[0].size()); }, [] { openingBooks.bookIndex[0].emplace_back(); }},
    {"bookMode", [] { return textOf(openingBooks.bookMode[1]); }, [] { openingBooks.bookMode[1] += 3; }},
    {"book1Name", [] { return openingBooks.book1Name; }, [] { openingBooks.book1Name = "other.obk"; }},
    {"book2Name", [] { return openingBooks.book2Name; }, [] { openingBooks.book2Name = "other.obk"; }},
    {"bookFolder", [] { return openingBooks.bookFolder.string(); }, [] { openingBooks.bookFolder = "/elsewhere"; }},
    {"useEndgameLibrary", [] { return textOf(endgameLibrary.useEndgameLibrary); }, [] { endgameLibrary.useEndgameLibrary ^= 1; }},
    {"endgameLibraryDepth", [] { return textOf(endgameLibrary.endgameLibraryDepth); }, [] { endgameLibrary.endgameLibraryDepth += 5; }},
    {"dllForthEntry", [] { return textOf(endgameLibrary.dllForthEntry); }, [] { endgameLibrary.dllForthEntry = &otherLibrary; }},
    {"endgameAvailability", [] { return textOf(+endgameFiles.endgameAvailability[12345]); }, [] { endgameFiles.endgameAvailability[12345] ^= 1; }},
    {"registeredEndgameCount", [] { return textOf(endgameFiles.registeredEndgameCount); }, [] { endgameFiles.registeredEndgameCount += 2; }},
    {"handicap", [] { return textOf(handicap); }, [] { handicap += 1; }},
    {"gameClock", [] { return textOf(gameClock.timeMs[0]); }, [] { gameClock.timeMs[0] += 1000; }},
    {"currentRootMove", [] { return textOf(currentRootMove); }, [] { currentRootMove += 77; }},
    {"currentRootIndex", [] { return textOf(currentRootIndex); }, [] { currentRootIndex += 45; }},
    {"host", [] { return textOf(&host()); }, [] { installHost(&otherHost); }},
    // the heap tables
    {"hashSizeSetting", [] { return textOf(hashSizeSetting); }, [] { hashSizeSetting += 16; }},
    {"hashTableRed", [] { return textOf(hashTableRed); }, [] { sizeHashTables(2); }},
    {"hashBucketCount", [] { return textOf(hashBucketCount); }, [] { hashBucketCount += 1; }},
    {"tableAllocator", [] { return textOf(tableAllocator); }, [] { tableAllocator = &otherAllocator; }},
    // the evaluation
    {"pieceSquareTable", [] { return textOf(pieceSquareTable[1][40]); }, [] { pieceSquareTable[1][40] += 11; }},
    {"kingSquareEvaluators", [] { return textOf(kingSquareEvaluators[3]); },
     [] { kingSquareEvaluators[3] = &otherPalaceTerm; }},
    {"evaluationOptions", [] { return textOf(evaluationOptions.evalLevel); }, [] { evaluationOptions.evalLevel += 1; }},
    {"evaluator", [] { return textOf(evaluator); }, [] { evaluator = &otherEvaluator; }},
    {"palaceAttackOn", [] { return textOf(palaceAttackOn[1]); }, [] { palaceAttackOn[1] = &otherPalaceTerm; }},
    {"contemptRed", [] { return textOf(contemptRed); }, [] { contemptRed += 9; }},
    {"contemptBlack", [] { return textOf(contemptBlack); }, [] { contemptBlack += 9; }},
};
// These rows are checked with the game guard, together with searchKept. The permanentAnalysis row
// goes through changeEngineOptions, the others write their global or call the installer directly.
const Kept gameKept[] = {
    // the game and the programs' options
    {"engineOptions", [] { return textOf(engineOptions().permanentAnalysis); },
     [] { changeEngineOptions([](EngineOptions& o) { o.permanentAnalysis ^= 1; }); }},
    {"userMove", [] { return textOf(userMove); }, [] { userMove += 77; }},
    {"gameDataFolder", [] { return gameDataFolder.string(); }, [] { gameDataFolder = "/elsewhere"; }},
    {"newDatabasePath", [] { return newDatabasePath.string(); }, [] { newDatabasePath = "/elsewhere.zvd"; }},
    {"languageIndex", [] { return textOf(languageIndex); }, [] { languageIndex ^= 2; }},
    {"game flow", [] { return textOf(installedGameFlow()); }, [] { installGameFlow(&flow); }},
};

// Reads all rows, lets a Guard live while all of them are changed, then reads them again. The
// first reading comes before the guard is built, so values its constructor sets for itself must be
// given back as well.
template <typename Guard>
void expectGivenBack(const std::vector<const Kept*>& rows) {
  std::vector<std::string> before;
  for (const Kept* k : rows) before.push_back(k->read());
  {
    // The inner block ends the guard's life, and its destructor is what gives the values back. The
    // last loop therefore has to stay outside the block.
    const Guard guard;
    // The changes pile up: no row is undone before the next is changed, so the guard has to
    // restore them all at once.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      rows[i]->change();
      // A change that changes nothing would prove nothing.
      EXPECT_NE(rows[i]->read(), before[i]) << rows[i]->name;
    }
  }
  // EXPECT rather than ASSERT, so one row left changed does not hide the rows after it.
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->read(), before[i]) << rows[i]->name;
}

// Joins tables into one list of pointers. The pointers refer to the namespace-scope arrays, not to
// the spans or the initializer list, so they stay valid after the call.
std::vector<const Kept*> rowsOf(std::initializer_list<std::span<const Kept>> tables) {
  std::vector<const Kept*> rows;
  for (std::span<const Kept> table : tables)
    for (const Kept& k : table) rows.push_back(&k);
  return rows;
}

TEST(FixtureGuards, ASearchGuardGivesBackEverythingItKeeps) { expectGivenBack<test::SearchGuard>(rowsOf({searchKept})); }

TEST(FixtureGuards, AGameGuardGivesBackEverythingItKeeps) {
  // The game guard has to give back the search rows too, hence both tables.
  expectGivenBack<test::GameGuard>(rowsOf({searchKept, gameKept}));
}

}  // namespace
}  // namespace cc
