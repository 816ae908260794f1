#pragma once

// One process per folder: an advisory lock (flock) on "<folder>/instance.lock", held for as
// long as the FolderLock lives. The kernel drops it with the process, so a game that died
// leaves no lock behind, only the file (which the next game takes over). The descriptor is
// closed on exec: a child process never holds the lock.

#include <filesystem>

#include "platform/core/Result.h"

namespace Engine {

class FolderLock {
public:
    static constexpr const char* kFileName = "instance.lock";

    // The error names the folder and, when another process holds the lock, its id.
    static Result<FolderLock> Acquire(const std::filesystem::path& folder);

    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    ~FolderLock();

private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace Engine
