#include "platform/ui/text/SystemFonts.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Engine::SystemFonts {

Result<std::string> FindFile(const std::string& family) {
    int fds[2];
    if (pipe(fds) != 0) return Error("fc-match: no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string format = "%{file}";
    std::string program = "fc-match";
    std::string pattern = family;
    std::string flag = "-f";
    char* argv[] = {program.data(), flag.data(), format.data(), pattern.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return Error("fc-match could not be started");
    }
    std::string out;
    char buffer[512];
    for (;;) {
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            if (out.size() < 4096) out.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Error("fc-match failed for " + family);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    std::error_code ec;
    if (out.empty() || !std::filesystem::is_regular_file(out, ec)) return Error("no font file for " + family);
    return out;
}

Result<std::shared_ptr<Font>> LoadDefaultCjk() {
    std::string path;
    if (const char* setting = std::getenv(kFontFileSetting); setting && *setting) {
        path = setting;
    } else {
        auto found = FindFile(kDefaultCjkFamily);
        if (!found) return found.GetError();
        path = found.Value();
    }
    auto font = Font::FromFile(path);
    if (!font) return font.GetError();
    if (!font.Value()->HasCharacter(U'你')) return Error("font " + path + " has no Chinese glyphs");
    return font;
}

}  // namespace Engine::SystemFonts
