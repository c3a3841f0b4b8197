// The temporary files of file replacements, and the removal of those whose
// writer died before it could rename or remove them (a crash, a kill, a
// power cut).
//
// A temporary sits beside its target and is named
//   <target name>.zmtmp-<boot>-<pid>-<start>-<six letters or digits>
// <boot>: the first 8 hex digits of the boot's id, <pid>: the writing
// process, <start>: its start time in clock ticks since the boot (0 where
// the system does not say); the six characters keep two temporaries of one
// process apart. A target name too long to take all that is cut, and ends in
// "~" and 16 hex digits of a hash of the whole name. While a writer runs it
// also holds a lock on its temporary.
#pragma once

#include <filesystem>
#include <string>

namespace zm::platform {

// What every temporary of `target` starts with: "<target name>.zmtmp-".
std::string temporaryPrefix(const std::filesystem::path& target);

// The name, in the target's folder, of a temporary of this process: the
// prefix, this process's boot, number and start, then `unique` (six
// characters; "XXXXXX" for mkstemp to fill in).
std::filesystem::path temporaryPath(const std::filesystem::path& target, const std::string& unique);

// Removes the temporaries of `target` left by writers that are gone: a boot
// before this one, a process that no longer runs, or a process number now
// held by a process started at another time. Only regular files of this
// user whose names follow the pattern exactly are ever removed, and never
// one whose lock is held. Failures are passed over: this is tidying.
void removeLeftoverTemporaries(const std::filesystem::path& target);

}  // namespace zm::platform
