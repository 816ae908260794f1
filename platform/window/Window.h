#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/input/InputEvent.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class Application;
class Framebuffer;
class Texture2D;
struct PixelBox;

struct WindowOptions {
    std::string title = "PhoneStory";
    // A phone's portrait shape; the canvas scaler fits the reference resolution into it.
    int width = 405;
    int height = 720;
    bool resizable = true;
};

// What one SDL event means for the application and the input module (the part of the window
// that needs no display, so tests feed it made-up events).
//   quit                          Application::RequestQuit
//   focus gained / lost           SetFocused(true / false)
//   minimised / restored          SetPaused(true / false) (also the app leaving / entering
//                                 the foreground)
//   mouse, touch, wheel           pointer events in screen pixels (origin bottom-left)
//   keys                          KeyDown / KeyUp; Escape and the Android back key are Escape
//   text input                    Text
// `pixelScale` turns window coordinates into framebuffer pixels; `height` is in pixels.
struct WindowEventTranslator {
    float pixelScaleX = 1, pixelScaleY = 1;
    int width = 1, height = 1;

    void Apply(const SDL_Event& e, Application& app, const std::function<void(InputEvent)>& emit) const;
    static KeyCode MapKey(int sdlKey);
};

// A desktop window (SDL2) that shows the framebuffer through a streaming texture, scaled to
// the window. Main thread only; one at a time.
class Window {
public:
    // Fails (with SDL's reason) when no display can be opened.
    static Result<std::unique_ptr<Window>> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's events into the application and `emit` (the Input phase).
    void PumpEvents(Application& app, const std::function<void(InputEvent)>& emit);
    // Shows the picture (stretched to the window when the sizes differ). `changed` names the
    // boxes that differ from the picture presented before; only those rows are uploaded (the
    // whole picture when the window has none of it yet).
    void Present(const Framebuffer& frame);
    void Present(const Framebuffer& frame, const std::vector<PixelBox>& changed);
    // What the window shows, read back from the window's own renderer (rows bottom to top, as
    // framebuffers; the window's pixel size). Fails before the first Present.
    Result<std::shared_ptr<Texture2D>> ReadPixels() const;
    // Drawable size in pixels.
    int PixelWidth() const;
    int PixelHeight() const;

private:
    Window() = default;
    void DropTexture();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
};

}  // namespace Engine
