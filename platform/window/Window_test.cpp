/*
 * Checks the path from SDL events to the engine and from the framebuffer back out to files and the
 * window. The event tests feed made-up SDL events to a translator and need no display; the queue
 * and flag tests stand alone. The view tests draw small scenes, then compare the framebuffer with
 * a PNG read through SDL_image, with a texture rectangle, and finally with the pixels of a real
 * window. That last test is skipped where no display is named.
 */
#include "platform/window/Window.h"

#include <vector>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/app/testing/EngineTest.h"
#include "platform/render/PngCodec.h"
#include "platform/render/testing/RenderTestScene.h"
#include "platform/ui/Texture2D.h"
#include "platform/window/DisplayMode.h"
#include "platform/window/GameView.h"
#include "platform/window/ScreenCapture.h"

// D-Bus, which the video system starts for its screen saver and input method, never frees its
// connection data: not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its name, hence the C linkage outside the namespace.
    // Each line of the string is one suppression, matched against the names in a leak's stack.
    return "leak:libdbus-1.so\n";
}

namespace Engine {
namespace {

class WindowEventsTest : public Testing::EngineTest {
protected:
    // Apply calls the callback before it returns, so capturing `out` by reference works. An empty
    // result means the event produced no input event.
    std::vector<InputEvent> Feed(const SDL_Event& e) {
        std::vector<InputEvent> out;
        translator.Apply(e, App(), [&out](InputEvent ev) { out.push_back(std::move(ev)); });
        return out;
    }
    // Stands for a 405 by 720 window whose drawable has twice the pixels each way: scale 2, 810 by
    // 1440.
    WindowEventTranslator translator{2, 2, 810, 1440};
};

TEST_F(WindowEventsTest, WindowEventsDriveQuitFocusAndPause) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Feed(e);
    EXPECT_FALSE(App().IsFocused());
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Feed(e);
    EXPECT_TRUE(App().IsPaused());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    Feed(e);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Feed(e);
    EXPECT_FALSE(App().IsPaused());
    EXPECT_TRUE(App().IsFocused());
    EXPECT_FALSE(App().IsQuitRequested());
    e.type = SDL_QUIT;
    Feed(e);
    EXPECT_TRUE(App().IsQuitRequested());
}

TEST_F(WindowEventsTest, PointersKeysAndTextBecomeInputEvents) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 0;  // top row of the window
    std::vector<InputEvent> got = Feed(e);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, InputEventType::PointerDown);
    EXPECT_EQ(got[0].pointerId, -1);
    EXPECT_EQ(got[0].position, (Vector2{20, 1439}));  // doubled to pixels, y from the bottom

    // The rest of the event is still the button press from above, so only the source can make the
    // result empty.
    e.button.which = SDL_TOUCH_MOUSEID;  // the mouse copy of a touch is not reported twice
    EXPECT_TRUE(Feed(e).empty());

    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 1.0f;
    got = Feed(e);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].pointerId, 3);
    // Half of 810 is 405. For y, 1439 - 1.0 * 1440 gives -1, as touches are scaled by the full
    // height.
    EXPECT_EQ(got[0].position, (Vector2{405, -1}));

    const struct {
        SDL_Keycode sdl;
        KeyCode key;
    } keys[] = {{SDLK_ESCAPE, KeyCode::Escape},
                {SDLK_AC_BACK, KeyCode::Escape},
                {SDLK_a, KeyCode::A},
                {SDLK_PAGEUP, KeyCode::PageUp},
                {SDLK_F1, KeyCode::None}};
    // F1 has no KeyCode, yet still has to arrive as an event with its raw code.
    for (const auto& k : keys) {
        e = {};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k.sdl;
        got = Feed(e);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].key, k.key);
        EXPECT_EQ(got[0].rawKey, k.sdl);
    }

    e = {};
    e.type = SDL_TEXTINPUT;
    // SDL carries the text as UTF-8 in a fixed array inside the event, so the copy is bounded by
    // that array's size.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "你好");
    got = Feed(e);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].text, "你好");
}

TEST(DisplayModeTest, FlagsChooseAndAreTakenOut) {
    std::vector<std::string> args{"--frames", "3", "--headless"};
    EXPECT_EQ(ChooseDisplayMode(args), DisplayMode::Headless);
    EXPECT_EQ(args, (std::vector<std::string>{"--frames", "3"}));
    args = {"--window"};
    EXPECT_EQ(ChooseDisplayMode(args), DisplayMode::Window);
    EXPECT_TRUE(args.empty());
}

TEST(InputEventQueueTest, DropsTheOldestWhenNobodyDrains) {
    InputEventQueue q;
    // Events are numbered from 0. Five more than fit push out 0 to 4, which leaves 5 at the front.
    for (std::size_t i = 0; i < InputEventQueue::kCapacity + 5; ++i) {
        InputEvent e;
        e.rawKey = static_cast<int>(i);
        q.Push(e);
    }
    const std::vector<InputEvent> all = q.Take();
    ASSERT_EQ(all.size(), InputEventQueue::kCapacity);
    EXPECT_EQ(all.front().rawKey, 5);
    EXPECT_EQ(q.Size(), 0u);
}

using GameViewTest = Testing::RenderTest;

TEST_F(GameViewTest, HeadlessViewDrawsEachFrameAndScreenshotsReadBackTheSamePixels) {
    GameView view(App());
    EXPECT_TRUE(view.IsHeadless());
    EXPECT_EQ(GameView::Current(), &view);
    MakeImage("Red", {40, 40}, Color(1, 0, 0));
    MakeImage("Half", {20, 20}, Color(0, 0, 1, 0.5f), {60, 0});
    Frame();
    EXPECT_EQ(view.Frame().GetPixel(100, 50), (Color32{255, 0, 0, 255}));

    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "render_shots";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "screen.png";
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(file).Ok());
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converted so that the four bytes of a pixel are red, green, blue and alpha in that order,
    // whatever format the loader chose.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, kWidth);
    EXPECT_EQ(rgba->h, kHeight);
    auto pixel = [rgba](int x, int yFromBottom) {
        // Image rows run top down, so the row is counted back from the last one. Rows may be
        // padded, hence the pitch instead of width times 4.
        const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) +
                        (rgba->h - 1 - yFromBottom) * rgba->pitch + x * 4;
        return Color32{p[0], p[1], p[2], p[3]};
    };
    // Takes in the middles of both images, the corner of Red at (100 - 20, 50 - 20), and two
    // points outside both.
    for (const auto& [x, y] : {std::pair{100, 50}, {160, 50}, {5, 5}, {199, 99}, {80, 30}}) {
        EXPECT_EQ(pixel(x, y), view.Frame().GetPixel(x, y)) << x << "," << y;
    }
    SDL_FreeSurface(rgba);

    // A rectangle of the screen, and its PNG round trip.
    Result<std::shared_ptr<Texture2D>> part = ScreenCapture::ReadPixels({150, 40, 20.7f, 20});
    ASSERT_TRUE(part.Ok());
    EXPECT_EQ((*part)->Width(), 20);
    // Pixel (10, 10) of a rectangle that starts at (150, 40) is screen pixel (160, 50), the middle
    // of Half.
    EXPECT_EQ((*part)->GetPixel(10, 10), view.Frame().GetPixel(160, 50));
    Result<std::vector<std::uint8_t>> png = ScreenCapture::EncodeToPNG(**part);
    ASSERT_TRUE(png.Ok());
    Result<std::shared_ptr<Texture2D>> back = Png::Decode(*png);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ((*back)->Pixels(), (*part)->Pixels());
    EXPECT_FALSE(ScreenCapture::ReadPixels({0, 0, 0.5f, 10}).Ok());
    EXPECT_FALSE(Png::Decode(std::vector<std::uint8_t>{1, 2, 3}).Ok());
    std::filesystem::remove_all(dir);
}

