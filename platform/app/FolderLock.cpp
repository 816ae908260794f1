/*
 * Claims a folder with an exclusive flock on a file inside it and keeps the claim as an open
 * descriptor, which moves from owner to owner and is closed by the last. The process id written in
 * the file only feeds the refusal message; the lock alone decides.
 */
#include "platform/app/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace Engine {

Result<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kFileName;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Error("cannot lock the folder " + folder.string() + ": " + std::strerror(errno));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because pread and close may overwrite errno.
        const int error = errno;
        std::string holder;
        char text[32] = {};
        // Reading one byte less than the buffer keeps the text null-terminated.
        if (error == EWOULDBLOCK && ::pread(fd, text, sizeof text - 1, 0) > 0) holder = std::string(text);
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        ::close(fd);
        if (error != EWOULDBLOCK) return Error("cannot lock the folder " + folder.string() + ": " + std::strerror(error));
        return Error("another game is running on the folder " + folder.string() +
                     (holder.empty() ? std::string() : " (process " + holder + ")"));
    }
    // Who holds it, for the message of the next one that tries.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied only under the lock, so a refused caller cannot wipe the holder's id. A failed write
    // costs only the id in the message.
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // releases the lock
}

}  // namespace Engine
