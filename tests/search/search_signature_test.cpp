// The search's signature: every position of `zm-bench search` searched to a
// fixed depth, with the node count and best move of each recorded here. Any
// change of the search or the evaluation moves these figures; a change that
// means to changes them with it, and `zm-bench search --depth 6` prints the
// same total as its signature.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/current_evaluation_options.h"
#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/position/board.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/library_probes.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/root_search.h"
#include "tests/support/fen_placement.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"
#include "tests/support/search_guard.h"

namespace cc {
namespace {

struct Recorded {
  const char* fen;
  const char* best;
  std::uint64_t nodes;
};

constexpr std::int32_t kDepth = 6;
constexpr std::int32_t kHashMegabytes = 16;  // the benchmark's table

// The benchmark's list, in its order.
const Recorded kRecorded[] = {
    // openings
    {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w", "h0g2", 56095},
    {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR b", "b9c7", 27588},
    {"rheakae1r/9/1c4hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR w", "i0i1", 26222},
    {"r1eakaehr/9/1ch4c1/p1p1p1p1p/9/9/P1P1P1P1P/1C4HC1/9/RHEAKAE1R w", "i0i1", 24147},
    {"rheakaehr/9/1c5c1/p1p1p1p1p/9/2P6/P3P1P1P/1C5C1/9/RHEAKAEHR b", "b9c7", 41992},
    {"r1eakaer1/9/1ch3hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1H2/9/RHEAKAE1R w", "b0c2", 14197},
    // middlegames
    {"r1eakae2/9/1ch3hc1/p1p1p3p/6p2/2P6/P3P1P1P/1C2C1H2/9/RHEAKAE1R w", "b0c2", 11258},
    {"2eakae2/4r4/1ch3hc1/p1p1p3p/6p2/2P3P2/P3P3P/1CH1C1H2/9/R1EAKAE1R b", "g5g4", 9152},
    {"r2akae2/4h4/2c1e1hc1/p1p1p3p/6p2/2P3P2/P3P3P/1CH1C1H2/9/R1EAKAE1R w", "i0h0", 19747},
    {"3akae2/9/2h1e1h2/p3p1p1p/2p6/6P2/P3P3P/2H3H2/4A4/2EAK1E2 w", "c0e2", 4810},
    {"2eak4/4a4/4e1h2/p1h3p1p/2p1c4/6P2/P1C1P3P/4E1H2/4A4/3AK1E2 b", "c6b8", 5582},
    {"r3ka3/4a4/4e4/p3C3p/2p3p2/9/P5c1P/4E4/4A4/2EAK4 w", "e6h6", 10369},
    {"2eakae2/9/9/p3p3p/2h3c2/9/P3P3P/2H1C4/9/2EAKAE2 w", "c2d4", 8109},
    {"r1eakaer1/9/1ch3hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1H2/9/RHEAKAE1R b", "h7i7", 18762},
    // endgames
    {"3aka3/9/9/9/9/9/9/9/9/3K1R3 w", "f0f4", 1700},
    {"4k4/4a4/3P5/9/5H3/9/9/9/9/4K4 w", "d7d8", 157},
    {"3k5/9/4h4/9/9/9/9/9/4R4/5K3 w", "e1e7", 897},
    {"4k4/9/9/4P4/9/9/9/9/9/3K5 w", "e6e7", 57},
    {"3aka3/9/4P4/9/9/9/9/9/9/3RK4 w", "d0c0", 1117},
    {"3aka3/9/9/9/3H1H3/9/9/9/9/3K5 w", "f5g7", 2235},
    {"3k5/9/9/9/2p3p2/2P3P2/9/9/9/4K4 w", "c4c5", 377},
    {"4k4/4a4/3a5/9/9/9/9/4c4/9/R3K4 w", "e0f0", 6244},
    // in check
    {"2eak4/9/4e4/9/2P3P2/9/9/4C4/9/3K5 b", "e7g5", 1410},
    {"3ak4/4a4/9/9/9/2r6/9/4C4/4R4/3K5 b", "e8d7", 14586},
    {"3k5/9/9/9/9/9/9/9/4A4/3RK4 b", "d9e9", 86},
    {"rheakae1r/9/1c1H2hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/R1EAKAEHR b", "h7d7", 3997},
    {"rheakaehr/9/1c5c1/p1p3p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR b", "h7e7", 19425},
    // near mate
    {"3k5/R8/9/9/9/9/9/9/9/1R2K4 w", "a8b8", 97},
    {"3k5/9/9/9/9/9/9/9/9/R3K3R w", "a0a8", 189},
    {"4k4/9/9/9/9/9/9/5h3/4r4/3K5 b", "e1e3", 97},
    {"3ak4/9/9/9/9/9/9/9/9/RR1K5 w", "a0a9", 1028},
};

constexpr std::uint64_t kSignature = 331729;

// The benchmark's settings: no learning, book or library, fixed depth, the
// full evaluation with its palace terms, the tables emptied per position.
class SearchSignature : public ::testing::Test {
 protected:
  void SetUp() override {
    learningSettings.useLearning = 0;
    learningSettings.learningEnabled = 0;
    endgameLibrary.useEndgameLibrary = 0;
    searchSettings.exactTime = 1;
    contemptRed = contemptBlack = 0;
    searchControl.nodePollStep = kDefaultNodePollStep;
    evaluationOptions = EvaluationOptions{};
    evaluator = evaluateFull;
    sizeHashTables(kHashMegabytes);
    initEngineOnce();
  }

  std::uint64_t searchOne(const char* fen) {
    const test::FenPosition p = test::fenPosition(fen);
    test::setPosition(p.pieces, p.toMove);
    initEvaluation();
    clearHashTables();
    searchControl.programState = StateComputerMove;
    searchSettings.timeControlMode = FixedDepth;
    searchSettings.searchLevel = kDepth;
    timeExtensionCount = 0;
    prepareSearch(0);
    iterativeDeepening(searchSettings.searchLevel);
    searchControl.programState = StateIdle;
    return std::uint64_t{nodeWrapCount} * kNodeWrap + nodeCount;
  }

  const test::SearchGuard guard_;  // every position builds its own evaluation tables
  test::RecordingHost host_;
};

TEST_F(SearchSignature, NodeCountsAndBestMovesAreTheRecordedOnes) {
  std::uint64_t total = 0;
  for (const Recorded& r : kRecorded) {
    SCOPED_TRACE(r.fen);
    const std::uint64_t nodes = searchOne(r.fen);
    total += nodes;
    EXPECT_EQ(test::moveText(bestMove), r.best);
    EXPECT_EQ(nodes, r.nodes);
  }
  EXPECT_EQ(total, kSignature);
}

}  // namespace
}  // namespace cc
