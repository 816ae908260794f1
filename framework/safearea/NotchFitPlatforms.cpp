/*
 * Finds the usable screen area, either from the engine or from a notch height reported by a Java
 * bridge. NotchFitAndroid::Initialize picks the source: when the engine's area serves, it finishes
 * at once, otherwise it measures now or leaves a callback with the native side. That callback
 * travels through Invoke and OnNotchInit to Complete, normally by way of the main thread's queue.
 * Both routes set their result and the initialised flag before running the registered callbacks,
 * so a callback can read the area straight away.
 */
#include "framework/safearea/NotchFitPlatforms.h"

#include <string>

#include "framework/logging/TKLog.h"
#include "platform/app/Application.h"
#include "platform/device/JavaClass.h"
#include "platform/device/NativeBridge.h"
#include "platform/di/MainThreadQueue.h"

namespace TK::NotchFit {

namespace {
Engine::ScreenRect EngineSafeArea() { return Engine::Application::Current().GetScreen().SafeArea(); }
}  // namespace

TKNotchFitInitCallback::TKNotchFitInitCallback(std::function<void()> cb)
    : Engine::JavaProxy(std::string(kNotchInitCallbackInterface)), callback(std::move(cb)) {}

// Arguments are ignored and the name must match exactly; any other method is reported as an error.
// An empty callback still counts as handled.
Engine::Status TKNotchFitInitCallback::Invoke(std::string_view method, std::span<const Engine::JavaValue>) {
    if (method != "onNotchInit") return Engine::Error(InterfaceName() + " has no method " + std::string(method));
    if (callback) callback();
    return {};
}

NotchFitAndroid::NotchFitAndroid(Engine::NativeBridge& b, Engine::MainThreadQueue* queue)
    : bridge(b), mainThread(queue) {}

void NotchFitAndroid::Initialize() {
    // Reopens the gate in OnNotchInit, so a new initialisation can accept one callback of its own.
    completionQueued.store(false);
    auto notch = bridge.Class(std::string(kNotchBridgeClass)).CallStatic<Engine::JavaObject>("getInstance");
    Engine::Result<bool> lower = notch ? notch->Call<bool>("isLowerToPie") : Engine::Result<bool>(notch.GetError());
    if (!lower) {
        // Without an answer the notch cannot be measured: the engine's safe area is the best we have,
        // and the panels waiting for it are fitted rather than left unfitted for good.
        TKLog::LogError("[TKNotchFit]The notch bridge did not answer ({0}); using the screen's safe area",
                        std::string(lower.ErrorText()));
        isSupportSafeArea = true;
    } else {
        // A "lower" answer of true means the engine's area is not used and the notch height has to
        // be fetched.
        isSupportSafeArea = !*lower;
    }
    if (isSupportSafeArea) {
        hasInitialized.store(true);
        RunCallbacks();
        return;
    }
    auto again = bridge.Class(std::string(kNotchBridgeClass)).CallStatic<Engine::JavaObject>("getInstance");
    Engine::Result<bool> ready = again ? again->Call<bool>("isNotchReady") : Engine::Result<bool>(again.GetError());
    if (ready && *ready) {
        Complete();
        return;
    }
    if (!ready) TKLog::LogError("[TKNotchFit]isNotchReady failed: {0}", std::string(ready.ErrorText()));
    // The native side may call back after we are gone, and from its own thread.
    std::weak_ptr<NotchFitAndroid> weak = weak_from_this();
    // The proxy holds a weak pointer, so it does not keep this object alive. The object must be
    // owned by a shared_ptr: otherwise weak_from_this is empty and the callback does nothing.
    auto proxy = std::make_shared<TKNotchFitInitCallback>([weak] {
        if (auto p = weak.lock()) p->OnNotchInit();
    });
    Engine::Status set = again ? again->Call("setCallback", std::static_pointer_cast<Engine::JavaProxy>(proxy))
                               : Engine::Status(again.GetError());
    if (!set) TKLog::LogError("[TKNotchFit]setCallback failed: {0}", std::string(set.ErrorText()));
}

// The exchange tests and sets in one step: of two calls arriving together, one reads false and
// goes on, the other reads true and returns. Without a queue, Complete runs on the calling thread.
void NotchFitAndroid::OnNotchInit() {
    // A repeated callback for the same initialisation queues nothing more.
    if (completionQueued.exchange(true)) return;
    if (!mainThread) {
        Complete();
        return;
    }
    std::weak_ptr<NotchFitAndroid> weak = weak_from_this();
    // Locked again when the task runs, as the object may be destroyed while the task waits in the
    // queue.
    mainThread->Post([weak] {
        if (auto p = weak.lock()) p->Complete();
    });
}

// A failed call or a negative height counts as 0, which leaves the full screen usable, and the
// callbacks run all the same.
void NotchFitAndroid::Complete() {
    auto notch = bridge.Class(std::string(kNotchBridgeClass)).CallStatic<Engine::JavaObject>("getInstance");
    Engine::Result<int> height = notch ? notch->Call<int>("getNotchHeight") : Engine::Result<int>(notch.GetError());
    if (!height) TKLog::LogError("[TKNotchFit]getNotchHeight failed: {0}", std::string(height.ErrorText()));
    notchHeight = height ? std::max(0, *height) : 0;
    hasInitialized.store(true);
    RunCallbacks();
}

// A callback unregistered during the run is still called this time, and one added waits for the
// next run. The list is kept, so a later initialisation calls everyone again.
void NotchFitAndroid::RunCallbacks() {
    const auto callbacks = onInitialized;  // a callback may register or unregister
    for (const auto& cb : callbacks) cb();
}

Engine::ScreenRect NotchFitAndroid::GetSafeArea() const {
    if (isSupportSafeArea) return EngineSafeArea();
    const Engine::Screen& screen = Engine::Application::Current().GetScreen();
    // The origin is at the bottom left, so a smaller height trims the top: a 1080 x 2400 screen
    // with a notch of 80 gives 0, 0, 1080, 2320.
    return {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height() - notchHeight)};
}

// Only stores the callback; it is not run here even if the area is already known.
void NotchFitAndroid::RegisterInitCallback(NotchInitCallback callback) { onInitialized.push_back(std::move(callback)); }

void NotchFitAndroid::UnRegisterInitCallback(const NotchInitCallback& callback) {
    for (auto it = onInitialized.rbegin(); it != onInitialized.rend(); ++it) {
        if (*it == callback) {
            // A reverse iterator's base lies one past its element, so the next one's base is the
            // element itself. For a, b, a, removing a erases index 2. The erase invalidates the
            // iterators, hence the immediate return.
            onInitialized.erase(std::next(it).base());
            return;
        }
    }
}

Engine::ScreenRect NotchFitCustom::GetSafeArea() const { return EngineSafeArea(); }

}  // namespace TK::NotchFit
