/*
 * Ties the subsystems to one lifetime: the constructor publishes the object as the current
 * application, and Shutdown, reached from Run or from the destructor, ends the game while the
 * subsystems still exist. Pause and focus changes reach the scenes first and the listeners second.
 */
#include "platform/app/Application.h"

#include <cassert>

#include "platform/app/Prefs.h"
#include "platform/core/EngineLog.h"
#include "platform/core/Object.h"

namespace Engine {

namespace {
Application* g_current = nullptr;
}

Application::Application(ApplicationOptions options)
    : options_(options),
      liveAtStart_(ObjectRegistry::LiveCount()),
      routines_(time_),
      scenes_(routines_),
      loop_(time_, scenes_, routines_) {
    assert(!g_current && "only one Engine::Application at a time");
    g_current = this;
    loop_.SetTargetFrameRate(options_.targetFrameRate);
}

Application::~Application() {
    Shutdown();
    if (options_.reportLeaks) {
        // The survivor and prototype scenes live as long as the scene manager, a member destroyed
        // after this body.
        const Object* survivor = &scenes_.GetSurvivorScene();
        const Object* prototypes = &scenes_.GetPrototypeScene();
        // The count at the start was taken before the scene manager was built, so its two scenes
        // are subtracted: 5 at the start and 8 now leave 8 - 2 - 5 = 1 to report.
        const std::size_t live = ObjectRegistry::LiveCount() - 2;
        if (live > liveAtStart_) {
            std::string text = "[Application]" + std::to_string(live - liveAtStart_) +
                               " engine object(s) still alive at the end:";
            for (const Object* o : ObjectRegistry::LiveObjects()) {
                if (o != survivor && o != prototypes) text += "\n  " + o->ToString();
            }
            LogError(text);
        }
    }
    // Cleared last, so Current() still works during Shutdown and the leak report.
    if (g_current == this) g_current = nullptr;
}

Application& Application::Current() {
    assert(g_current && "no Engine::Application");
    return *g_current;
}

Application* Application::TryCurrent() {
    return g_current;
}

std::int64_t Application::Run(std::int64_t maxFrames) {
    std::int64_t frames = 0;
    frames = loop_.RunRealtime(
        [&] { return quitRequested_ || (maxFrames > 0 && time_.FrameCount() >= maxFrames); });
    Shutdown();
    return frames;
}

void Application::SetPaused(bool paused) {
    if (paused_ == paused) return;
    // Stored before the callbacks run, so they read the new state and a nested call with the same
    // value returns at once.
    paused_ = paused;
    scenes_.DispatchApplicationPause(paused);
    pauseListeners_.Invoke(paused);
}

void Application::SetFocused(bool focused) {
    if (focused_ == focused) return;
    focused_ = focused;
    scenes_.DispatchApplicationFocus(focused);
    focusListeners_.Invoke(focused);
}

void Application::Shutdown() {
    if (shutDown_) return;
    // Set first, so a quit callback that calls Shutdown again returns at the check above, as does
    // the destructor after Run.
    shutDown_ = true;
    quitRequested_ = true;
    scenes_.DispatchApplicationQuit();
    quitListeners_.Invoke();
    Prefs::SaveSharedIfOpen();
    scenes_.UnloadAll();
    routines_.StopAll();
}

}  // namespace Engine
