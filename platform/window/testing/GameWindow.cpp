/*
 * Starting brings up an X server, then the game on that server, then polls for the game's window,
 * since the game needs the display number and the window search needs the game's process id. Both
 * long-lived children lead process groups of their own, so that ending one signals its whole
 * group. Input and the window search go through short xdotool runs, while pixels, window size and
 * the close request go through short-lived Xlib connections. The game's output goes to a file that
 * is read afresh for each question about it. The game's exit status can be collected once, so
 * Running and EndGame store it in exitStatus_ and the other methods work from there.
 */
#include "platform/window/testing/GameWindow.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "platform/render/PngCodec.h"
#include "platform/ui/Texture2D.h"

// Last: Xlib's macros would rename what follows (its Status is an int).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#undef Status

extern char** environ;

namespace Engine::Testing {

namespace {

using Clock = std::chrono::steady_clock;
// Pause between two looks at something that has no event to wait on: the log file, the window, the
// game's end.
constexpr std::chrono::milliseconds kPoll{50};

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream folders(path);
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // Empty PATH entries are skipped, so the current folder is not searched through them.
        if (!folder.empty() && ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

// The result points into `texts` and ends with the null that the spawn calls look for. `texts`
// must therefore outlive the result and stay unchanged until the spawn has returned.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

// The exit status as a shell gives it: the code, or 128 + the signal.
int StatusOf(int waited) {
    // An exit with code 3 gives 3; a process ended by SIGKILL (9) gives 137.
    if (WIFEXITED(waited)) return WEXITSTATUS(waited);
    if (WIFSIGNALED(waited)) return 128 + WTERMSIG(waited);
    return -1;
}

// Waits for `pid` to end within `timeout`: its status, or nothing.
std::optional<int> WaitFor(pid_t pid, std::chrono::milliseconds timeout) {
    // The child is looked at before the clock, so a zero timeout still notices one that has
    // already ended. Success also reaps the child, so its status can't be asked for a second time.
    const auto until = Clock::now() + timeout;
    for (;;) {
        int waited = 0;
        const pid_t done = ::waitpid(pid, &waited, WNOHANG);
        if (done == pid) return StatusOf(waited);
        // A failed wait, such as for a child already reaped, gives the value -1 and not an empty
        // result. Callers thus take it as ended and don't go on waiting.
        if (done < 0 && errno != EINTR) return -1;
        if (Clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Ends a process group we started: politely, then for good.
void EndGroup(pid_t pid) {
    ::kill(-pid, SIGTERM);
    // What counts is that there is a result, not which one: status 0 and -1 both mean that no
    // SIGKILL is needed. The negative pid in the kill calls names the group, which works because
    // the process was spawned as the leader of a group with its own id.
    if (WaitFor(pid, std::chrono::seconds(10))) return;
    ::kill(-pid, SIGKILL);
    (void)WaitFor(pid, std::chrono::seconds(10));
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts lines, not occurrences: "a a\nb\na" holds "a" in 2 lines. A last line without a newline
// counts as well, so a line still being written can match. An empty `part` matches each line, and
// one that contains a newline matches none.
std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        if (text.substr(begin, end - begin).find(part) != std::string_view::npos) ++n;
        begin = end + 1;
    }
    return n;
}

// Xlib ends the process on a protocol error unless told otherwise: a window gone between the
// lookup and the call is an error of the call, not of the test run.
int g_xError = 0;
// Xlib ignores the handler's return value; the stored code is the whole result.
int NoteXError(Display*, XErrorEvent* e) {
    g_xError = e->error_code;
    return 0;
}

// A display connection that records protocol errors while it lives. The handler and the error code
// belong to the process, not to the connection, so keep one of these alive at a time: a second
// would reset the first one's record.
class XConnection {
public:
    explicit XConnection(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
        // Set even when the display could not be opened, so that the destructor can restore the
        // old handler without a special case. Get() gives null in that case and must be checked
        // before Clean().
        previous_ = XSetErrorHandler(NoteXError);
        g_xError = 0;
    }
    ~XConnection() {
        // Closed before the old handler returns, because closing still processes outstanding
        // errors, and the default handler would end the process on them.
        if (display_) XCloseDisplay(display_);
        XSetErrorHandler(previous_);
    }
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    Display* Get() const { return display_; }
    // Whether every request so far went through.
    bool Clean() const {
        // Errors arrive asynchronously, some time after the request that caused them. XSync waits
        // until the server has handled what was sent; without it the code could be read before the
        // error came in. The code is not reset here, so after one error the connection stays
        // marked.
        XSync(display_, False);
        return g_xError == 0;
    }

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

// Takes one colour out of a pixel and stretches it to 0..255. With mask 0xF800 the shift is 11 and
// the top value 31, so a field of 16 becomes 16 * 255 / 31 = 131. An 8-bit field comes out
// unchanged.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    // Without this a zero mask would shift by the full width of the type and then divide by zero.
    if (mask == 0) return 0;
    const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
    const unsigned long top = mask >> std::countr_zero(mask);
    return static_cast<std::uint8_t>(value * 255 / top);
}

}  // namespace

std::string GameWindow::Unavailable() {
    if (!OnPath("Xvfb")) return "no Xvfb to start a display with (scripts/setup.sh installs xvfb)";
    if (!OnPath("xdotool")) return "no xdotool for real X input (scripts/setup.sh installs xdotool)";
    return {};
}

// Each early return destroys `game`, whose destructor ends whatever had been started by then.
Result<std::unique_ptr<GameWindow>> GameWindow::Start(GameWindowOptions options) {
    if (const std::string why = Unavailable(); !why.empty()) return Error(why);
    std::unique_ptr<GameWindow> game(new GameWindow());
    if (options.persistentFolder.empty()) {
        game->ownPersistent_.emplace();
        game->persistent_ = game->ownPersistent_->Path();
    } else {
        game->persistent_ = options.persistentFolder;
    }
    if (Status s = game->StartDisplay(options); !s) return Error(std::string(s.ErrorText()));
    if (Status s = game->StartGame(options); !s) return Error(std::string(s.ErrorText()));
    if (Status s = game->FindWindow(options.startTimeout); !s) {
        // The output is copied into the error here because the object that knows the log file goes
        // away with this return.
        return Error(std::string(s.ErrorText()) + "; the game wrote:\n" + game->Output());
    }
    return game;
}

GameWindow::~GameWindow() {
    // The game goes first, so that it doesn't lose its display while it is shutting down.
    EndGame();
    if (displayPid_ > 0) EndGroup(displayPid_);
}

Status GameWindow::StartDisplay(const GameWindowOptions& options) {
    int ready[2] = {-1, -1};
    // Close-on-exec keeps both original ends out of the child. The copy made by dup2 below does
    // not carry the flag, so it is the one descriptor of this pipe that Xvfb inherits.
    if (::pipe2(ready, O_CLOEXEC) != 0) return Error("cannot make a pipe for Xvfb");
    // Xvfb writes its display number to this descriptor once it takes clients; the write end
    // is never 3 (0 to 2 are open, and the read end came first), so the copy lands apart.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    const std::string log = (work_.Path() / "xvfb.log").string();
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    // Group 0 means a new group whose id is the child's own pid, which is the id EndGroup signals.
    posix_spawnattr_setpgroup(&attributes, 0);
    // The screen argument becomes "1280x1024x24" with the default options. -noreset matters
    // because the tools connect and leave one after another: without it the server resets itself
    // when its last client goes.
    std::vector<std::string> args = {"Xvfb",     "-displayfd", "3", "-screen", "0",
                                     std::to_string(options.displayWidth) + "x" +
                                         std::to_string(options.displayHeight) + "x24",
                                     "-nolisten", "tcp",       "-noreset"};
    std::vector<char*> argv = Pointers(args);
    const int spawned = ::posix_spawnp(&displayPid_, "Xvfb", &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(ready[1]);
    // The spawn functions return the error number and don't promise to set errno. The pid is
    // unspecified after a failure, so it goes back to -1, which the destructor takes as nothing to
    // end.
    if (spawned != 0) {
        displayPid_ = -1;
        ::close(ready[0]);
        return Error(std::string("cannot start Xvfb: ") + std::strerror(spawned));
    }
    std::string number;
    const auto until = Clock::now() + options.startTimeout;
    // The number may come in pieces, so reading goes on to the newline. A poll that times out or
    // is interrupted just leads back to the clock. The parent's write end is closed by now, so an
    // Xvfb that dies shows up as end of file and not as a wait for the full timeout.
    while (number.find('\n') == std::string::npos && Clock::now() < until) {
        pollfd p{ready[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(kPoll.count())) <= 0) continue;
        char buffer[32];
        const ssize_t n = ::read(ready[0], buffer, sizeof buffer);
        if (n <= 0) break;  // Xvfb ended
        number.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(ready[0]);
    // Looks for the newline, not for some text, since digits without it may be part of a longer
    // number. displayPid_ stays set on this path, so the destructor still ends an Xvfb that is
    // running.
    if (number.find('\n') == std::string::npos) {
        return Error("Xvfb gave no display: " + ReadAll(work_.Path() / "xvfb.log"));
    }
    // "99\n" becomes ":99".
    display_ = std::string(":").append(number, 0, number.find('\n'));
    return {};
}

std::vector<std::string> GameWindow::Environment(bool game) const {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view entry = *e;
        // The old entries are dropped before the new ones are added, because with two entries of
        // one name it is up to the reader which one counts. WAYLAND_DISPLAY has no replacement, so
        // programs can't turn to a Wayland desktop they were started from.
        if (entry.starts_with("DISPLAY=") || entry.starts_with("WAYLAND_DISPLAY=") ||
            entry.starts_with("SDL_VIDEODRIVER=") || (game && entry.starts_with("ASAN_OPTIONS="))) {
            continue;
        }
        env.emplace_back(entry);
    }
    env.push_back("DISPLAY=" + display_);
    env.push_back("SDL_VIDEODRIVER=x11");
    if (game) {
        // The window system's libraries, which SDL loads and unloads as it runs, leave a few
        // allocations behind that the leak check cannot name; the game's own leaks are checked
        // where it runs headless (and ~Application names its live objects in any run). Every
        // other sanitizer check stays on.
        const char* asan = std::getenv("ASAN_OPTIONS");
        // Options from outside are kept in front, and the later entry wins: "halt_on_error=0"
        // becomes "halt_on_error=0:detect_leaks=0". Unset or empty gives "detect_leaks=0" with no
        // leading colon.
        env.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0");
    }
    return env;
}

Status GameWindow::StartGame(const GameWindowOptions& options) {
    std::filesystem::path program = options.program;
    if (program.empty()) {
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        if (ec) return Error("cannot tell where this test runs from");
        // Two levels up from the test: /build/tests/window_test leads to /build/app/game.
        program = self.parent_path().parent_path() / "app" / "game";
    }
    if (::access(program.c_str(), X_OK) != 0) return Error("no game program at " + program.string());
    const std::filesystem::path content =
        options.contentFolder.empty() ? std::filesystem::path(GAME_SOURCE_DIR) / "content" : options.contentFolder;

    // Set before the spawn; until then Output() returns an empty text.
    output_ = work_.Path() / "output.log";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added, so stdout must be opened first. Sharing one
    // open file gives both streams a common write position; opening the log twice would let them
    // overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own: the game's own children (the local service) end with it.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::vector<std::string> args = {program.string(), "--window", "--persistent-dir", persistent_.string(),
                                     "--data-dir", content.string()};
    args.insert(args.end(), options.arguments.begin(), options.arguments.end());
    std::vector<std::string> env = Environment(true);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    // Started by its path with no PATH search, unlike Xvfb and the tools.
    const int spawned = ::posix_spawn(&gamePid_, program.c_str(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        // With -1 Running() says no, and EndGame does nothing.
        gamePid_ = -1;
        return Error("cannot start " + program.string() + ": " + std::strerror(spawned));
    }
    return {};
}

Status GameWindow::FindWindow(std::chrono::milliseconds timeout) {
    const auto until = Clock::now() + timeout;
    while (Clock::now() < until) {
        // Asked in each round so that a crash at startup is reported at once, with its status, and
        // not after the whole timeout.
        if (!Running()) return Error("the game ended (status " + std::to_string(exitStatus_.value_or(-1)) + ") before its window showed");
        // A failed search and an empty one are treated alike, as a window that isn't there yet.
        auto found = RunTool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(gamePid_)});
        if (found && !found->empty()) {
            // One id stands on each line and parsing stops at the first newline, so the first
            // match is taken.
            window_ = std::strtoul(found->c_str(), nullptr, 10);
            XConnection x(display_);
            XWindowAttributes attributes{};
            // The window can vanish between the search and this call; then the loop searches
            // again. The size is stored once, here, and WindowPointOf relies on it for the rest of
            // the run.
            if (x.Get() && XGetWindowAttributes(x.Get(), window_, &attributes) && x.Clean()) {
                width_ = attributes.width;
                height_ = attributes.height;
                return {};
            }
        }
        std::this_thread::sleep_for(kPoll);
    }
    return Error("the game's window did not show in time");
}

// `command` needs at least two entries, the program and a first argument, since the failure
// message reads command[1]. A non-zero exit is an error, and what the tool printed is then
// dropped.
Result<std::string> GameWindow::RunTool(const std::vector<std::string>& command) const {
    int out[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0) return Error("cannot make a pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = command;
    std::vector<std::string> env = Environment();
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    pid_t pid = -1;
    // No attributes, so the tool stays in this process's group; a stuck one has to be killed by
    // its pid, not by a group.
    const int spawned = ::posix_spawnp(&pid, args.front().c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return Error("cannot run " + command.front() + ": " + std::strerror(spawned));
    }
    std::string text;
    char buffer[4096];
    // Read to the end before waiting: a tool that fills the pipe would block on writing, and the
    // wait would then run out. End of file can come because the parent's copy of the write end is
    // already closed.
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    // This limit starts when the tool has closed its stdout, not when it was started.
    const std::optional<int> status = WaitFor(pid, std::chrono::seconds(30));
    if (!status) {
        ::kill(pid, SIGKILL);
        (void)WaitFor(pid, std::chrono::seconds(5));
        return Error(command.front() + " did not end");
    }
    if (*status != 0) return Error(command.front() + " " + command[1] + " failed with status " + std::to_string(*status));
    return text;
}

bool GameWindow::Running() {
    if (gamePid_ <= 0 || exitStatus_) return false;
    int waited = 0;
    // waitpid hands out a child's end once. The status is therefore kept in exitStatus_, and the
    // check above stops later calls from asking again.
    if (::waitpid(gamePid_, &waited, WNOHANG) == gamePid_) {
        exitStatus_ = StatusOf(waited);
        return false;
    }
    return true;
}

bool GameWindow::WaitForLine(std::string_view part, std::chrono::milliseconds timeout) {
    const auto until = Clock::now() + timeout;
    for (;;) {
        // Read before asking whether it ended, so that a last line written on the way out counts.
        const bool running = Running();
        if (CountLines(part) > 0) return true;
        // Comes after the search, so a zero timeout still looks at the output once.
        if (!running || Clock::now() >= until) return false;
        std::this_thread::sleep_for(kPoll);
    }
}

std::size_t GameWindow::CountLines(std::string_view part) const { return Count(Output(), part); }

std::string GameWindow::Output() const { return output_.empty() ? std::string() : ReadAll(output_); }

WindowPoint GameWindow::WindowPointOf(Vector2 screenPoint) const {
    // The bottom row is 0 for the engine and height - 1 for the window, hence the - 1: in a window
    // 720 high, y = 0 gives 719 and y = 719 gives 0. Halves round away from zero.
    return {static_cast<int>(std::lround(screenPoint.x)),
            static_cast<int>(std::lround(static_cast<float>(height_ - 1) - screenPoint.y))};
}

Status GameWindow::ClickAt(WindowPoint point) {
    // Two runs: a click named with its window would go as a sent event, not as input.
    auto moved = RunTool({"xdotool", "mousemove", "--sync", "--window", std::to_string(window_),
                          std::to_string(point.x), std::to_string(point.y)});
    if (!moved) return Error(std::string(moved.ErrorText()));
    // xdotool clicks wherever the pointer is, so this depends on the --sync above, which waits for
    // the move to take effect.
    auto clicked = RunTool({"xdotool", "click", "1"});
    if (!clicked) return Error(std::string(clicked.ErrorText()));
    return {};
}

Status GameWindow::DragAt(WindowPoint from, WindowPoint to, int steps) {
    const auto move = [&](int x, int y) {
        return RunTool({"xdotool", "mousemove", "--sync", "--window", std::to_string(window_), std::to_string(x),
                        std::to_string(y)});
    };
    if (auto moved = move(from.x, from.y); !moved) return Error(std::string(moved.ErrorText()));
    if (auto down = RunTool({"xdotool", "mousedown", "1"}); !down) return Error(std::string(down.ErrorText()));
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land on `to`: over 100 pixels in 12
        // steps, i = 1 gives 8 and i = 12 gives 100, whereas 100 / 12 * 12 would stop at 96. With
        // `steps` at 0 the loop is skipped and the button is let go at `from`.
        const int x = from.x + (to.x - from.x) * i / steps, y = from.y + (to.y - from.y) * i / steps;
        if (auto moved = move(x, y); !moved) return Error(std::string(moved.ErrorText()));
        // Spreads the moves over time, so that the game can see a movement and not one jump; the
        // default 12 steps take at least 360 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (auto up = RunTool({"xdotool", "mouseup", "1"}); !up) return Error(std::string(up.ErrorText()));
    return {};
}

Status GameWindow::TypeText(const std::string& text) {
    // The delay is 60 ms per keystroke, so 1000 characters take about a minute. RunTool's limit
    // doesn't cut that short, since it runs from the end of the tool's output.
    auto typed = RunTool({"xdotool", "type", "--delay", "60", text});
    if (!typed) return Error(std::string(typed.ErrorText()));
    return {};
}

Result<std::shared_ptr<Texture2D>> GameWindow::Screenshot() const {
    XConnection x(display_);
    if (!x.Get()) return Error("cannot open the display " + display_);
    XWindowAttributes attributes{};
    // Asked anew and not taken from width_ and height_, because XGetImage fails when the requested
    // area reaches outside the window.
    if (!XGetWindowAttributes(x.Get(), window_, &attributes) || !x.Clean()) return Error("the window is gone");
    XImage* image = XGetImage(x.Get(), window_, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image || !x.Clean()) {
        if (image) XDestroyImage(image);
        return Error("cannot read the window's pixels");
    }
    auto texture = std::make_shared<Texture2D>(attributes.width, attributes.height, "window");
    for (int y = 0; y < attributes.height; ++y) {
        // X delivers the top row first and the texture wants the bottom one first: at height 720,
        // y = 0 goes to row 719.
        for (int row = attributes.height - 1 - y, xPixel = 0; xPixel < attributes.width; ++xPixel) {
            const unsigned long p = XGetPixel(image, xPixel, y);
            // The image says where its colours lie, so the pixel layout isn't assumed. Alpha is
            // set to opaque.
            texture->SetPixel(xPixel, row,
                              {Channel(p, image->red_mask), Channel(p, image->green_mask), Channel(p, image->blue_mask), 255});
        }
    }
    XDestroyImage(image);
    return texture;
}

Result<std::shared_ptr<Texture2D>> GameWindow::ScreenshotWhen(const std::function<bool(const Texture2D&)>& shows,
                                                             std::chrono::milliseconds timeout) const {
    const auto until = Clock::now() + timeout;
    for (;;) {
        auto shot = Screenshot();
        // A screenshot that fails ends the wait at once; only a picture that `shows` turns down is
        // tried again. The clock is checked afterwards, so at least one picture is taken.
        if (!shot || shows(**shot)) return shot;
        if (Clock::now() >= until) {
            return Error("the expected picture did not show within " +
                         std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count()) + " ms");
        }
        std::this_thread::sleep_for(kPoll);
    }
}

Status GameWindow::SaveScreenshot(const std::filesystem::path& path) const {
    auto shot = Screenshot();
    if (!shot) return Error(std::string(shot.ErrorText()));
    return Png::Save(**shot, path);
}

Result<int> GameWindow::Close(std::chrono::milliseconds timeout) {
    // A game that has already ended skips the request, and its stored status is returned below.
    if (Running()) {
        XConnection x(display_);
        if (!x.Get()) return Error("cannot open the display " + display_);
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = window_;
        close.xclient.message_type = XInternAtom(x.Get(), "WM_PROTOCOLS", False);
        // Format 32 makes the server read the data as longs, which is why data.l is filled in.
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(XInternAtom(x.Get(), "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the event goes to the client that created the window, so no
        // window manager is needed on this display.
        XSendEvent(x.Get(), window_, False, NoEventMask, &close);
        // The XSync inside Clean also sends the buffered request on its way before the wait
        // begins.
        if (!x.Clean()) return Error("the close request did not reach the window");
    }
    const auto until = Clock::now() + timeout;
    while (Running() && Clock::now() < until) std::this_thread::sleep_for(kPoll);
    if (Running()) {
        EndGame();
        return Error("the game did not end after its window was closed");
    }
    // Running() is false both for an ended game and for one without a process; a missing status
    // tells the second case.
    if (!exitStatus_) return Error("the game was never started");
    return *exitStatus_;
}

void GameWindow::EndGame() {
    if (!Running()) return;
    EndGroup(gamePid_);
    // EndGroup has reaped the game and dropped its status. Storing -1 keeps Running() from waiting
    // on that pid again, and a later Close returns this -1.
    exitStatus_ = -1;
}

}  // namespace Engine::Testing
