/*
 * Loads the constant library with dlopen on the first call of dramlo() and gives later callers the
 * same two function pointers; the handle is not closed, so they stay usable while the program
 * runs. Recorder holds its state in static members because the callback receives no context
 * argument. A test therefore calls reset before an enumeration, or the rows of the last one are
 * still there.
 */
#include "tests/constant_table/dramlo_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace cc::test {

const char* dramloPath() { return DRAMLO_LIBRARY_PATH; }

namespace {

void* symbolOrDie(void* handle, const char* name) {
  void* symbol = dlsym(handle, name);
  if (symbol == nullptr) {
    std::fprintf(stderr, "no export %s in %s\n", name, dramloPath());
    std::abort();
  }
  return symbol;
}

DramloLibrary open() {
  void* handle = dlopen(dramloPath(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", dramloPath(), dlerror());
    std::abort();
  }
  DramloLibrary library;
  library.enumerate = reinterpret_cast<EnumWin32ConstantsFn>(
      symbolOrDie(handle, "EnumWin32Constants"));
  library.find = reinterpret_cast<FindWin32ConstantFn>(
      symbolOrDie(handle, "FindWin32Constant"));
  return library;
}

}  // namespace

const DramloLibrary& dramlo() {
  static const DramloLibrary library = open();
  return library;
}

std::vector<VisitedRow> Recorder::rows;
int Recorder::calls = 0;
int Recorder::stopAt = 0;

void Recorder::reset(int stopOnCall) {
  rows.clear();
  calls = 0;
  stopAt = stopOnCall;
}

int DRAMLO_CALL Recorder::record(const char* name, int nameLength,
                                 std::int32_t value) {
  ++calls;
  rows.push_back({name, nameLength, value});
  // The row answered with 0 is recorded first: with stopAt 3, calls ends at 3.
  return calls == stopAt ? 0 : 1;
}

}  // namespace cc::test
