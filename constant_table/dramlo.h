// Dramlo's two exports: the value of a Win32 constant by name, and the
// constants whose names contain a text. Load the library and look the
// functions up by these names; nothing else is exported.
#pragma once

#include <stdint.h>

// The Windows API convention (the callee removes its arguments) where the
// processor has one to choose; other targets have a single convention.
#if defined(__i386__)
#define DRAMLO_CALL __attribute__((stdcall))
#else
#define DRAMLO_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Gets a row's zero-terminated name, the name's length and the row's value;
// returns non-zero to go on, 0 to stop.
typedef int(DRAMLO_CALL* ConstantCallback)(const char* name, int nameLength,
                                           int32_t value);

// Calls `callback` for every row whose name contains the first filterLength
// characters of `filter` (every row when filterLength is 0), in index order.
// Returns the number of calls that answered non-zero; 0 without any call when
// filterLength is negative or above 255, or a pointer is missing.
typedef int(DRAMLO_CALL* EnumWin32ConstantsFn)(const char* filter,
                                               int filterLength,
                                               ConstantCallback callback);

// Stores the value of the row named by exactly nameLength characters of
// `name` (case-sensitive, no terminator needed) and returns 1; returns 0 and
// leaves *value alone when there is no such row, when nameLength is not
// 1..255, or when a pointer is missing.
typedef int(DRAMLO_CALL* FindWin32ConstantFn)(const char* name, int nameLength,
                                              int32_t* value);

__attribute__((visibility("default"))) int DRAMLO_CALL
EnumWin32Constants(const char* filter, int filterLength,
                   ConstantCallback callback);

__attribute__((visibility("default"))) int DRAMLO_CALL
FindWin32Constant(const char* name, int nameLength, int32_t* value);

#ifdef __cplusplus
}  // extern "C"
#endif
