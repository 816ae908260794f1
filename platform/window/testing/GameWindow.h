#pragma once

// The game in a real window, driven as a person drives it, for the window checks of screens.
// Each GameWindow starts a virtual display of its own (Xvfb, which picks a free number), so
// window tests running side by side never share a pointer or a screen. The game runs over a
// persistent folder of its own (fresh unless named), its stdout and stderr kept for
// WaitForLine; clicks are real X input (xdotool moves the pointer and presses the button, as a
// mouse does), the screenshot is read back from the display, and Close asks the window to close
// as a title bar's close button does. A sanitizer build of the game keeps every check but the
// leak check, which the window system's run-time loaded libraries defeat.
//
//   if (const std::string why = GameWindow::Unavailable(); !why.empty()) GTEST_SKIP() << why;
//   auto started = GameWindow::Start();
//   ASSERT_TRUE(started) << started.ErrorText();
//   GameWindow& game = **started;
//   ASSERT_TRUE(game.WaitForLine("[UIChannelLogin]显示登录"));
//   game.ClickAt(game.WindowPointOf(screenPoint));  // a widget's screen point, found headless at
//                                                   // the window's size (Width(), Height())
//   game.SaveScreenshot(path);
//   Result<int> exit = game.Close();                // the exit status
//
// A widget's point: the window shows the headless framebuffer pixel for pixel, so a headless
// run of the same scene at Width() x Height() gives its screen point (PointerDriver's
// ScreenCenterOf); WindowPointOf turns it into the window's coordinates (origin top-left).

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/device/testing/TempFolder.h"

namespace Engine {
class Texture2D;
}

namespace Engine::Testing {

struct GameWindowOptions {
    // Empty: the build's game (app/game in the build folder the running test comes from).
    std::filesystem::path program;
    // Passed after --window --persistent-dir <folder> --data-dir <content>.
    std::vector<std::string> arguments;
    // Empty: the repository's content folder.
    std::filesystem::path contentFolder;
    // Empty: a fresh folder, removed with the GameWindow. A named one is kept (a second game
    // over the first one's saves).
    std::filesystem::path persistentFolder;
    int displayWidth = 1280;
    int displayHeight = 1024;
    // For the display and the window to come up.
    std::chrono::milliseconds startTimeout{60000};
};

struct WindowPoint {
    int x = 0;
    int y = 0;
};

class GameWindow {
public:
    // Empty when a window can be driven here, else why not (for GTEST_SKIP): no Xvfb to start
    // a display with, or no xdotool (scripts/setup.sh installs both).
    static std::string Unavailable();

    // The display, then the game, then its window (found by the game's process id).
    static Result<std::unique_ptr<GameWindow>> Start(GameWindowOptions options = {});
    // Ends a game still running (its process group), then the display.
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    const std::filesystem::path& PersistentFolder() const { return persistent_; }
    // The window's size in pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Waits until a line of the game's output contains `part`; false when the time runs out or
    // the game ends without it.
    bool WaitForLine(std::string_view part, std::chrono::milliseconds timeout = std::chrono::seconds(120));
    // Lines of the output so far that contain `part`.
    std::size_t CountLines(std::string_view part) const;
    // Everything the game wrote so far (stdout and stderr, interleaved as written).
    std::string Output() const;

    // From the engine's screen pixels (origin bottom-left) to the window's (origin top-left).
    WindowPoint WindowPointOf(Vector2 screenPoint) const;
    // Moves the pointer there and clicks the left button.
    Status ClickAt(WindowPoint point);
    // Presses the left button at `from`, moves to `to` in `steps` and holds still there for a
    // moment before letting go (so that a scrolling list stops where it was let go).
    Status DragAt(WindowPoint from, WindowPoint to, int steps = 12);
    // Types `text` on the keyboard into the focused window.
    Status TypeText(const std::string& text);
    // What the window shows now (rows bottom to top, as the engine's textures).
    Result<std::shared_ptr<Texture2D>> Screenshot() const;
    // Screenshots until `shows` holds for one (a frame logged may not be on screen yet), at most
    // for `timeout`: that one, or an error when none showed it in time.
    Result<std::shared_ptr<Texture2D>> ScreenshotWhen(const std::function<bool(const Texture2D&)>& shows,
                                                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    Status SaveScreenshot(const std::filesystem::path& path) const;

    // Asks the window to close (WM_DELETE_WINDOW) and waits for the game to end: its exit
    // status. An error when it does not end in time (then it is ended).
    Result<int> Close(std::chrono::milliseconds timeout = std::chrono::seconds(120));
    bool Running();

private:
    GameWindow() = default;
    Status StartDisplay(const GameWindowOptions& options);
    Status StartGame(const GameWindowOptions& options);
    Status FindWindow(std::chrono::milliseconds timeout);
    // The tools' environment: this one's, on the display; `game` also for the game itself.
    std::vector<std::string> Environment(bool game = false) const;
    // Runs a tool on the display to its end: its stdout.
    Result<std::string> RunTool(const std::vector<std::string>& argv) const;
    void EndGame();

    TempFolder work_;
    std::optional<TempFolder> ownPersistent_;
    std::filesystem::path persistent_;
    std::filesystem::path output_;
    std::string display_;
    pid_t displayPid_ = -1;
    pid_t gamePid_ = -1;
    std::optional<int> exitStatus_;
    unsigned long window_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Engine::Testing
