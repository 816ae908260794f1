/*
 * Finds font files by running fontconfig's fc-match as a child process and builds fonts from what
 * it names. The helper in the unnamed namespace captures the child's output; the two Find
 * functions turn that text into a checked path or face. The loaders stack fallbacks on top: the
 * file from the environment setting, then the UI family, then the default CJK family. The shared
 * accessor ends that chain with a fixed-metric font, so its callers get a font even when no lookup
 * succeeds.
 */
#include "platform/ui/text/SystemFonts.h"

#include <charconv>
#include <sstream>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Engine::SystemFonts {

namespace {

// fc-match's answer for a pattern in a format, at most 4 KiB, without a shell.
Result<std::string> RunFcMatch(const std::string& pattern, const std::string& formatText) {
    int fds[2];
    if (pipe(fds) != 0) return Error("fc-match: no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets the pipe's write end as its stdout, then drops both original descriptors.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string format = formatText;
    std::string program = "fc-match";
    std::string patternArg = pattern;
    std::string flag = "-f";
    char* argv[] = {program.data(), flag.data(), format.data(), patternArg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "fc-match", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must close its write end before reading; while it stays open, read never reports
    // end of file and the loop below would hang.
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
            // Output past the cap is still read but dropped, so the child cannot block on a full
            // pipe and the wait below can finish.
            if (out.size() < 4096) out.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(fds[0]);
    int status = 0;
    // Reaps the child so no zombie remains; a signal that interrupts the wait just repeats it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Error("fc-match failed for " + pattern);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

}  // namespace

Result<std::string> FindFile(const std::string& family) {
    ENGINE_TRY(std::string out, RunFcMatch(family, "%{file}"));
    std::error_code ec;
    if (out.empty() || !std::filesystem::is_regular_file(out, ec)) return Error("no font file for " + family);
    return out;
}

Result<FontFace> FindFace(const std::string& pattern) {
    ENGINE_TRY(std::string out, RunFcMatch(pattern, "%{file}\n%{index}\n%{family}"));
    FontFace face;
    std::istringstream lines(out);
    std::string index;
    std::getline(lines, face.file);
    // The three reads follow the order of the format string above: file, index, family.
    std::getline(lines, index);
    std::getline(lines, face.family);
    std::error_code ec;
    if (face.file.empty() || !std::filesystem::is_regular_file(face.file, ec)) return Error("no font file for " + pattern);
    const auto [end, parsed] = std::from_chars(index.data(), index.data() + index.size(), face.index);
    // A missing or unreadable index means face 0, the first in the file.
    if (parsed != std::errc() || face.index < 0) face.index = 0;
    return face;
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
    // One common Chinese character serves as the probe for the whole script.
    if (!font.Value()->HasCharacter(U'你')) return Error("font " + path + " has no Chinese glyphs");
    return font;
}

Result<std::shared_ptr<Font>> LoadUiFont() {
    if (const char* setting = std::getenv(kFontFileSetting); setting && *setting) return LoadDefaultCjk();
    const auto regular = FindFace(std::string(kUiFamily) + ":style=Regular");
    // The family list may name several languages' names ("Noto Sans CJK SC,Noto Sans CJK SC Regular").
    if (!regular || regular->family.find(kUiFamily) == std::string::npos) return LoadDefaultCjk();
    auto font = Font::FromFile(regular->file, regular->index);
    if (!font) return LoadDefaultCjk();
    if (!font.Value()->HasCharacter(U'你')) return LoadDefaultCjk();
    const auto bold = FindFace(std::string(kUiFamily) + ":style=Bold");
    // Bold is optional: if the lookup fails, answers with another family or names the regular
    // face's own file, the font is returned without a bold source.
    if (bold && bold->family.find(kUiFamily) != std::string::npos && bold->file != regular->file) {
        if (auto source = Font::SourceFromFile(bold->file, bold->index)) font.Value()->SetBoldSource(std::move(*source));
    }
    return font;
}

std::shared_ptr<Font> SharedUiFont() {
    // The weak pointer does not keep the font alive: once the last holder lets go, the next call
    // loads it again. The fixed-metric fallback is shared in the same way.
    static std::weak_ptr<Font> shared;
    if (auto face = shared.lock()) return face;
    auto loaded = LoadUiFont();
    std::shared_ptr<Font> face = loaded.Ok() ? *loaded : Font::CreateFixedMetric();
    shared = face;
    return face;
}

}  // namespace Engine::SystemFonts
