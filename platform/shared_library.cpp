#include "platform/shared_library.h"

#include <dlfcn.h>

#include <system_error>
#include <utility>

namespace zm::platform {

namespace {
void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}
}  // namespace

void* openSharedLibrary(const std::filesystem::path& path, std::string* error) {
  // A name without a slash would make dlopen search the library path; a
  // relative one would depend on the current folder. Neither is accepted.
  if (path.empty() || !path.is_absolute()) {
    setError(error, "not an absolute path: " + path.string());
    return nullptr;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    setError(error, "no such file: " + path.string());
    return nullptr;
  }
  // RTLD_LOCAL keeps the library's symbols from answering for the program's.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = dlerror();
    setError(error, why ? why : "cannot load " + path.string());
  }
  return library;
}

void* findLibraryExport(void* library, const char* name) {
  if (library == nullptr || name == nullptr) return nullptr;
  return dlsym(library, name);
}

}  // namespace zm::platform
