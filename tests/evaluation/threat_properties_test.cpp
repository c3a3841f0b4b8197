// Properties of the threat terms over random positions: every probe leaves
// the position, its keys and counters and the record base as it found them,
// and the black form on the colour-mirrored position gives the mirrored
// answer of the red form (the one listed difference, the bonus square of the
// cannon jump holding the king, is left to its own test).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "cc_engine/evaluation/cannon_check_threats.h"
#include "cc_engine/evaluation/capture_sequence_threats.h"
#include "cc_engine/evaluation/chariot_check_threats.h"
#include "cc_engine/evaluation/king_flight_squares.h"
#include "cc_engine/evaluation/pinned_pieces.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/evaluation/threat_award.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

using test::rankMirror;
Move mirrorMove(Move m) { return m == 0 ? 0 : makeMoveValue(rankMirror(moveFrom(m)), rankMirror(moveTo(m))); }

// A square named in red's view of the board, seen by side S.
template <Side S>
Square seen(Square redView) {
  return S == Red ? redView : rankMirror(redView);
}

struct Outcome {
  std::int32_t score;
  int ownFlag, otherFlag;
  Move ownMove;  // in red's view
  std::int32_t ownSum, otherSum;
  // For the horse's routes: the square of its first route, in red's view.
  // The route tables order a horse's two routes by the board's geometry, so
  // the colour mirror can swap them; with both open the later one decides
  // the stored move and, with the attacker to move, where the score restarts.
  Square firstRoute = 0;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "{score " << o.score << " flag " << o.ownFlag << "/" << o.otherFlag << " move " << std::hex
            << o.ownMove << std::dec << " sums " << o.ownSum << "/" << o.otherSum << "}";
}

struct Inputs {
  int ownFlag, otherFlag;  // the record's threat flags at each call
  Square king;             // the defending king, red's view
  int failures = 0;
};

// Every threat term of attacking side S on the working position, in a fixed
// order of calls; squares are given in red's view and seen by S.
template <Side S>
std::vector<Outcome> runAll(Inputs& in) {
  constexpr Side O = opponent(S);
  std::vector<Outcome> out;
  auto call = [&](auto term) {
    ScoreRecord r{};
    threatFlagOf<S>(r) = static_cast<std::uint8_t>(in.ownFlag);
    threatFlagOf<O>(r) = static_cast<std::uint8_t>(in.otherFlag);
    const test::PositionSnapshot before = test::snapshotPosition();
    const std::int32_t score = term(r);
    const test::PositionSnapshot after = test::snapshotPosition();
    if (!(before == after)) {
      ++in.failures;
      ADD_FAILURE() << "call " << out.size() << " changed " << test::describeDifference(before, after);
    }
    Outcome o;
    o.score = score;
    o.ownFlag = threatFlagOf<S>(r);
    o.otherFlag = threatFlagOf<O>(r);
    o.ownMove = S == Red ? threatMoveOf<S>(r) : mirrorMove(threatMoveOf<S>(r));
    o.ownSum = sumOf<S>(r);
    o.otherSum = sumOf<O>(r);
    out.push_back(o);
  };
  const Square k = in.king;

  for (Square q = kFirstPlayingSquare; q <= kLastPlayingSquare; ++q) {
    if (!blackPalace[q]) continue;
    call([&](ScoreRecord& r) { return evalCaptureSequenceThreat(seen<S>(q), S, r); });
    call([&](ScoreRecord& r) { return evalChariotCaptureSequenceThreat(seen<S>(q), S, r); });
  }
  for (PieceIndex p = piece::RedHorse1; p <= piece::RedCannon2; ++p) {
    call([&](ScoreRecord&) { return evalPinnedPiece<S>(pieceOf<S>(p)); });
    call([&](ScoreRecord&) { return evalPinnedPiece<O>(pieceOf<O>(p)); });
  }
  call([&](ScoreRecord&) { return kingHasFlightSquares<O>(); });
  call([&](ScoreRecord&) { return kingHasFlightSquares<S>(); });
  for (PieceIndex c : {piece::RedChariot1, piece::RedChariot2})
    call([&](ScoreRecord&) { return chariotHasUnblockableCheck<S>(pieceOf<S>(c)); });
  call([&](ScoreRecord&) { return evalChariotCheckRoutes<S>(); });

  const Square skips[][2] = {{0, 0}, {squareAt(3, 7), squareAt(5, 7)}, {squareAt(2, 8), 0}, {0, squareAt(6, 8)}};
  for (PieceIndex h : {piece::RedHorse1, piece::RedHorse2})
    for (const auto& skip : skips) {
      call([&](ScoreRecord& r) {
        return evalHorseCheckThreat<S>(pieceOf<S>(h), r, seen<S>(skip[0]), seen<S>(skip[1]));
      });
      const Square from = posPiece[pieceOf<S>(h)];
      if (from != 0) out.back().firstRoute = seen<S>(moveTo(horseRoute1[pairIndex(from, kingSquareOf<O>())]));
    }

  // The flight squares the palace evaluators pass: off the king's rank for a
  // rank check, off its file for a file check; the second one may be 0.
  auto flights = [&](int a, int b) {
    std::vector<Square> f;
    for (int step : {a, b})
      if (blackPalace[k + step]) f.push_back(k + step);
    f.resize(2, 0);
    return f;
  };
  const std::vector<Square> rankFlights = flights(-1, 1), fileFlights = flights(16, -16);
  for (int variant = 0; variant < 3; ++variant) {
    auto pick = [&](const std::vector<Square>& f) {
      if (variant == 0) return std::pair{f[0], f[1]};
      if (variant == 1) return std::pair{f[1] ? f[1] : f[0], f[1] ? f[0] : Square{0}};
      return std::pair{f[0], Square{0}};
    };
    const auto [r1, r2] = pick(rankFlights);
    const auto [c1, c2] = pick(fileFlights);
    call([&](ScoreRecord& r) { return evalChariotRankThreat<S>(seen<S>(r1), seen<S>(r2), r); });
    call([&](ScoreRecord& r) { return evalChariotFileThreat<S>(seen<S>(c1), seen<S>(c2), r); });
    call([&](ScoreRecord& r) { return evalCannonRankThreat<S>(seen<S>(r1), seen<S>(r2), r); });
    call([&](ScoreRecord& r) { return evalCannonFileThreat<S>(seen<S>(c1), seen<S>(c2), r); });
  }
  // Cannon jumps along the king's file and rank, the bonus square never the king.
  const int jumps[][3] = {{1, 3, 16}, {1, 4, -16}, {16, 48, 1}, {-16, -48, 1}, {1, 2, 16}};
  for (const auto& j : jumps) {
    const Square gap = k + j[0], target = k + j[1], bonus = k + j[2];
    if (!onBoard[gap] || !onBoard[target] || !onBoard[bonus]) continue;
    call([&](ScoreRecord& r) { return evalCannonMateThreat<S>(seen<S>(gap), seen<S>(target), seen<S>(bonus), r); });
  }
  return out;
}

