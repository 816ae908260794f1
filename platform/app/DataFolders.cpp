/*
 * Decides where the game keeps its own files and where it finds its content. Both paths live in
 * one state for the whole process: a path that was set wins, otherwise a default is worked out at
 * first use and kept. ApplyCommandLine feeds the setters, and EnsurePersistentDataPath proves the
 * persistent folder usable by creating a file in it. SetGameName drops the persistent path, so an
 * explicit one must be set after the name.
 */
#include "platform/app/DataFolders.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {

// An empty optional means the path is not decided yet; the getters fill it in.
struct State {
    std::string gameName = DataFolders::kDefaultGameName;
    std::optional<std::filesystem::path> persistent;
    std::optional<std::filesystem::path> data;
};

State& GetState() {
    // Built at first use, so it is ready even for calls made while other statics are being
    // initialized.
    static State state;
    return state;
}

std::filesystem::path HomeFolder() {
    // An empty HOME counts as unset and the user database is asked instead; an empty result tells
    // the caller that neither gave a folder.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace

std::filesystem::path DataFolders::DefaultPersistentDataPath(std::string_view gameName) {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / gameName;
    }
    const std::filesystem::path home = HomeFolder();
    if (!home.empty()) return home / ".local" / "share" / gameName;
    return std::filesystem::current_path() / "persistent";
}

std::optional<std::filesystem::path> DataFolders::FindContentFolderAbove(std::filesystem::path from) {
    std::error_code ec;
    // Tries `from` and up to seven folders above it: from /a/b it looks for /a/b/content,
    // /a/content and /content.
    for (int depth = 0; depth < 8 && !from.empty(); ++depth) {
        const std::filesystem::path candidate = from / "content";
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
        // The root is its own parent, so the climb ends there.
        if (from == from.parent_path()) break;
        from = from.parent_path();
    }
    return std::nullopt;
}

std::filesystem::path DataFolders::DefaultDataPath() {
    std::error_code ec;
    // On Linux this link names the running program, so the content is found whatever the working
    // directory is.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        if (auto found = FindContentFolderAbove(exe.parent_path())) return *found;
    }
    if (auto found = FindContentFolderAbove(std::filesystem::current_path(ec))) return *found;
    // No search succeeded, so this path is returned without a folder having been found there.
    return std::filesystem::current_path(ec) / "content";
}

std::filesystem::path DataFolders::PersistentDataPath() {
    State& s = GetState();
    if (!s.persistent) s.persistent = DefaultPersistentDataPath(s.gameName);
    return *s.persistent;
}

std::filesystem::path DataFolders::DataPath() {
    State& s = GetState();
    if (!s.data) s.data = DefaultDataPath();
    return *s.data;
}

void DataFolders::SetPersistentDataPath(std::filesystem::path path) {
    GetState().persistent = std::move(path);
}

void DataFolders::SetDataPath(std::filesystem::path path) {
    GetState().data = std::move(path);
}

void DataFolders::SetGameName(std::string name) {
    State& s = GetState();
    s.gameName = std::move(name);
    // The default contains the game name, so a path made from the old name must go; the next
    // PersistentDataPath call works it out again.
    s.persistent.reset();
}

void DataFolders::Reset() {
    GetState() = State{};
}

bool DataFolders::EnsurePersistentDataPath(std::string* error) {
    const std::filesystem::path path = PersistentDataPath();
    const auto fail = [&](std::string why) {
        if (error) *error = "the persistent folder " + path.string() + " " + why;
        return false;
    };
    std::error_code ec;
    // The nearest part of the path that is there must be a folder: a file on the way ends it.
    for (std::filesystem::path at = path; !at.empty(); at = at.parent_path()) {
        // With an error code a missing entry does not throw; it reads as not existing, and the
        // climb goes on to its parent.
        const auto status = std::filesystem::status(at, ec);
        if (std::filesystem::exists(status)) {
            if (std::filesystem::is_directory(status)) break;
            // For /a/b/c where /a/b is a plain file, the climb stops at /a/b and reports "lies
            // under a file (/a/b)".
            return fail(at == path ? "is a file, not a folder" : "lies under a file (" + at.string() + ")");
        }
        if (at == at.parent_path()) break;
    }
    std::filesystem::create_directories(path, ec);
    if (ec) return fail("cannot be created: " + ec.message());
    // Permissions alone do not tell (a read-only file system, an administrator): try a write.
    const std::filesystem::path probe = path / (".write-probe-" + std::to_string(::getpid()));
    // O_EXCL refuses a file that is already there, so the unlink below removes one created here.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return fail(std::string("cannot be written: ") + std::strerror(errno));
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

DataFolders::CommandLine DataFolders::ApplyCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    // Collected first and applied after the whole line was read without error, so a bad option
    // leaves both paths as they were.
    std::optional<std::filesystem::path> persistent;
    std::optional<std::filesystem::path> data;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Returns true once `arg` is this option, even when its value is missing, so a malformed
        // option does not end up in `rest`. If an option is repeated, the later folder replaces
        // the earlier one.
        auto takeValue = [&](std::string_view option, std::optional<std::filesystem::path>& into) {
            if (arg == option) {
                if (i + 1 >= argc || std::string_view(argv[i + 1]).empty()) {
                    result.ok = false;
                    result.error = std::string(option) + " needs a folder";
                } else {
                    // Moves the loop's own index, captured by reference, so the folder is not read
                    // again as an argument.
                    into = argv[++i];
                }
                return true;
            }
            // The check for '=' keeps longer names apart: --data-dir=x gives x, while
            // --data-dirs=x goes to `rest`.
            if (arg.size() > option.size() && arg.substr(0, option.size()) == option &&
                arg[option.size()] == '=') {
                const std::string_view value = arg.substr(option.size() + 1);
                if (value.empty()) {
                    result.ok = false;
                    result.error = std::string(option) + " needs a folder";
                } else {
                    into = std::filesystem::path(std::string(value));
                }
                return true;
            }
            return false;
        };
        if (takeValue("--persistent-dir", persistent) || takeValue("--data-dir", data)) continue;
        result.rest.emplace_back(arg);
    }
    if (!result.ok) return result;
    // Made absolute now, so a later change of the working directory does not move the folder.
    if (persistent) SetPersistentDataPath(std::filesystem::absolute(*persistent));
    if (data) SetDataPath(std::filesystem::absolute(*data));
    return result;
}

}  // namespace Engine
