// Loading a shared object that the program does not link: only by an absolute
// path, so that the dynamic loader never searches its folders for a bare name
// and a file planted in the working folder or on the search path cannot stand
// in for the one the program ships with.
#pragma once

#include <filesystem>
#include <string>

namespace zm::platform {

// Opens the shared object at `path` and keeps it loaded until the process
// ends. Null when the path is not absolute, names no regular file, or the
// loader refuses it; `error` (when given) then says why.
void* openSharedLibrary(const std::filesystem::path& path, std::string* error = nullptr);

// The address of the export `name` of a library that openSharedLibrary gave;
// null when there is none.
void* findLibraryExport(void* library, const char* name);

}  // namespace zm::platform
