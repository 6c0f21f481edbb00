// Disks that really fail, for tests that any user can run, root or not: a small file
// system of a test's own that fills up or turns read-only, and a child process in which a
// test may change what the process may do (its mounts, its file size limit).
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>

namespace orbloft::test {

// Runs `body` in a child process and reports the failed checks of its EXPECTs here.
void inChildProcess(const std::function<void()>& body);

// In such a child: mounts a file system of `bytes` of its own over `directory`, in a user
// and mount namespace that the child alone sees.
void mountOwnFileSystem(const std::filesystem::path& directory, size_t bytes);
// Fills the file system that holds `directory` to its last byte.
void fillFileSystem(const std::filesystem::path& directory);
// Makes the file system mounted at `directory` read-only.
void makeReadOnly(const std::filesystem::path& directory);

}  // namespace orbloft::test
