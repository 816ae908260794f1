#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/app/HookList.h"
#include "platform/core/Result.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Renderer.h"
#include "platform/window/DisplayMode.h"
#include "platform/window/Window.h"

namespace Engine {

class Application;

struct GameViewOptions {
    DisplayMode mode = DisplayMode::Headless;
    WindowOptions window;
    // Headless only: the picture is drawn every Nth frame (RenderNow draws it at any time).
    int drawEvery = 1;
};

// The picture of the game: a framebuffer the size of the application's screen, drawn by the
// Renderer in every frame's Render phase, and, in window mode, the window it is shown in.
// The window's events are read in the Input phase (first, order -1000): application events act
// at once, input events go to the sink when one is set (the event system), else wait in
// Events() (at most 1024, the oldest dropped). Drawing runs in the Render phase at order 1000.
// In window mode the screen follows the window's pixel size. A window that cannot be opened
// falls back to headless with an error in the log. One at a time (Current()).
class GameView {
public:
    explicit GameView(Application& app, GameViewOptions options = {});
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    static GameView* Current();

    bool IsHeadless() const { return window_ == nullptr; }
    Window* GetWindow() const { return window_.get(); }
    Framebuffer& Frame() { return frame_; }
    const Framebuffer& Frame() const { return frame_; }
    Renderer& GetRenderer() { return renderer_; }
    InputEventQueue& Events() { return events_; }
    void SetInputSink(std::function<void(InputEvent)> sink) { sink_ = std::move(sink); }

    // Draws the scene now (the Render phase calls this) and, in window mode, shows it.
    void RenderNow();
    // The whole screen as it was last drawn, to a PNG file.
    Status SaveScreenshot(const std::filesystem::path& path) const;

private:
    void PumpInput();

    Application& app_;
    std::unique_ptr<Window> window_;
    Framebuffer frame_;
    Renderer renderer_;
    InputEventQueue events_;
    std::function<void(InputEvent)> sink_;
    HookConnection inputHook_;
    HookConnection renderHook_;
    GameView* previous_ = nullptr;
};

}  // namespace Engine
