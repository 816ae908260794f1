#include "platform/app/ProcessSignals.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/io/AtomicFile.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// In a child process: a file-size limit, an archive of a few bytes, then a write far past
// the limit. Exit 0 when the write failed and left the old file whole and no temporary file.
int WritePastTheFileSizeLimit() {
    std::string pattern = (fs::temp_directory_path() / "signals-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return 10;
    const fs::path file = fs::path(pattern) / "u1";
    if (!WriteFileAtomically(file, "old")) return 11;
    IgnoreFileSizeLimitSignal();
    const rlimit limit{64 * 1024, 64 * 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 12;
    const bool refused = !WriteFileAtomically(file, std::string(1 << 20, 'x'));
    auto kept = ReadWholeFile(file);
    const bool whole = kept && kept.Value() == "old";
    const bool noTemp = !fs::exists(AtomicTempPath(file));
    fs::remove_all(pattern);
    return refused && whole && noTemp ? 0 : 13;
}

TEST(ProcessSignalsTest, AWritePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(WritePastTheFileSizeLimit());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(QuitOnSignalsTest, EachQuitSignalEndsTheRunAsAWindowsCloseDoes) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(::strsignal(signal));
        Application app;
        int quitCallbacks = 0;
        HookConnection quit = app.AddQuitListener([&] { ++quitCallbacks; });
        QuitOnSignals guard(app);
        app.Step(1.0 / 60.0);
        EXPECT_FALSE(app.IsQuitRequested());
        ASSERT_EQ(::raise(signal), 0);  // the process is still here: the signal was taken
        EXPECT_EQ(guard.Received(), signal);
        app.Step(1.0 / 60.0);
        EXPECT_TRUE(app.IsQuitRequested());
        app.Shutdown();
        EXPECT_EQ(quitCallbacks, 1);
    }
}

}  // namespace
}  // namespace Engine
