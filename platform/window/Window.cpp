/*
 * Connects the engine to an SDL window in both directions. Inbound, PumpEvents measures the
 * window, fills a WindowEventTranslator with scale and size, and lets Apply turn polled events
 * into application calls or InputEvents. Outbound, Present uploads framebuffer pixels into a
 * texture it keeps between frames and draws that flipped, because the engine's rows run bottom
 * first and SDL's top first. The texture links the parts: without one, Present uploads everything
 * and ReadPixels fails. Windows come from Open, which hands out only fully built ones.
 */
#include "platform/window/Window.h"

#include <algorithm>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/app/Application.h"
#include "platform/core/EngineLog.h"
#include "platform/render/Framebuffer.h"
#include "platform/render/Rasterizer.h"
#include "platform/ui/Texture2D.h"

namespace Engine {

KeyCode WindowEventTranslator::MapKey(int sdlKey) {
    switch (sdlKey) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        default:
            // Letters and digits: SDL's codes are their lower-case ASCII, as ours.
            if ((sdlKey >= 'a' && sdlKey <= 'z') || (sdlKey >= '0' && sdlKey <= '9')) return static_cast<KeyCode>(sdlKey);
            // Keypad digits land here too: SDL gives them codes of their own, outside the ASCII
            // range.
            return KeyCode::None;
    }
}

void WindowEventTranslator::Apply(const SDL_Event& e, Application& app,
                                  const std::function<void(InputEvent)>& emit) const {
    // Mouse positions arrive in window coordinates with y downwards. At scale 2 and height 1440,
    // (10, 0) becomes (20, 1439) and window row 719 becomes 1.
    auto screen = [this](float x, float y) {
        return Vector2{x * pixelScaleX, static_cast<float>(height - 1) - y * pixelScaleY};
    };
    // An empty `emit` is allowed: input events are then dropped, while the application calls below
    // still happen.
    auto send = [&emit](InputEvent ev) {
        if (emit) emit(std::move(ev));
    };
    switch (e.type) {
        case SDL_QUIT:
            app.RequestQuit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            app.SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            app.SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    app.SetFocused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    app.SetFocused(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    app.SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    app.SetPaused(false);
                    break;
                // With SDL's default settings, closing the last window also sends SDL_QUIT, so one
                // close can request quitting twice.
                case SDL_WINDOWEVENT_CLOSE:
                    app.RequestQuit();
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch itself is reported
            InputEvent ev;
            ev.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp;
            // Right is 1 and middle 2, unlike SDL's own numbering; left and any extra buttons
            // report 0.
            ev.button =
                e.button.button == SDL_BUTTON_RIGHT ? 1 : (e.button.button == SDL_BUTTON_MIDDLE ? 2 : 0);
            ev.position = screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            send(std::move(ev));
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            InputEvent ev;
            ev.type = InputEventType::PointerMove;
            ev.position = screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            send(std::move(ev));
            break;
        }
        case SDL_MOUSEWHEEL: {
            InputEvent ev;
            ev.type = InputEventType::Scroll;
            // Wheel steps are counts, not positions, so the pixel scale is not applied.
            ev.scroll = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
            send(std::move(ev));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            InputEvent ev;
            ev.type = e.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                      : e.type == SDL_FINGERUP ? InputEventType::PointerUp
                                               : InputEventType::PointerMove;
            // SDL's finger id has 64 bits. Keeping the low 31 makes it a non-negative int, so it
            // cannot collide with the -1 that mouse events carry.
            ev.pointerId = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            // Touch positions are normalised to the window.
            ev.position = {e.tfinger.x * static_cast<float>(width),
                           static_cast<float>(height - 1) - e.tfinger.y * static_cast<float>(height)};
            send(std::move(ev));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            InputEvent ev;
            ev.type = e.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp;
            // The raw code is kept beside the mapped key, so a key that MapKey turns into None,
            // such as F1, can still be told apart.
            ev.rawKey = e.key.keysym.sym;
            ev.key = MapKey(e.key.keysym.sym);
            // A held key keeps sending KeyDown; this flag separates the repeats from the first
            // press.
            ev.repeat = e.key.repeat != 0;
            send(std::move(ev));
            break;
        }
        case SDL_TEXTINPUT: {
            InputEvent ev;
            ev.type = InputEventType::Text;
            ev.text = e.text.text;
            send(std::move(ev));
            break;
        }
        default:
            break;
    }
}

