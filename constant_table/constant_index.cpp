#include "constant_table/constant_index.h"

namespace cc {

ConstantRecord* constantBuckets[kConstantBucketCount];

std::uint32_t hashConstantName(std::string_view name) {
  std::int32_t sum = 0;
  for (char c : name) sum += static_cast<signed char>(c);
  return static_cast<std::uint32_t>(sum) % kConstantBucketCount;
}

void buildConstantIndex() {
  // Starting from empty buckets keeps the chains free of loops should the
  // index ever be built a second time.
  for (ConstantRecord*& head : constantBuckets) head = nullptr;
  for (ConstantRecord* row = constantTable; row->name != nullptr; ++row) {
    ConstantRecord*& head = constantBuckets[hashConstantName(row->name)];
    row->next = head;
    head = row;
  }
}

const ConstantRecord* findConstantRecord(std::string_view name) {
  for (const ConstantRecord* row = constantBuckets[hashConstantName(name)];
       row != nullptr; row = row->next) {
    if (name == row->name) return row;
  }
  return nullptr;
}

}  // namespace cc