TEST_F(GameViewTest, FramebufferFollowsTheScreenSize) {
    GameView view(App());
    // Changed after the view was built, so the framebuffer can only match if rendering checks the
    // size again.
    App().GetScreen().SetSize(50, 80);
    Frame();
    EXPECT_EQ(view.Frame().Width(), 50);
    EXPECT_EQ(view.Frame().Height(), 80);
}

// The display's libraries (X, GL drivers) that SDL loads keep allocations for the life of the
// process and are unloaded when the video system stops, after which the leak checker sees
// those as lost. One reference held to the end keeps them loaded, so their memory stays reachable.
void KeepSystemVideoLoaded() {
    // SDL counts subsystem starts. No quit matches this one, so the quit in the window's
    // destructor does not bring the count to zero. Being static, it is taken once however often
    // the function runs.
    static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)held;
}

// A real window: opened, shown two frames (the second uploads only what changed), read back
// from the window and closed. Needs a display; scripts/test.sh starts a virtual one.
TEST_F(GameViewTest, AWindowShowsTheFramesAndTheyReadBackFromIt) {
    if (!DisplayAvailable()) {
        GTEST_SKIP() << "no display (DISPLAY and WAYLAND_DISPLAY unset); scripts/test.sh runs the tests under Xvfb";
    }
    KeepSystemVideoLoaded();
    GameViewOptions options;
    options.mode = DisplayMode::Window;
    GameView view(App(), options);
    // The constructor falls back to headless instead of failing, so this has to hold before the
    // window pointer is dereferenced.
    ASSERT_FALSE(view.IsHeadless()) << "a display is named but no window opened (see the log)";
    Window& window = *view.GetWindow();
    ASSERT_GT(window.PixelWidth(), 0);
    TheCanvas().UpdatePlacement();  // the screen now has the window's size
    MakeImage("Back", {4000, 4000}, Color(0.1f, 0.2f, 0.3f));
    MakeImage("Red", {80, 60}, Color(1, 0, 0), {-60, 100});
    Image& moving = MakeImage("Blue", {50, 50}, Color(0, 0, 1), {60, -80});
    MakeImage("Glass", {120, 40}, Color(0, 1, 0, 0.5f), {0, 0});

    // A failed ASSERT leaves just this lambda, and the test goes on after the call.
    auto expectWindowShows = [&](const char* when) {
        Result<std::shared_ptr<Texture2D>> shot = window.ReadPixels();
        ASSERT_TRUE(shot.Ok()) << shot.ErrorText();
        const Framebuffer& frame = view.Frame();
        ASSERT_EQ((*shot)->Width(), frame.Width());
        ASSERT_EQ((*shot)->Height(), frame.Height());
        std::size_t differ = 0;
        for (int y = 0; y < frame.Height(); ++y) {
            for (int x = 0; x < frame.Width(); ++x) {
                const Color32 a = (*shot)->GetPixel(x, y), b = frame.GetPixel(x, y);
                // Alpha is left out, since the window shows only colour.
                if (a.r != b.r || a.g != b.g || a.b != b.b) ++differ;
            }
        }
        EXPECT_EQ(differ, 0u) << when << ": pixels of the window that differ from the frame";
    };
    Frame();
    const int cx = window.PixelWidth() / 2, cy = window.PixelHeight() / 2;
    // Both sample points lie clear of Glass, which reaches 20 pixels above and below the centre,
    // so the colours are unblended.
    EXPECT_EQ(view.Frame().GetPixel(cx - 60, cy + 100), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(view.Frame().GetPixel(cx + 60, cy - 80), (Color32{0, 0, 255, 255}));
    expectWindowShows("first frame");

    moving.GetRectTransform().SetAnchoredPosition({-60, -80});
    Frame();
    // Without a partial redraw the comparison below would pass through a full upload and prove
    // nothing about the boxes. It covers the whole window, so a blue square left at the old place
    // would count as well.
    EXPECT_FALSE(view.GetRenderer().LastWasFull());
    EXPECT_EQ(view.Frame().GetPixel(cx - 60, cy - 80), (Color32{0, 0, 255, 255}));
    expectWindowShows("after the square moved");
}

}  // namespace
}  // namespace Engine
