/*
 * Runs the publisher service as a child process and turns its state into client settings. Start
 * makes two pipes, spawns the program with its paths as arguments, and waits for a port number on
 * the child's output. From then on the object owns the child and the parent's pipe ends, and Stop
 * gives them back, also when Start fails halfway. The settings methods combine that port with
 * files the service keeps in its folder, so they are meaningful only after a successful Start.
 */
#include "online/local/LocalPublisherProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>
#include <vector>

#include "framework/logging/TKLog.h"
#include "online/server/ServiceLayout.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/JsonValue.h"

extern char** environ;

namespace Brevant::Support::Local {

namespace {

bool IsExecutable(const std::filesystem::path& path) {
    // The error code overload reports a missing path as false instead of throwing. The file type
    // is tested too, because directories can also pass the X_OK check.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::filesystem::path LocalPublisherProcess::FindExecutable() {
    if (const char* named = std::getenv(kExecutableVariable); named != nullptr && *named != '\0') {
        // A variable that is set decides alone: if it names something that cannot be run, the
        // result is empty and the places below are not tried.
        return IsExecutable(named) ? std::filesystem::path(named) : std::filesystem::path();
    }
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // For a game at /opt/game/bin/game these are /opt/game/bin/publisher_service, then
    // /opt/game/tools/publisher_service.
    for (const std::filesystem::path& candidate :
         {self.parent_path() / "publisher_service", self.parent_path().parent_path() / "tools" / "publisher_service"}) {
        if (IsExecutable(candidate)) return candidate;
    }
    return {};
}

Engine::Result<std::unique_ptr<LocalPublisherProcess>> LocalPublisherProcess::Start(
    const std::filesystem::path& folder, const Files& files, std::filesystem::path executable,
    std::chrono::milliseconds startTimeout) {
    if (executable.empty()) executable = FindExecutable();
    if (executable.empty()) return Engine::Error("the local publisher service (publisher_service) was not found");

    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    // Close-on-exec keeps these descriptors out of the child; the copies made by dup2 below do not
    // inherit the flag and stay open there. If the second call fails, out still holds -1 and only
    // the first pair is closed.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        for (int fd : {in[0], in[1], out[0], out[1]}) {
            if (fd >= 0) ::close(fd);
        }
        return Engine::Error("cannot make the pipes of the local publisher service");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The path goes as one argument, never through a shell.
    const std::string program = executable.string();
    const std::string folderText = folder.string();
    const std::string seedText = files.SeedFile.string();
    const std::string configurationText = files.ConfigurationFolder.string();
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("--folder"),
                               const_cast<char*>(folderText.c_str())};
    if (!seedText.empty()) {
        argv.push_back(const_cast<char*>("--seed-file"));
        argv.push_back(const_cast<char*>(seedText.c_str()));
    }
    if (!configurationText.empty()) {
        argv.push_back(const_cast<char*>("--configuration-folder"));
        argv.push_back(const_cast<char*>(configurationText.c_str()));
    }
    argv.push_back(nullptr);
    // Created before the spawn so that each later error return destroys it, and its destructor
    // then closes the pipes and reaps a child that did start.
    std::unique_ptr<LocalPublisherProcess> process(new LocalPublisherProcess());
    process->folder_ = folder;
    const int spawned = ::posix_spawn(&process->pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // Only the parent's ends are kept. With the child's ends closed here, a child that dies leaves
    // no writer on the output pipe, and the read below returns 0 instead of waiting.
    process->input_ = in[1];
    process->output_ = out[0];
    if (spawned != 0) {
        // After a failed spawn there is no child, and -1 makes Stop skip the waiting and the
        // signal.
        process->pid_ = -1;
        return Engine::Error("cannot start the local publisher service");
    }

    // The first line is the port.
    std::string line;
    // One deadline covers the whole wait. Each pass computes what is left, so output arriving in
    // pieces or an interrupted poll does not extend it.
    const auto deadline = std::chrono::steady_clock::now() + startTimeout;
    while (line.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return Engine::Error("the local publisher service did not start in time");
        pollfd ready{process->output_, POLLIN, 0};
        const int n = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) continue;
        char buffer[64];
        const ssize_t got = ::read(process->output_, buffer, sizeof buffer);
        if (got <= 0) return Engine::Error("the local publisher service stopped at start (see its error output)");
        // The port may come in parts: "418" and then "73\n" join to "41873\n", which is cut at the
        // newline and read as 41873.
        line.append(buffer, static_cast<std::size_t>(got));
        if (line.size() > 64) return Engine::Error("the local publisher service wrote no port");
    }
    line.resize(line.find('\n'));
    char* end = nullptr;
    const long port = std::strtol(line.c_str(), &end, 10);
    // Rejects an empty line, trailing characters as in "8080x", and numbers outside 1 to 65535.
    if (end == line.c_str() || *end != '\0' || port <= 0 || port > 65535) {
        return Engine::Error("the local publisher service wrote no port");
    }
    process->port_ = static_cast<int>(port);
    TK::TKLog::LogInfo("[LocalPublisher]started on port " + std::to_string(port));
    return process;
}

