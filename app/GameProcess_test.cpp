// The game as a process, as a player or a script starts it: what it refuses before anything
// starts (one line, exit 2), and how a signal ends a headless run (as the window's close:
// one save, then the exit). In a developer build also the whole sample story played by the
// robots alone (game --play-through), as CI runs it in a step of its own.

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/render/PngCodec.h"
#include "platform/render/testing/PixelCheck.h"
#include "platform/ui/Texture2D.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The build's game, beside this test program.
std::string GameProgram() {
    std::error_code ec;
    return (fs::read_symlink("/proc/self/exe", ec).parent_path() / "game").string();
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class GameProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "game-process-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override {
        for (pid_t pid : running_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::error_code ec;  // the local service's files may still be closing
        fs::remove_all(root_, ec);
    }

    // The game with `args`, its standard output and error into `output`.
    pid_t Start(const std::vector<std::string>& args, const fs::path& output) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            std::vector<char*> argv{const_cast<char*>(program_.c_str())};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(program_.c_str(), argv.data());
            ::_exit(127);
        }
        running_.push_back(pid);
        return pid;
    }
    int Wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::erase(running_, pid);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Waits for the game's line (the game runs on under load; this only bounds a hang).
    bool WaitForLine(pid_t pid, const fs::path& output, const std::string& line) {
        for (int i = 0; i < 2400; ++i) {
            if (ReadAll(output).find(line) != std::string::npos) return true;
            if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                std::erase(running_, pid);
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    const std::string program_ = GameProgram();
    fs::path root_;
    std::vector<pid_t> running_;
};

TEST_F(GameProcessTest, WhatTheGameCannotUseIsRefusedInOneLineBeforeAnythingStarts) {
    std::ofstream(root_ / "a-file") << "x";
    fs::create_directories(root_ / "a-folder");
    fs::create_directories(root_ / "saves");
    const std::string saves = (root_ / "saves").string();
    struct Case {
        std::vector<std::string> args;
        std::string line;  // the whole output begins with it
    };
    const std::vector<Case> cases = {
        {{"--headless", "--persistent-dir", (root_ / "a-file").string()},
         "game: the persistent folder " + (root_ / "a-file").string() +
             " is a file, not a folder; name another one with --persistent-dir DIR\n"},
        {{"--headless", "--persistent-dir", (root_ / "a-file" / "saves").string()},
         "game: the persistent folder " + (root_ / "a-file" / "saves").string() + " lies under a file (" +
             (root_ / "a-file").string() + "); name another one with --persistent-dir DIR\n"},
        {{"--headless", "--persistent-dir", saves, "--import-save", (root_ / "missing.json").string()},
         "game: --import-save needs a save file, not '" + (root_ / "missing.json").string() + "'\n"},
        {{"--headless", "--persistent-dir", saves, "--import-save", (root_ / "a-folder").string()},
         "game: --import-save needs a save file, not '" + (root_ / "a-folder").string() + "'\n"},
        // A game binary copied alone finds no content of its own.
        {{"--headless", "--persistent-dir", saves, "--data-dir", (root_ / "a-folder").string()},
         "game: no game content in " + (root_ / "a-folder").string() +
             " (it has no catalogue.json): name the game's content folder with --data-dir DIR\n"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.line);
        const fs::path output = root_ / ("out-" + std::to_string(i) + ".txt");
        EXPECT_EQ(Wait(Start(c.args, output)), 2);
        const std::string text = ReadAll(output);
        EXPECT_TRUE(text.starts_with(c.line)) << text;
        // Nothing started: no line of the engine or the game before or beside it.
        EXPECT_EQ(text.find("[Info]"), std::string::npos) << text;
        EXPECT_EQ(text.find("[Error]"), std::string::npos) << text;
    }
    // Nothing was kept in the folder the usage errors named.
    EXPECT_TRUE(fs::is_empty(root_ / "saves"));
}

TEST_F(GameProcessTest, ASecondGameOnTheFolderIsRefusedAndASignalEndsTheFirstAsItsCloseDoes) {
    const std::string saves = (root_ / "saves").string();
    const fs::path firstOut = root_ / "first.txt";
    const pid_t first = Start({"--headless", "--frames", "100000000", "--persistent-dir", saves}, firstOut);
    ASSERT_TRUE(WaitForLine(first, firstOut, "game: logged in as ")) << ReadAll(firstOut);
    const std::string loggedIn = ReadAll(firstOut);
    const std::size_t idAt = loggedIn.find("game: logged in as ") + std::string("game: logged in as ").size();
    const std::string player = loggedIn.substr(idAt, loggedIn.find(' ', idAt) - idAt);
    const std::size_t savesBefore = Count(loggedIn, "EasySaveArchive save.");

    const fs::path secondOut = root_ / "second.txt";
    EXPECT_EQ(Wait(Start({"--headless", "--persistent-dir", saves}, secondOut)), 2);
    EXPECT_EQ(ReadAll(secondOut), "game: another game is running on the folder " + saves + " (process " +
                                      std::to_string(first) +
                                      "): quit it first, or name another folder with --persistent-dir DIR\n");

    // Headless runs have no window to close: a terminal's Ctrl-C or a service stop ends them.
    ASSERT_EQ(::kill(first, SIGTERM), 0);
    EXPECT_EQ(Wait(first), 0);
    const std::string text = ReadAll(firstOut);
    EXPECT_EQ(Count(text, "EasySaveArchive save."), savesBefore + 1) << text;
    EXPECT_LT(text.find("[QuitOnSignals]"), text.rfind("EasySaveArchive save.")) << text;
    EXPECT_TRUE(fs::is_regular_file(root_ / "saves" / player)) << player;
}

#if GAME_DEVELOPER_BUILD

// The harness's lines "play-through: red dot of <icon> at <x>,<y> <lit|off>" (top-left pixels).
struct RedDot {
    int x = -1, y = -1;
    bool lit = true;
};
RedDot RedDotOf(const std::string& output, const std::string& icon) {
    RedDot dot;
    const std::string head = "play-through: red dot of " + icon + " at ";
    const std::size_t at = output.rfind(head);
    if (at == std::string::npos) return dot;
    const std::size_t end = output.find('\n', at);
    const std::string rest = output.substr(at + head.size(), end - at - head.size());
    if (std::sscanf(rest.c_str(), "%d,%d", &dot.x, &dot.y) != 2) return {};
    dot.lit = rest.find(" lit") != std::string::npos;
    return dot;
}

// A new player's game over a fresh folder whose preferences hold "LazyManMode" = 1, against the
// local service the game starts itself: the start menu's taps, then only the robots, to the
// story's end; then again over the same folder, where nothing is left for them. The last frame
// shows the desktop, the messenger's and the schedule app's red dots off.
TEST_F(GameProcessTest, TheRobotsAlonePlayTheSampleStoryToItsEndAndFindNothingLeftAfter) {
    const fs::path saves = root_ / "saves";
    fs::create_directories(saves);
    std::ofstream(saves / "prefs.json") << R"({"version":1,"entries":{"LazyManMode":{"int":1}}})";
    const fs::path picture = root_ / "last-frame.png";
    const std::vector<std::string> args{"--headless", "--play-through", "--persistent-dir", saves.string(), "--screenshot",
                                        picture.string()};
    const fs::path firstOut = root_ / "first.txt";
    const int first = Wait(Start(args, firstOut));
    const std::string played = ReadAll(firstOut);
    ASSERT_EQ(first, 0) << played.substr(played.size() > 20000 ? played.size() - 20000 : 0);
    EXPECT_NE(played.find("play-through: passed: the story has ended after "), std::string::npos);
    EXPECT_EQ(Count(played, "play-through: the harness taps 登录"), 1u);
    EXPECT_EQ(Count(played, "play-through: the harness taps 同意"), 1u);
    EXPECT_EQ(Count(played, "play-through: the harness taps 进入游戏"), 1u);
    EXPECT_EQ(played.find("[Error]"), std::string::npos);
    EXPECT_NE(played.find("play-through: the desktop is topmost"), std::string::npos);
    // For the CI log: how long the story took in game time.
    const std::size_t took = played.find("play-through: passed: ");
    if (took != std::string::npos) std::printf("%s\n", played.substr(took, played.find('\n', took) - took).c_str());

    const std::string bytes = ReadAll(picture);
    auto shot = Engine::Png::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(shot) << shot.ErrorText();
    const Engine::Texture2D& frame = **shot;
    EXPECT_EQ(frame.Width(), 1080);
    EXPECT_EQ(frame.Height(), 2340);
    // Where an icon's red dot lies, off: no red there.
    const Engine::Color32 red{0xF0, 0x44, 0x3A, 255};
    for (const char* icon : {"聊天", "行程"}) {
        const RedDot dot = RedDotOf(played, icon);
        ASSERT_GE(dot.x, 0) << icon;
        EXPECT_FALSE(dot.lit) << icon;
        EXPECT_FALSE(Engine::Testing::PixelIs(frame.GetPixel(dot.x, frame.Height() - 1 - dot.y), red, 24)) << icon;
    }
    // The check holds the other way round where a dot is lit (the mail's, for its unread mail).
    const RedDot mail = RedDotOf(played, "邮件");
    ASSERT_TRUE(mail.lit);
    EXPECT_TRUE(Engine::Testing::PixelIs(frame.GetPixel(mail.x, frame.Height() - 1 - mail.y), red, 24));

    const fs::path againOut = root_ / "again.txt";
    const int again = Wait(Start({"--headless", "--play-through", "--persistent-dir", saves.string()}, againOut));
    const std::string settled = ReadAll(againOut);
    EXPECT_EQ(again, 0) << settled.substr(settled.size() > 20000 ? settled.size() - 20000 : 0);
    EXPECT_NE(settled.find("play-through: passed: nothing left for the robots"), std::string::npos);
    EXPECT_EQ(Count(settled, "play-through: the harness taps 同意"), 0u) << "agreed once, in the first game";
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace
