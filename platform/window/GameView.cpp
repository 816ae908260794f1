/*
 * Ties the application's frame loop to the picture. One hook reads the window's events and copies
 * its pixel size to the screen; a later one fits the framebuffer to the screen, renders and
 * presents, so the screen's size is what links the two. A static slot holds the current view, and
 * each view remembers the one it replaced.
 */
#include "platform/window/GameView.h"

#include "platform/app/Application.h"
#include "platform/core/EngineLog.h"
#include "platform/render/PngCodec.h"

namespace Engine {

namespace {
GameView*& CurrentSlot() {
    static GameView* current = nullptr;
    return current;
}
// First in the frame's input phase; drawing after everything else of the render phase.
constexpr int kInputOrder = -1000;
constexpr int kRenderOrder = 1000;
}  // namespace

GameView::GameView(Application& app, GameViewOptions options) : app_(app) {
    if (options.mode == DisplayMode::Window) {
        Result<std::unique_ptr<Window>> opened = Window::Open(options.window);
        if (opened) {
            window_ = std::move(*opened);
            app_.GetScreen().SetSize(window_->PixelWidth(), window_->PixelHeight());
        } else {
            LogError("[GameView] " + std::string(opened.ErrorText()) + "; running headless");
        }
    }
    // Comes after the window attempt, so the framebuffer starts at the window's size if one
    // opened.
    frame_.Resize(app_.GetScreen().Width(), app_.GetScreen().Height());
    inputHook_ = app_.Loop().AddHook(
        FramePhase::Input, [this] { PumpInput(); }, kInputOrder);
    // Tests the opened window, not the requested mode, so a failed open can still skip frames.
    // With 3, frame counts 0, 3 and 6 draw; 0 or less becomes 1.
    const int drawEvery = options.drawEvery > 1 && !window_ ? options.drawEvery : 1;
    renderHook_ = app_.Loop().AddHook(
        FramePhase::Render,
        [this, drawEvery] {
            if (drawEvery > 1 && app_.GetTime().FrameCount() % drawEvery != 0) return;
            RenderNow();
        },
        kRenderOrder);
    previous_ = CurrentSlot();
    CurrentSlot() = this;
}

GameView::~GameView() {
    if (CurrentSlot() == this) CurrentSlot() = previous_;
}

GameView* GameView::Current() {
    return CurrentSlot();
}

void GameView::PumpInput() {
    if (!window_) return;
    window_->PumpEvents(app_, [this](InputEvent e) {
        if (sink_) {
            sink_(std::move(e));
        } else {
            events_.Push(std::move(e));
        }
    });
    const int w = window_->PixelWidth(), h = window_->PixelHeight();
    // A zero size is ignored, and the screen keeps its last usable one.
    if (w > 0 && h > 0) app_.GetScreen().SetSize(w, h);
}

void GameView::RenderNow() {
    const Screen& screen = app_.GetScreen();
    if (frame_.Width() != screen.Width() || frame_.Height() != screen.Height()) {
        frame_.Resize(screen.Width(), screen.Height());
    }
    renderer_.Render(frame_);
    if (window_) window_->Present(frame_, renderer_.LastDamage());
}

Status GameView::SaveScreenshot(const std::filesystem::path& path) const {
    const std::shared_ptr<Texture2D> picture = frame_.ToTexture();
    if (!picture) return Error("no picture to save");
    return Png::Save(*picture, path);
}

}  // namespace Engine
