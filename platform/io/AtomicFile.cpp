/*
 * Replaces files so that a reader finds either the old content or the new, and reads whole files
 * back. A write goes to a temporary file beside the target, is flushed, renamed over the target,
 * and then the folder is flushed too; that order is what makes it survive a crash. Failures come
 * back as a status with the path and the system's reason.
 */
#include "platform/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {

namespace {

// Takes the error number as an argument because cleanup calls made before the report can change
// errno.
SaveDataStatus IoFailure(const char* what, const std::filesystem::path& path, int error) {
    return SaveDataStatus::Failure(SaveDataErrc::Io, std::string(what) + " " + path.string() + ": " +
                                                         std::strerror(error));
}

// Lets a caller close the file after a failure and still report the error that caused it.
int CloseKeepingErrno(int fd) {
    const int saved = errno;
    const int rc = ::close(fd);
    errno = saved;
    return rc;
}

// write may take only part of the data: if it takes 4 of 10 bytes, the loop goes on with the other
// 6. A call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    CloseKeepingErrno(fd);
    return ok;
}

}  // namespace

// "saves/slot.json" gives "saves/.slot.json.tmp". Staying in the same folder matters, because
// rename cannot move a file to another file system.
std::filesystem::path AtomicTempPath(const std::filesystem::path& path) {
    std::string name(1, '.');
    name += path.filename().string();
    name += ".tmp";
    return path.parent_path() / name;
}

namespace {

// `ownerOnly`: the file gets mode 0600 whatever the umask or a stale temporary file had.
SaveDataStatus WriteAtomically(const std::filesystem::path& path, std::string_view bytes, bool ownerOnly) {
    if (path.filename().empty()) {
        return SaveDataStatus::Failure(SaveDataErrc::Io, "cannot write " + path.string() + ": not a file path");
    }
    const std::filesystem::path temp = AtomicTempPath(path);
    // A temporary file left by an interrupted write is emptied and reused. A symbolic link in its
    // place makes the open fail.
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, ownerOnly ? 0600 : 0644);
    if (fd < 0) return IoFailure("cannot create", temp, errno);
    if (ownerOnly && ::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        const int error = errno;
        CloseKeepingErrno(fd);
        ::unlink(temp.c_str());
        return IoFailure("cannot restrict", temp, error);
    }

    const auto abandon = [&](const char* what) {
        // Saved first, since unlink may overwrite errno.
        const int error = errno;
        ::unlink(temp.c_str());
        return IoFailure(what, temp, error);
    };
    if (!WriteAll(fd, bytes)) {
        CloseKeepingErrno(fd);
        return abandon("cannot write");
    }
    // The data must be on disk before the rename, or a power cut could leave the new name on an
    // incomplete file.
    if (::fsync(fd) != 0) {
        CloseKeepingErrno(fd);
        return abandon("cannot flush");
    }
    if (::close(fd) != 0) return abandon("cannot close");
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return IoFailure("cannot replace", path, error);
    }
    // The new file is in place; without this flush a power cut could still bring the old one back.
    if (!SyncFolder(path.parent_path())) return IoFailure("cannot flush the folder of", path, errno);
    return {};
}

}  // namespace

SaveDataStatus WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    return WriteAtomically(path, bytes, false);
}

SaveDataStatus WritePrivateFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    return WriteAtomically(path, bytes, true);
}

// A missing file is reported as NotFound, apart from other failures, so a caller can tell "nothing
// saved yet" from a read error.
SaveDataResult<std::string> ReadWholeFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return SaveDataStatus::Failure(SaveDataErrc::NotFound, "no file " + path.string());
        return IoFailure("cannot open", path, errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        CloseKeepingErrno(fd);
        return IoFailure("cannot read", path, error);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return IoFailure("cannot read", path, EISDIR);  // a folder or a device is never a save file
    }
    std::string out;
    // The size is only a hint for the allocation; the loop reads until the end of the file,
    // whatever its length is by then.
    out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            CloseKeepingErrno(fd);
            return IoFailure("cannot read", path, error);
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

}  // namespace Engine
