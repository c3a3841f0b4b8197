#include "bench/eval_bench.h"

#include <array>
#include <chrono>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/evaluation/light_evaluation.h"
#include "cc_engine/evaluation/material_counts.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"

namespace cc::bench {

namespace {

// The set is part of the benchmark's meaning: changing any of these changes
// the checksum, so old and new figures can no longer be compared.
constexpr std::uint32_t kSeed = 14;
constexpr int kGames = 200;
constexpr int kGamePlies = 240;
constexpr int kKeepEvery = 12;  // plies between kept positions
constexpr int kRepeats = 16;    // timed calls per position

using FenText = std::array<char, kFenTextSize>;

FenText currentFen() {
  FenText text{};
  writeFen(board, text, 0, FenLetters);
  return text;
}

// A random move that makeMove accepts, made; false when there is none. The
// generator's order is fixed, so a seed always gives the same game.
bool playRandomMove(std::mt19937& rng) {
  generateAllMoves();
  const MovePicker& picker = movePicker[searchPly];
  std::vector<Move> legal;
  for (int i = 0; i < picker.moveCount; ++i) {
    const Move m = picker.moves[i].move;
    if (!makeMove(m, 0)) continue;
    unmakeMove();
    legal.push_back(m);
  }
  if (legal.empty()) return false;
  makeMove(legal[rng() % legal.size()], inCheck(sideToMove));
  return true;
}

// Random games from the start position; long games lose most of their pieces,
// so the kept positions run from the opening deep into the endgame. Each
// position goes through its text, which also keeps the ply records at the
// first one however long the game runs.
std::vector<FenText> benchmarkPositions() {
  std::vector<FenText> positions;
  std::mt19937 rng(kSeed);
  const FenText start = currentFen();
  for (int game = 0; game < kGames; ++game) {
    readFen(start.data(), 0);
    for (int ply = 1; ply <= kGamePlies; ++ply) {
      if (!playRandomMove(rng)) break;
      const FenText text = currentFen();
      readFen(text.data(), 0);
      if (ply % kKeepEvery == 0) positions.push_back(text);
    }
  }
  readFen(start.data(), 0);
  return positions;
}

// Nanoseconds for kRepeats calls of `evaluate` on the working position; the
// scores go to `sink` so the calls cannot be dropped.
double timeCalls(Evaluator evaluate, std::int64_t& sink) {
  ScoreRecord record;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRepeats; ++i) sink += evaluate(record);
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

bool isEndgame() {
  return materialOf<Red>().majors < 4 || materialOf<Black>().majors < 4;
}

}  // namespace

int benchEval() {
  const std::vector<FenText> positions = benchmarkPositions();
  // The checksum sums the full scores only, so that it stays comparable with
  // the figures taken before the light evaluation was timed too.
  std::int64_t checksum = 0, lightSum = 0;
  std::int64_t sink = 0, lightSink = 0;
  double fullNs = 0, lightNs = 0;
  int endgames = 0;
  for (const FenText& text : positions) {
    readFen(text.data(), 0);
    endgames += isEndgame();
    ScoreRecord record;
    checksum += evaluateFull(record);
    lightSum += evaluateLight(record);
    fullNs += timeCalls(evaluateFull, sink);
    lightNs += timeCalls(evaluateLight, lightSink);
  }
  const auto n = static_cast<std::int64_t>(positions.size());
  if (n == 0 || sink != checksum * kRepeats || lightSink != lightSum * kRepeats) {
    std::fprintf(stderr, "eval: the evaluation changed between calls on one position\n");
    return 1;
  }
  std::printf("eval set: %" PRId64 " positions, %d with a side down to fewer than 4 majors\n", n,
              endgames);
  std::printf("light evaluation: score sum %" PRId64 "\n", lightSum);
  const auto calls = static_cast<double>(n * kRepeats);
  std::printf("eval positions %" PRId64 " full-ns %.0f light-ns %.0f checksum %" PRId64 "\n", n,
              fullNs / calls, lightNs / calls, checksum);
  return 0;
}

}  // namespace cc::bench