LocalPublisherProcess::~LocalPublisherProcess() {
    Stop();
}

void LocalPublisherProcess::Stop() {
    if (input_ >= 0) {
        ::close(input_);
        input_ = -1;
    }
    if (pid_ > 0) {
        int status = 0;
        bool exited = false;
        // Gives the child up to 300 waits of 10 ms, about 3 seconds, to exit by itself once its
        // input has closed. After that it gets SIGTERM, and the call blocks until it is reaped.
        for (int i = 0; i < 300 && !exited; ++i) {
            exited = ::waitpid(pid_, &status, WNOHANG) == pid_;
            if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!exited) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }
    // Closed after the child has gone, so output written during its shutdown still has a reader
    // and raises no SIGPIPE.
    if (output_ >= 0) {
        ::close(output_);
        output_ = -1;
    }
}

RemoteRequest::OnlineSettings LocalPublisherProcess::Settings() const {
    RemoteRequest::OnlineSettings settings;
    const std::string origin = "https://127.0.0.1:" + std::to_string(port_);
    settings.Account = origin + Publisher::Layout::kAccountPrefix;
    settings.Holiday = origin + Publisher::Layout::kHolidayPrefix;
    settings.AntiAddiction = origin + Publisher::Layout::kAntiAddictionPrefix;
    settings.RealName = origin + Publisher::Layout::kRealNamePrefix;
    settings.Archive = origin + Publisher::Layout::kArchivePrefix;
    settings.Redeem = origin + Publisher::Layout::kRedeemPrefix;
    settings.Mail = origin + Publisher::Layout::kMailPrefix;
    settings.Notice = origin + Publisher::Layout::kNoticePrefix;
    settings.Configuration = origin + Publisher::Layout::kConfigurationPrefix;
    settings.ClientSecret = ServiceSetting("clientSecret");
    // The https origin is checked against the certificate authority file in the service's own
    // folder.
    settings.CaFile = folder_ / Publisher::Layout::kCertificateFolder / Publisher::Layout::kCaFile;
    return settings;
}

// Reads and parses the file again on each call. A missing file, invalid JSON and an absent member
// all give the same empty string.
std::string LocalPublisherProcess::ServiceSetting(const char* name) const {
    auto text = Engine::ReadWholeFile(folder_ / Publisher::Layout::kSettingsFile);
    if (!text) return {};
    auto json = Engine::JsonValue::Parse(text.Value());
    if (!json) return {};
    return json->GetString(name).ValueOr("");
}

std::string LocalPublisherProcess::DevelopmentCode() const {
    return ServiceSetting("developmentCode");
}

std::string LocalPublisherProcess::DevelopmentKey() const {
    return ServiceSetting("developmentKey");
}

}  // namespace Brevant::Support::Local
