// The hash index over the constant table: 2003 chains of rows, built once
// when the library is loaded and read-only afterwards.
#pragma once

#include <cstdint>
#include <string_view>

#include "constant_table/constant_record.h"

namespace cc {

constexpr int kConstantBucketCount = 2003;

extern ConstantRecord* constantBuckets[kConstantBucketCount];

// The sum of the name's bytes taken as signed 8-bit numbers, read as an
// unsigned 32-bit number, modulo the bucket count.
std::uint32_t hashConstantName(std::string_view name);

// Chains every row of the table into its bucket, a later row in front of
// the earlier ones.
void buildConstantIndex();

// The first row of the name's chain whose name is exactly `name`, or null:
// of a name that occurs twice, the later row.
const ConstantRecord* findConstantRecord(std::string_view name);

}  // namespace cc
