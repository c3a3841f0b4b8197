#include "cc_engine/search/hash_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "cc_engine/engine_host.h"

namespace cc {

HashBucket* hashTableRed = nullptr;
HashBucket* hashTableBlack = nullptr;
std::uint64_t hashBucketCount = 0;
std::uint64_t hashBucketTotal = 0;

EvalCacheEntry* evalCacheRed = nullptr;
EvalCacheEntry* evalCacheBlack = nullptr;
std::uint64_t evalCacheSize = 0;

std::int32_t hashSizeSetting = 200;

TableAllocator tableAllocator = &mapZeroedTable;

namespace {

constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;

// The huge page of x86-64 and of most arm64 kernels; a table at least this
// many of them long is aligned to one and asks for them.
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kHugePagesWorthIt = 4;

// The mappings mapZeroedTable made, so that releasing and zeroing know a
// mapped table from one that a test's allocator made with malloc.
struct Mapping {
  void* start;
  std::size_t length;
};
std::mutex mappingsLock;
std::vector<Mapping> mappings;

std::size_t pageSize() {
  static const std::size_t size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

// The mapping that starts at `table`, or null.
const Mapping* findMapping(const void* table) {
  for (const Mapping& m : mappings)
    if (m.start == table) return &m;
  return nullptr;
}

void* mapAligned(std::size_t length, std::size_t alignment) {
  void* raw = ::mmap(nullptr, length + alignment, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  // Only the aligned part is kept; the slack at either end goes back at once.
  const auto base = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t start = (base + alignment - 1) & ~(std::uintptr_t{alignment} - 1);
  if (start > base) ::munmap(raw, start - base);
  const std::size_t tail = base + length + alignment - (start + length);
  if (tail > 0) ::munmap(reinterpret_cast<void*>(start + length), tail);
  return reinterpret_cast<void*>(start);
}

// Whether at least half the mapping's pages are in memory.
bool mostlyResident(const Mapping& m) {
  const std::size_t pages = m.length / pageSize();
  std::vector<unsigned char> in(pages);
  if (::mincore(m.start, m.length, in.data()) != 0) return false;
  std::size_t resident = 0;
  for (const unsigned char flags : in) resident += flags & 1;
  return resident * 2 >= pages;
}

void freeTables() {
  for (void* table : {static_cast<void*>(hashTableRed), static_cast<void*>(hashTableBlack),
                      static_cast<void*>(evalCacheRed), static_cast<void*>(evalCacheBlack)})
    releaseTable(table);
  hashTableRed = hashTableBlack = nullptr;
  evalCacheRed = evalCacheBlack = nullptr;
}

template <typename T>
bool allocateMissing(T*& table, std::uint64_t count) {
  if (!table) table = static_cast<T*>(tableAllocator(static_cast<std::size_t>(count), sizeof(T)));
  return table != nullptr;
}

}  // namespace

void* mapZeroedTable(std::size_t count, std::size_t size) {
  if (count == 0 || size == 0) return nullptr;
  if (count > SIZE_MAX / size) return nullptr;
  const std::size_t page = pageSize();
  const std::size_t bytes = count * size;
  if (bytes > SIZE_MAX - 2 * kHugePage) return nullptr;
  const std::size_t length = (bytes + page - 1) / page * page;
  const bool huge = length >= kHugePagesWorthIt * kHugePage;
  void* table = mapAligned(length, huge ? kHugePage : page);
  if (table == nullptr) return nullptr;
#ifdef MADV_HUGEPAGE
  // A hint only: without transparent huge pages the table keeps small ones.
  if (huge) ::madvise(table, length, MADV_HUGEPAGE);
#endif
  try {
    const std::lock_guard<std::mutex> hold(mappingsLock);
    mappings.push_back({table, length});
  } catch (const std::bad_alloc&) {
    ::munmap(table, length);
    return nullptr;
  }
  return table;
}

void releaseTable(void* table) {
  if (table == nullptr) return;
  {
    const std::lock_guard<std::mutex> hold(mappingsLock);
    if (const Mapping* m = findMapping(table)) {
      ::munmap(m->start, m->length);
      mappings.erase(mappings.begin() + (m - mappings.data()));
      return;
    }
  }
  std::free(table);
}

void zeroTable(void* table, std::size_t bytes) {
  if (table == nullptr || bytes == 0) return;
  {
    const std::lock_guard<std::mutex> hold(mappingsLock);
    const Mapping* m = findMapping(table);
    // A private anonymous page given back reads as zeros from then on, and
    // the kernel walks only the pages that were written. A table the search
    // has mostly filled is written over instead: its pages stay, and the next
    // search pays no fault to bring them back.
    if (m != nullptr && bytes <= m->length && !mostlyResident(*m) &&
        ::madvise(m->start, m->length, MADV_DONTNEED) == 0)
      return;
  }
  std::memset(table, 0, bytes);
}

HashTableSizes hashTableSizes(std::int32_t megabytes) {
  const std::uint64_t bytes = static_cast<std::uint64_t>(std::clamp(megabytes, 1, kMaxHashSize)) * kMegabyte;
  const std::uint64_t total = bytes / sizeof(HashBucket);
  return {total, total / 2, bytes / 2 / sizeof(EvalCacheEntry)};
}

std::int32_t automaticHashSize() {
  const std::uint64_t bytes = host().physicalMemory();
  const std::uint64_t megabytes = bytes <= 128 * kMegabyte ? bytes / 3 >> 20 : bytes >> 21;
  return static_cast<std::int32_t>(std::min<std::uint64_t>(megabytes, kMaxAutomaticHashSize));
}

void sizeHashTables(std::int32_t megabytes) {
  if (megabytes < 0) megabytes = automaticHashSize();
  megabytes = std::clamp(megabytes, 1, kMaxHashSize);

  for (;;) {
    const HashTableSizes sizes = hashTableSizes(megabytes);
    if (sizes.bucketTotal != hashBucketTotal) freeTables();
    hashBucketTotal = sizes.bucketTotal;
    hashBucketCount = sizes.bucketCount;
    evalCacheSize = sizes.cacheEntries;
    if (allocateMissing(hashTableRed, hashBucketCount) && allocateMissing(hashTableBlack, hashBucketCount) &&
        allocateMissing(evalCacheRed, evalCacheSize) && allocateMissing(evalCacheBlack, evalCacheSize))
      return;
    // The search cannot run without its tables: settle for less memory.
    freeTables();
    hashBucketTotal = 0;
    if (megabytes == 1) throw std::bad_alloc();
    megabytes /= 2;
  }
}

void clearHashTables() {
  if (!hashTableRed) sizeHashTables(kAutomaticHashSize);
  zeroTable(hashTableRed, hashBucketCount * sizeof(HashBucket));
  zeroTable(hashTableBlack, hashBucketCount * sizeof(HashBucket));
  clearEvalCaches();
}

void clearEvalCaches() {
  zeroTable(evalCacheRed, evalCacheSize * sizeof(EvalCacheEntry));
  zeroTable(evalCacheBlack, evalCacheSize * sizeof(EvalCacheEntry));
}

bool replaceHashTables(std::int32_t megabytes) {
  const HashTableSizes sizes = hashTableSizes(megabytes);
  if (hashTableRed && sizes.bucketTotal == hashBucketTotal) {
    clearHashTables();
    return true;
  }
  HashBucket* red = nullptr;
  HashBucket* black = nullptr;
  EvalCacheEntry* cacheRed = nullptr;
  EvalCacheEntry* cacheBlack = nullptr;
  if (!allocateMissing(red, sizes.bucketCount) || !allocateMissing(black, sizes.bucketCount) ||
      !allocateMissing(cacheRed, sizes.cacheEntries) || !allocateMissing(cacheBlack, sizes.cacheEntries)) {
    for (void* table : {static_cast<void*>(red), static_cast<void*>(black), static_cast<void*>(cacheRed),
                        static_cast<void*>(cacheBlack)})
      releaseTable(table);
    return false;
  }
  freeTables();
  hashTableRed = red;
  hashTableBlack = black;
  evalCacheRed = cacheRed;
  evalCacheBlack = cacheBlack;
  hashBucketTotal = sizes.bucketTotal;
  hashBucketCount = sizes.bucketCount;
  evalCacheSize = sizes.cacheEntries;
  return true;
}

}  // namespace cc
