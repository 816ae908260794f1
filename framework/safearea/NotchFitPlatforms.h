#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/safearea/INotchFitPlatform.h"
#include "platform/device/JavaProxy.h"

namespace Engine {
class MainThreadQueue;
class NativeBridge;
}  // namespace Engine

namespace TK::NotchFit {

inline constexpr std::string_view kNotchBridgeClass = "com.rodezedaza.tknotchfit.TKNotchFit";
inline constexpr std::string_view kNotchInitCallbackInterface = "com.rodezedaza.tknotchfit.ITKNotchFitInitCallback";

// The callback object handed to the native notch bridge. The native side may call onNotchInit on a
// thread of its own, so the callback it runs must be safe to call from any thread.
class TKNotchFitInitCallback final : public Engine::JavaProxy {
public:
    explicit TKNotchFitInitCallback(std::function<void()> callback);
    Engine::Status Invoke(std::string_view method, std::span<const Engine::JavaValue> args) override;

private:
    std::function<void()> callback;
};

// Asks the native notch bridge. From Android 9 on the engine's safe area is used at once; below it,
// the bridge reports the notch height, now or later through a callback, and the safe area is the
// screen less that height at the top. The late answer is carried to the main thread. Make it with
// std::make_shared: the native callback holds it weakly.
class NotchFitAndroid final : public INotchFitPlatform, public std::enable_shared_from_this<NotchFitAndroid> {
public:
    // `mainThread` carries a callback from the native side to the main thread; without one the
    // completion runs where the bridge delivers it.
    NotchFitAndroid(Engine::NativeBridge& bridge, Engine::MainThreadQueue* mainThread);

    bool HasInitialized() const override { return hasInitialized.load(); }
    Engine::ScreenRect GetSafeArea() const override;
    void Initialize() override;
    void RegisterInitCallback(NotchInitCallback callback) override;
    void UnRegisterInitCallback(const NotchInitCallback& callback) override;

    bool IsSupportSafeArea() const { return isSupportSafeArea; }
    int NotchHeight() const { return notchHeight; }

private:
    void Complete();
    void RunCallbacks();
    // Any thread: hands the completion to the main thread once per Initialize.
    void OnNotchInit();

    Engine::NativeBridge& bridge;
    Engine::MainThreadQueue* mainThread;
    std::atomic<bool> hasInitialized{false};
    std::atomic<bool> completionQueued{false};
    bool isSupportSafeArea = false;
    int notchHeight = 0;
    std::vector<NotchInitCallback> onInitialized;
};

// For hosts without the native bridge: the engine's safe area, known at once.
class NotchFitCustom final : public INotchFitPlatform {
public:
    bool HasInitialized() const override { return true; }
    Engine::ScreenRect GetSafeArea() const override;
    void Initialize() override {}
    void RegisterInitCallback(NotchInitCallback) override {}
    void UnRegisterInitCallback(const NotchInitCallback&) override {}
};

}  // namespace TK::NotchFit
