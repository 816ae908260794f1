/*
 * Writes a file by filling a temporary one and renaming it over the target, and reads a file
 * whole. Failures come back as an Error, and those after the temporary file was opened also remove
 * it.
 */
#include "platform/app/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {

namespace {

// Reads errno, so it must run before another call can change it.
Error Errno(const std::string& what, const std::filesystem::path& p) {
    return Error(what + " '" + p.string() + "': " + std::strerror(errno));
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            // A signal came before anything was written; the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        // write may take less than it was given: if 4 of 10 bytes went out, the loop continues
        // with the other 6.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

Status WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    std::error_code ec;
    const std::filesystem::path dir =
        path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::filesystem::create_directories(dir, ec);
    if (ec) return Error("cannot create folder '" + dir.string() + "': " + ec.message());
    // Lies in the target's folder because rename cannot cross file systems; the process id keeps
    // processes apart.
    const std::filesystem::path temp = path.string() + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return Errno("cannot create", temp);
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        // Built before close and unlink, which may overwrite errno.
        Error e = Errno("cannot write", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return e;
    }
    if (::close(fd) != 0) {
        Error e = Errno("cannot close", temp);
        ::unlink(temp.c_str());
        return e;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Error e = Errno("cannot replace", path);
        ::unlink(temp.c_str());
        return e;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

Result<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Errno("cannot open", path);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // An empty file sets the fail bit on `buffer`, not on `in`, so it yields an empty string.
    if (in.bad()) return Errno("cannot read", path);
    return std::move(buffer).str();
}

}  // namespace Engine
