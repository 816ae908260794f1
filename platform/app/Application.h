#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/FrameLoop.h"
#include "platform/app/HookList.h"
#include "platform/app/Screen.h"
#include "platform/core/Time.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/scene/SceneManager.h"

namespace Engine {

struct ApplicationOptions {
    int targetFrameRate = 60;
    // Log the objects still alive when the application ends (leak report).
    bool reportLeaks = true;
};

// The running engine: owns the clock, the routine scheduler, the scene graph
// and the frame loop (made in that order, ended in reverse), and holds the application state
// (quit request, pause, focus, screen). One at a time; the game makes one in main, each test
// makes its own (Engine::Testing::EngineTest, which also fails a test that leaves engine
// objects alive). Each subsystem is also reachable as X::Current(). Main thread only.
class Application {
public:
    explicit Application(ApplicationOptions options = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application& Current();
    static Application* TryCurrent();

    Time& GetTime() { return time_; }
    RoutineScheduler& Routines() { return routines_; }
    SceneManager& Scenes() { return scenes_; }
    FrameLoop& Loop() { return loop_; }
    Screen& GetScreen() { return screen_; }

    // One frame of `unscaledDelta` seconds (tests: deterministic).
    void Step(double unscaledDelta) { loop_.Step(unscaledDelta); }
    void StepFrames(int frames, double unscaledDelta) { loop_.StepFrames(frames, unscaledDelta); }
    // Real-time loop until quit is requested or `maxFrames` (> 0) frames ran; then Shutdown.
    std::int64_t Run(std::int64_t maxFrames = 0);

    // The loop ends after the current frame; Shutdown then sends the quit callbacks.
    void RequestQuit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }

    // Pause (app sent to the background) and focus. Each change is told to every
    // enabled component (OnApplicationPause / OnApplicationFocus) and then to the
    // listeners; setting the same value again tells nobody.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }
    void SetFocused(bool focused);
    bool IsFocused() const { return focused_; }

    HookConnection AddPauseListener(std::function<void(bool)> listener) {
        return pauseListeners_.Add(std::move(listener));
    }
    HookConnection AddFocusListener(std::function<void(bool)> listener) {
        return focusListeners_.Add(std::move(listener));
    }
    HookConnection AddQuitListener(std::function<void()> listener) {
        return quitListeners_.Add(std::move(listener));
    }

    // Once: OnApplicationQuit to components, quit listeners, shared preferences
    // saved, then every object destroyed (OnDisable/OnDestroy) and every routine stopped.
    void Shutdown();
    bool IsShutDown() const { return shutDown_; }

private:
    ApplicationOptions options_;
    std::size_t liveAtStart_;
    Time time_;
    RoutineScheduler routines_;
    SceneManager scenes_;
    FrameLoop loop_;
    Screen screen_;
    HookList<bool> pauseListeners_;
    HookList<bool> focusListeners_;
    HookList<> quitListeners_;
    bool quitRequested_ = false;
    bool paused_ = false;
    bool focused_ = true;
    bool shutDown_ = false;
};

}  // namespace Engine