TEST(ThreatProperties, ProbesLeaveEverythingAndMirrorBetweenTheColours) {
  std::mt19937 rng(2108);
  std::bernoulli_distribution coin(0.5);
  int scored = 0, flagged = 0;
  std::vector<int> perCall;
  for (int i = 0; i < 1000; ++i) {
    test::RandomPositionOptions options;
    options.toMove = coin(rng) ? Red : Black;
    options.keepProbability = 0.4 + 0.1 * (i % 6);
    options.crowding = i % 4 ? test::Crowding::AroundEnemyKing : test::Crowding::Spread;
    // Red attacks the black king: crowd red's pieces around it.
    const Side crowdFor = options.toMove;
    options.toMove = Red;
    auto pieces = test::randomPlacement(rng, options);
    const Side toMove = crowdFor;
    const test::Placement mirrored = test::colourMirrored(pieces);

    Inputs in{coin(rng) ? 1 : 0, coin(rng) ? 1 : 0, 0};
    test::setPositionKeepingTables(pieces, toMove);
    in.king = posPiece[piece::BlackKing];
    // Inside a search of a game under way: the records and their base must
    // come through untouched.
    gamePly = 40 + i % 1000;
    searchPly = i % 20;
    plyRecordBase = gameRecord + gamePly;
    const test::PositionSnapshot before = test::snapshotPositionAndRecords();
    const std::vector<Outcome> red = runAll<Red>(in);
    const test::PositionSnapshot after = test::snapshotPositionAndRecords();
    ASSERT_TRUE(before == after) << i << ": " << test::describeDifference(before, after);
    ASSERT_EQ(in.failures, 0) << i;

    test::setPositionKeepingTables(mirrored, opponent(toMove));
    const std::vector<Outcome> black = runAll<Black>(in);
    ASSERT_EQ(in.failures, 0) << i;
    ASSERT_EQ(red.size(), black.size());
    for (std::size_t c = 0; c < red.size(); ++c) {
      if (red[c].firstRoute != black[c].firstRoute) {
        // The two routes come in the other order: the same routes are open,
        // taken or blocked, so the flags agree and the sums stay untouched.
        ASSERT_EQ(black[c].ownFlag, red[c].ownFlag) << "position " << i << " call " << c;
        ASSERT_EQ(black[c].ownSum, red[c].ownSum) << "position " << i << " call " << c;
        if (toMove != Red) {  // the score depends on the order only with the attacker to move
          ASSERT_EQ(black[c].score, red[c].score) << "position " << i << " call " << c;
        }
        continue;
      }
      ASSERT_EQ(black[c], red[c]) << "position " << i << " call " << c;
      scored += red[c].score != 0;
      if (perCall.size() <= c) perCall.resize(c + 1);
      perCall[c] += red[c].score != 0;
      flagged += red[c].ownFlag != in.ownFlag;
    }
  }
  // The positions are rich enough for the terms to say something.
  // Every call found something to score at least once.
  for (std::size_t c = 0; c < perCall.size(); ++c) EXPECT_GT(perCall[c], 0) << "call " << c;
  EXPECT_GT(scored, 3000);
  EXPECT_GT(flagged, 100);
  test::setStartPosition();
}

}  // namespace
}  // namespace cc