Result<std::unique_ptr<Window>> Window::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Error(std::string("cannot start the video system: ") + SDL_GetError());
    }
    // From here on an early return destroys `w`, whose destructor frees what exists so far and
    // gives back the subsystem start made above. The error text is built before that happens, so
    // SDL_GetError still describes the failed call.
    std::unique_ptr<Window> w(new Window());
    // With high DPI allowed, the drawable can have more pixels than the window has coordinates,
    // which is why PumpEvents works out a scale.
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    if (!w->window_) return Error(std::string("cannot open a window: ") + SDL_GetError());
    // The first choice makes SDL_RenderPresent wait for the display's refresh. The software
    // fallback does not ask for that, so presenting may return at once.
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) return Error(std::string("cannot draw in the window: ") + SDL_GetError());
    // SDL sends SDL_TEXTINPUT, the source of Text events, only while text input is started.
    SDL_StartTextInput();
    return w;
}

void Window::DropTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

Window::~Window() {
    // The order matters: destroying a renderer also frees its textures, so the texture has to go
    // first and the window last. The null checks cover an Open that gave up halfway.
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::PixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Window::PixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void Window::PumpEvents(Application& app, const std::function<void(InputEvent)>& emit) {
    // Measured once per drain, so the events of one call share a scale, and a resize counts from
    // the next call. A 405-wide window with an 810-pixel drawable gives 2.
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    WindowEventTranslator translator;
    translator.width = pw;
    translator.height = ph;
    translator.pixelScaleX = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    translator.pixelScaleY = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The renderer lost its textures (a device reset): the next frame goes up whole.
        if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) DropTexture();
        translator.Apply(e, app, emit);
    }
}

void Window::Present(const Framebuffer& frame) {
    Present(frame, {PixelBox{0, 0, frame.Width(), frame.Height()}});
}

void Window::Present(const Framebuffer& frame, const std::vector<PixelBox>& changed) {
    bool whole = false;
    if (!texture_ || textureWidth_ != frame.Width() || textureHeight_ != frame.Height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                     frame.Width(), frame.Height());
        // Recorded even if creation failed; the null texture is what makes the next call try
        // again.
        textureWidth_ = frame.Width();
        textureHeight_ = frame.Height();
        if (!texture_) {
            Log(LogLevel::Error, std::string("[Window] cannot make the screen texture: ") + SDL_GetError());
            return;
        }
        // A new texture starts with undefined contents, so `changed` is not enough to fill it.
        whole = true;
    }
    // The texture keeps the framebuffer's rows in their order (bottom first); the copy flips.
    const int pitch = frame.Width() * 4;
    if (whole) {
        SDL_UpdateTexture(texture_, nullptr, frame.Pixels().data(), pitch);
    } else {
        const PixelBox screen{0, 0, frame.Width(), frame.Height()};
        for (const PixelBox& box : changed) {
            // Clipping keeps both the texture rectangle and the source pointer inside the frame.
            const PixelBox b = box.Intersect(screen);
            if (b.Empty()) continue;
            // The upper edges are exclusive: a box from (10, 4) to (30, 6) uploads 20 by 2 pixels,
            // read from column 10 of row 4. The pitch stays that of a full frame row, so SDL steps
            // correctly from one row of the box to the next.
            const SDL_Rect rect{b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
            SDL_UpdateTexture(texture_, &rect, frame.Row(b.y0) + b.x0, pitch);
        }
    }
    // Runs even when no box changed: the back buffer does not survive a present, so the whole
    // texture is drawn each time.
    SDL_RenderClear(renderer_);
    SDL_RenderCopyEx(renderer_, texture_, nullptr, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
    SDL_RenderPresent(renderer_);
}

Result<std::shared_ptr<Texture2D>> Window::ReadPixels() const {
    int w = 0, h = 0;
    if (!texture_) return Error("nothing shown in the window yet");
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        return Error(std::string("cannot read the window's size: ") + SDL_GetError());
    }
    // After a present the back buffer is undefined: draw the shown picture into it again
    // exactly as Present does, and read that.
    SDL_RenderClear(renderer_);
    SDL_RenderCopyEx(renderer_, texture_, nullptr, nullptr, 0, nullptr, SDL_FLIP_VERTICAL);
    // Sized by the renderer's output, not by the texture, so after a resize the result holds the
    // stretched picture. Nothing is presented here, and what the user sees stays as it is.
    std::vector<Color32> topDown(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, topDown.data(), w * 4) != 0) {
        return Error(std::string("cannot read the window's pixels: ") + SDL_GetError());
    }
    std::vector<Color32> bottomUp(topDown.size());
    for (int y = 0; y < h; ++y) {
        // SDL's top row becomes the last one: with h = 3, rows 0, 1, 2 go to 2, 1, 0.
        std::copy_n(topDown.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                    bottomUp.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
    }
    auto picture = std::make_shared<Texture2D>(w, h, "WindowCapture");
    picture->SetPixels(std::move(bottomUp));
    return picture;
}

}  // namespace Engine
