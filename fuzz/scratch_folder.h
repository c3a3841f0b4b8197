// Readers that only take a path get each input as a file in a folder of the
// fuzzing process's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace cc::fuzz {

// A new folder under the temporary folder, made on the first call for `name`
// and removed when the process ends normally (kept after a crash).
std::filesystem::path scratchFolder(const char* name);

// Writes the bytes as a new file, never by truncating an old one: the file
// system flushes a truncated file on close, which would cost more than a run.
void writeNewFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

}  // namespace cc::fuzz
