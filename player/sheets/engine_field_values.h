// The engine options sheet's texts and numbers, without a window: how a
// typed field becomes a number, how a piece value is shown, and which table
// sizes the machine allows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/search/learning_record.h"
#include "player/dialogs/typed_number.h"

namespace zm {

// How many characters of a field are read.
inline constexpr std::size_t kSizeFieldChars = 39;    // hash, learning, contempt
inline constexpr std::size_t kPieceFieldChars = 44;
inline constexpr std::size_t kDepthFieldChars = 198;
inline constexpr std::size_t kBookNameChars = 198;

// A piece value is shown less an offset per kind, so that the fields read as
// the piece's worth above a pawn-like base.
inline constexpr std::array<std::int32_t, cc::kPieceValueSlots> kPieceValueOffsets = {
    /*pawn*/ 0, /*adviser*/ -15, /*elephant*/ -15, /*horse*/ 50, /*cannon*/ 70, /*chariot*/ 250};
std::int32_t shownPieceValue(std::int32_t stored, cc::PieceValueSlot slot);
// Within 0..kPieceValueLimit, whatever was typed.
std::int32_t storedPieceValue(std::int32_t shown, cc::PieceValueSlot slot);

// Contempt as typed, within the range the settings allow.
std::int32_t typedContempt(std::int32_t typed);

// What a typed hash or learning size comes to.
enum class SizeVerdict {
  Refused,   // 0 or less: refused without a word
  TooBig,    // beyond the physical memory: refused with a message
  Accepted,  // `megabytes` holds the size to use
};
struct SizeCheck {
  SizeVerdict verdict;
  std::int32_t megabytes = 0;
};
// A size beyond the physical memory is explained; one that fits but exceeds
// what the tables may take (a quarter of the memory) is brought down to it.
SizeCheck checkHashSize(std::int32_t typed, std::uint64_t physicalBytes);
// A learning size is only refused when it is 0 or less.
SizeCheck checkLearningSize(std::int32_t typed, std::uint64_t physicalBytes);

// The hash size the "Default" button proposes: a quarter of the memory.
std::int32_t defaultHashSize(std::uint64_t physicalBytes);

// The share of the table's records that hold a lesson, in percent.
double learningTableShare(const cc::LearningRecord* table, std::uint64_t size);
// "%0.2f" of a share.
std::string shareText(double percent);

// The endgame library's depth field accepts 1..kHighestLibraryDepth.
bool validLibraryDepth(std::int32_t depth);

}  // namespace zm
