#include "constant_table/constant_index.h"

namespace cc {
// The loader's entry, which the library does not export (dramlo.map).
namespace {

// The loader's reason codes; only the first attach of the process matters.
constexpr unsigned long kProcessAttach = 1;

// Answers 1 for every reason, as the loader expects; the process attach
// builds the index before any export can be called, so the exports only
// ever read it and need no locks.
int DllMain(void* /*instance*/, unsigned long reason, void* /*reserved*/) {
  if (reason == kProcessAttach) buildConstantIndex();
  return 1;
}

}  // namespace
}  // namespace cc

namespace {

// The ELF loader has no DllMain: a constructor makes the attach call.
__attribute__((constructor)) void attachOnLoad() {
  cc::DllMain(nullptr, cc::kProcessAttach, nullptr);
}

}  // namespace
