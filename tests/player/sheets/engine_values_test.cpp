// The engine options sheet's numbers without a window: typed fields, piece
// value offsets, table sizes, and what each page gives back to the engine,
// at once or once a running search has unwound.
#include <gtest/gtest.h>

#include <limits>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/current_evaluation_options.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/eval_cache.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/library_probes.h"
#include "cc_engine/search/opening_book.h"
#include "cc_engine/search/tree_search.h"
#include "player/frame/frame_settings.h"
#include "platform/settings/profile_store.h"
#include "player/sheets/engine_field_values.h"
#include "player/sheets/engine_page_values.h"
#include "player/sheets/engine_table_work.h"
#include "tests/player/config_home.h"
#include "tests/player/sheets/engine_options_guard.h"

namespace zm {
namespace {

// The shift is done on a 64-bit one because 4 * GiB is 4294967296, one more than 32 bits can hold.
constexpr std::uint64_t GiB = std::uint64_t{1} << 30;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Leading blanks are skipped, one sign is taken, and reading stops at the first character that is
// no digit. Without a digit the value is 0, so "- 3" gives 0: the blank after the sign ends the
// number. Values past the 32-bit range stop at its ends instead of wrapping.
TEST(TypedFields, LeadingIntegers) {
  struct Case {
    const char* text;
    std::size_t maxChars;
    std::int32_t value;
  } const cases[] = {
      {"12ab", 39, 12},
      {"", 39, 0},
      {"abc", 39, 0},
      {"-5", 39, -5},
      {"+7x", 39, 7},
      {"  42", 39, 42},
      {"- 3", 39, 0},
      {"1234", 2, 12},  // only the first characters are read
      {"2147483647", 39, kMax},
      {"2147483648", 39, kMax},
      {"-2147483648", 39, kMin},
      {"-99999999999", 39, kMin},
      {"123456789012345678901234567890123456789012345", 44, kMax},  // 45 digits
  };
  for (const Case& c : cases) EXPECT_EQ(leadingInteger(c.text, c.maxChars), c.value) << '"' << c.text << '"';
}

// The stored value is the shown one plus an offset of its slot: 1280 - 1030 = 250 for the chariot,
// 70 for the cannon, 50 for the horse, -15 for the elephant and the advisor, 0 for the pawn.
TEST(TypedFields, PieceValuesAreShownLessTheirOffset) {
  struct Case {
    cc::PieceValueSlot slot;
    std::int32_t stored, shown;
  } const cases[] = {
      {cc::ValueChariot, 1280, 1030}, {cc::ValueCannon, 600, 530}, {cc::ValueHorse, 550, 500},
      {cc::ValueElephant, 195, 210},  {cc::ValueAdvisor, 185, 200}, {cc::ValuePawn, 100, 100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shownPieceValue(c.stored, c.slot), c.shown) << c.slot;
    EXPECT_EQ(storedPieceValue(c.shown, c.slot), c.stored) << c.slot;
  }
  // An empty field stores the offset; nothing typed leaves the range.
  EXPECT_EQ(storedPieceValue(0, cc::ValueChariot), 250);
  // Zero plus the elephant's offset of -15 would be negative, so the result is raised to 0.
  EXPECT_EQ(storedPieceValue(0, cc::ValueElephant), 0);
  // The largest 32-bit number plus 250 does not fit 32 bits, so a sum that wrapped would miss the
  // limit and fail here.
  EXPECT_EQ(storedPieceValue(kMax, cc::ValueChariot), kPieceValueLimit);
  EXPECT_EQ(typedContempt(kMax), kContemptLimit);
  EXPECT_EQ(typedContempt(kMin), -kContemptLimit);
  EXPECT_EQ(typedContempt(-35), -35);
}

// A hash size is judged in two steps. Zero, a negative size, or more than the whole memory is
// turned down; what passes is then cut to a quarter of the memory. With 4 GiB, 4096 MB still
// passes and becomes 1024, while 4097 is TooBig.
TEST(TypedFields, TableSizesFitTheMemory) {
  struct Case {
    std::int32_t typed;
    std::uint64_t memory;
    SizeVerdict verdict;
    std::int32_t megabytes;
  } const cases[] = {
      {0, 4 * GiB, SizeVerdict::Refused, 0},
      {-3, 4 * GiB, SizeVerdict::Refused, 0},
      {64, 4 * GiB, SizeVerdict::Accepted, 64},
      {1024, 4 * GiB, SizeVerdict::Accepted, 1024},
      {3000, 4 * GiB, SizeVerdict::Accepted, 1024},  // a quarter of the memory at most
      {4096, 4 * GiB, SizeVerdict::Accepted, 1024},
      {4097, 4 * GiB, SizeVerdict::TooBig, 0},
      {kMax, std::uint64_t{1} << 53, SizeVerdict::Accepted, cc::kMaxHashSize},  // 64 bits: no wrap
  };
  // The megabytes count only for an accepted size; the 0 in the other rows is never compared.
  for (const Case& c : cases) {
    const SizeCheck check = checkHashSize(c.typed, c.memory);
    EXPECT_EQ(check.verdict, c.verdict) << c.typed;
    if (c.verdict == SizeVerdict::Accepted) {
      EXPECT_EQ(check.megabytes, c.megabytes) << c.typed;
    }
  }
  EXPECT_EQ(checkLearningSize(0, 4 * GiB).verdict, SizeVerdict::Refused);
  // A learning size beyond the memory is cut rather than turned down: 5000 against 4096 MB yields
  // the quarter, 1024, where the hash size 4097 above is TooBig.
  EXPECT_EQ(checkLearningSize(5000, 4 * GiB).megabytes, 1024);
  EXPECT_EQ(checkLearningSize(3, 4 * GiB).megabytes, 3);
  EXPECT_EQ(defaultHashSize(4 * GiB), 1024);
  EXPECT_FALSE(validLibraryDepth(0));
  EXPECT_TRUE(validLibraryDepth(1));
  EXPECT_TRUE(validLibraryDepth(255));
  EXPECT_FALSE(validLibraryDepth(256));
}

// A record counts as used when either half of its hash is set. Records 1 and 6 qualify and record
// 7 does not, so 2 of 8 gives 25.00.
TEST(TypedFields, LearningShareCountsRecordsWithAKey) {
  cc::LearningRecord table[8] = {};
  EXPECT_EQ(shareText(learningTableShare(table, 8)), "0.00");
  table[1].hashLo = 1;
  table[6].hashHi = 9;
  table[7].lockLo = 3;  // a lock alone is no lesson
  EXPECT_EQ(shareText(learningTableShare(table, 8)), "25.00");
  // No table and no records must give 0, not a division by zero.
  EXPECT_EQ(learningTableShare(nullptr, 0), 0.0);
}

// Members are built in the order written and destroyed in reverse, so the temporary home exists
// before the guard and outlives it.
class PageValues : public ::testing::Test {
 protected:
  test::TemporaryConfigHome home;
  test::EngineOptionsGuard guard;
};

// The apply functions split a page's values in two. Plain numbers and switches reach the engine at
// once, while whatever would replace or empty a table, or change the books under the search, waits
// until runWaitingTableWork is called with the engine idle.
TEST_F(PageValues, WhileASearchRunsPlainValuesApplyAndTablesWait) {
  // Nonzero marks in the tables show later whether they were emptied.
  cc::hashTableRed[0].entries[0].hashLo = 5;
  cc::learningTable[0].hashLo = 5;
  cc::openingBooks.bookMode[1] = cc::BookNormal;
  cc::searchControl.programState = cc::StateComputerMove;

  cc::EngineOptions chosen = cc::engineOptions();
  chosen.contemptRed = -20;
  chosen.contemptBlack = 30;
  chosen.hashSize = 2;
  chosen.evalLevel = 0;
  chosen.selectiveSearch = 0;
  applyGeneralOptions(chosen);
  chosen.useLearning = 0;
  chosen.learnMoves = 1;
  applyLearningOptions(chosen, 2);
  // Read afresh, so the book page starts from the options as the pages before it left them.
  chosen = cc::engineOptions();
  chosen.bookModes = {cc::BookBlitz, cc::BookTournament};
  chosen.book1 = "mine";
  chosen.book2 = "theirs";
  applyBookOptions(chosen);
  chosen = cc::engineOptions();
  chosen.libraryDepth = 12;
  chosen.useLibrary = 0;
  applyEndgameOptions(chosen);

  EXPECT_EQ(cc::contemptRed, -20);
  EXPECT_EQ(cc::contemptBlack, 30);
  EXPECT_EQ(cc::searchSettings.selectiveSearch, 0u);
  EXPECT_EQ(cc::evaluationOptions.evalLevel, 0);
  EXPECT_EQ(cc::hashSizeSetting, 2);
  EXPECT_EQ(cc::learningSettings.useLearning, 0u);
  EXPECT_EQ(cc::learningSettings.learningEnabled, 1u);
  EXPECT_EQ(cc::endgameLibrary.endgameLibraryDepth, 12);
  EXPECT_EQ(cc::endgameLibrary.useEndgameLibrary, 0u);
  // The search still finds its tables, books and names as they were.
  EXPECT_TRUE(tableWorkWaiting());
  // The buckets are still those of size 1 although hashSizeSetting already says 2: while work
  // waits, the setting does not describe the live table.
  EXPECT_EQ(cc::hashBucketTotal, cc::hashTableSizes(1).bucketTotal);
  EXPECT_EQ(cc::hashTableRed[0].entries[0].hashLo, 5u);
  EXPECT_EQ(cc::learningTable[0].hashLo, 5u);
  EXPECT_EQ(cc::openingBooks.bookMode[1], cc::BookNormal);
  // Called too early it returns false and drops nothing; the same work is done by the call after
  // the state turns idle.
  EXPECT_FALSE(runWaitingTableWork());

  cc::searchControl.programState = cc::StateIdle;
  EXPECT_TRUE(runWaitingTableWork());
  EXPECT_FALSE(tableWorkWaiting());
  EXPECT_EQ(cc::hashBucketTotal, cc::hashTableSizes(2).bucketTotal);
  EXPECT_EQ(cc::hashTableRed[0].entries[0].hashLo, 0u);
  EXPECT_EQ(cc::learningTableSize, cc::learningRecordsFor(2));
  EXPECT_EQ(cc::learningTable[0].hashLo, 0u);
  EXPECT_EQ(cc::openingBooks.bookMode[0], cc::BookBlitz);
  EXPECT_EQ(cc::openingBooks.bookMode[1], cc::BookTournament);
  EXPECT_EQ(cc::openingBooks.book1Name, "mine");
  EXPECT_EQ(cc::openingBooks.book2Name, "theirs");
}

// Applying an unchanged size is not skipped: it serves as a way to clear the tables. No search
// runs here, so the work is done within the apply calls, without runWaitingTableWork.
TEST_F(PageValues, OkAtTheSameSizesStillEmptiesTheTables) {
  cc::sizeHashTables(1);
  cc::hashTableBlack[3].entries[1].hashLo = 9;
  cc::evalCacheRed[2].hashLo = 9;
  cc::learningTable[4].hashLo = 9;
  cc::EngineOptions chosen = cc::engineOptions();
  chosen.hashSize = 1;
  applyGeneralOptions(chosen);
  applyLearningOptions(cc::engineOptions(), 1);
  EXPECT_EQ(cc::hashTableBlack[3].entries[1].hashLo, 0u);
  // The evaluation cache is emptied along with the hash tables.
  EXPECT_EQ(cc::evalCacheRed[2].hashLo, 0u);
  EXPECT_EQ(cc::learningTableSize, cc::learningRecordsFor(1));
  EXPECT_EQ(cc::learningTable[4].hashLo, 0u);
}

TEST_F(PageValues, WithoutMemoryTheOldTablesAndSizeStay) {
  cc::hashSizeSetting = 1;
  cc::hashTableRed[0].entries[0].hashLo = 5;
  cc::learningTable[0].hashLo = 5;
  // From here each allocation made through this hook fails, as if memory had run out.
  cc::tableAllocator = [](std::size_t, std::size_t) -> void* { return nullptr; };
  cc::EngineOptions chosen = cc::engineOptions();
  chosen.hashSize = 8;
  applyGeneralOptions(chosen);
  applyLearningOptions(cc::engineOptions(), 8);
  // The setting stays at 1, not the 8 asked for, so that it keeps matching the table that is still
  // in use.
  EXPECT_EQ(cc::hashSizeSetting, 1);
  EXPECT_EQ(cc::hashTableRed[0].entries[0].hashLo, 5u);
  EXPECT_EQ(cc::learningTable[0].hashLo, 5u);
  // The record count must stay with the old table; a count for size 8 over that smaller table
  // would lead reads past its end.
  EXPECT_EQ(cc::learningTableSize, cc::learningRecordsFor(1));
}

// Cached evaluations were computed with the old piece values, so a change makes them stale. The
// test follows a change into the engine, the caches, the profile and back through
// readFrameSettings.
TEST_F(PageValues, ChangedPieceValuesClearTheEvaluationCachesAndAreStored) {
  // Starts from the defaults, so that applying the defaults below is no change.
  cc::evaluationOptions.pieceValues = defaultPieceValues();
  cc::hashTableRed[0].entries[0].hashLo = 5;
  cc::evalCacheRed[0].hashLo = 5;
  CProfileStore store;
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  applyPieceValues(defaultPieceValues(), store);  // unchanged: the caches stay
  EXPECT_EQ(cc::evalCacheRed[0].hashLo, 5u);

  PieceValues changed = defaultPieceValues();
  // The first index is the side, 0 for red and 1 for black, as the profile keys read back below
  // show.
  changed[1][cc::ValueCannon] = 650;
  changed[0][cc::ValuePawn] = 99999;  // beyond the range: brought into it
  // Pondering counts as a running search too: the values change at once, but the caches wait.
  cc::searchControl.programState = cc::StatePonder;
  applyPieceValues(changed, store);
  EXPECT_EQ(cc::evaluationOptions.pieceValues[1][cc::ValueCannon], 650);
  EXPECT_EQ(cc::evaluationOptions.pieceValues[0][cc::ValuePawn], kPieceValueLimit);
  EXPECT_EQ(cc::evalCacheRed[0].hashLo, 5u);  // not under a running search
  cc::searchControl.programState = cc::StateIdle;
  runWaitingTableWork();
  EXPECT_EQ(cc::evalCacheRed[0].hashLo, 0u);
  // The hash table keeps its mark; a change of piece values empties the evaluation caches only.
  EXPECT_EQ(cc::hashTableRed[0].entries[0].hashLo, 5u);
  ASSERT_TRUE(store.close());

  // A second store opened after the first is closed reads what was really written, not values held
  // in memory.
  CProfileStore reread;
  ASSERT_TRUE(reread.open(kPlayerProgramKey));
  EXPECT_EQ(reread.getInt(kPieceValuesSection, "Black Cannon", 0), 650);
  EXPECT_EQ(reread.getInt(kPieceValuesSection, "Red Pawn", 0), kPieceValueLimit);
  // An untouched value is written as well, since the fallback here is 0. It is the engine's 1280,
  // not the 1030 shown in the field.
  EXPECT_EQ(reread.getInt(kPieceValuesSection, "Red Chariot", 0), 1280);
  const FrameSettings settings = readFrameSettings(reread, 4 * GiB);
  EXPECT_EQ(settings.engine.pieceValues, cc::evaluationOptions.pieceValues);
}

// Compares each default name with the engine's own fallback: bookPath must give the same path for
// the default name as for an empty one.
TEST_F(PageValues, DefaultBooksNameTheFilesAnEmptyNameFallsBackTo) {
  const cc::EngineOptions defaults = defaultBookOptions(cc::engineOptions());
  EXPECT_EQ(defaults.bookModes, (std::array<cc::BookMode, 2>{cc::BookUnused, cc::BookNormal}));
  const FrameSettings fresh;
  EXPECT_EQ(defaults.book1, fresh.engine.book1);
  EXPECT_EQ(defaults.book2, fresh.engine.book2);
  const std::array<std::string, 2> names = {defaults.book1, defaults.book2};
  const std::filesystem::path savedFolder = cc::openingBooks.bookFolder;
  cc::openingBooks.bookFolder = home.path();
  for (int slot = 0; slot < 2; ++slot) {
    // A reference to the engine's own string, so the changes below reach bookPath; the saved copy
    // is put back at the end of each pass.
    std::string& name = slot == 0 ? cc::openingBooks.book1Name : cc::openingBooks.book2Name;
    const std::string saved = name;
    name = names[static_cast<std::size_t>(slot)];
    const auto named = cc::bookPath(slot);
    name.clear();
    EXPECT_EQ(cc::bookPath(slot), named) << slot;
    name = saved;
  }
  cc::openingBooks.bookFolder = savedFolder;
}

}  // namespace
}  // namespace zm
