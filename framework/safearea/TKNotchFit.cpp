/*
 * Answers which part of the screen UI may use by forwarding static calls to one shared platform
 * object, made on the first call that needs it. InitTKNotchFit hands over the main thread queue
 * and then starts the platform. A SafeArea panel takes the rectangle at once if it is known, or
 * else registers a callback and sets its anchors when the platform reports.
 */
#include "framework/safearea/TKNotchFit.h"

#include <string>

#include "framework/logging/TKLog.h"
#include "framework/safearea/NotchFitPlatforms.h"
#include "platform/app/Application.h"
#include "platform/device/NativeBridge.h"
#include "platform/di/Container.h"
#include "platform/di/MainThreadQueue.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace TK::NotchFit {

namespace {
std::shared_ptr<INotchFitPlatform>& PlatformSlot() {
    static std::shared_ptr<INotchFitPlatform> platform;
    return platform;
}
Engine::MainThreadQueue*& QueueSlot() {
    static Engine::MainThreadQueue* queue = nullptr;
    return queue;
}
}  // namespace

// The Android platform receives the queue here, at construction, so a queue set later does not
// reach a platform that already exists. Even HasInit makes the platform.
INotchFitPlatform& TKNotchFit::Platform() {
    auto& platform = PlatformSlot();
    if (!platform) {
        Engine::NativeBridge& bridge = Engine::NativeBridge::Current();
        if (bridge.HasClass(kNotchBridgeClass)) {
            platform = std::make_shared<NotchFitAndroid>(bridge, QueueSlot());
        } else {
            platform = std::make_shared<NotchFitCustom>();
        }
    }
    return *platform;
}

// Callbacks registered earlier are not carried over to the new platform.
void TKNotchFit::SetPlatform(std::shared_ptr<INotchFitPlatform> platform) { PlatformSlot() = std::move(platform); }
void TKNotchFit::SetMainThreadQueue(Engine::MainThreadQueue* queue) { QueueSlot() = queue; }

bool TKNotchFit::HasInit() { return Platform().HasInitialized(); }
void TKNotchFit::Init() { Platform().Initialize(); }

Engine::ScreenRect TKNotchFit::GetSafeArea() {
    if (!HasInit()) TKLog::LogError("[TKNotchFit]请在游戏开始时调用TKNotchFit.Init()初始化刘海屏");
    return Platform().GetSafeArea();
}

void TKNotchFit::RegisterInitCallback(NotchInitCallback callback) { Platform().RegisterInitCallback(std::move(callback)); }
void TKNotchFit::UnregisterInitCallback(const NotchInitCallback& callback) {
    Platform().UnRegisterInitCallback(callback);
}

void InitTKNotchFit::InjectFields(Engine::FieldInjection<InitTKNotchFit>& f) {
    f.Optional(&InitTKNotchFit::mainThreadQueue);
}

void InitTKNotchFit::Awake() {
    if (mainThreadQueue) TKNotchFit::SetMainThreadQueue(mainThreadQueue);
    TKNotchFit::Init();
}

void SafeArea::DescribeType(Engine::TypeBuilder<SafeArea>& t) { t.Field("uiArea", &SafeArea::uiArea); }

void SafeArea::ApplySafeArea(Engine::RectTransform& panel, Engine::ScreenRect area) {
    const Engine::Screen& screen = Engine::Application::Current().GetScreen();
    const auto w = static_cast<float>(screen.Width());
    const auto h = static_cast<float>(screen.Height());
    // Anchors are fractions of the screen: on 1080 x 2340 an area of {0, 0, 1080, 2260} gives a
    // maximum of (1, 0.966). Width and height must not be zero.
    panel.SetAnchorMin({area.x / w, area.y / h});
    panel.SetAnchorMax({(area.x + area.width) / w, (area.y + area.height) / h});
}

void SafeArea::FitPanel() {
    if (Engine::RectTransform* panel = uiArea.Get()) ApplySafeArea(*panel, TKNotchFit::GetSafeArea());
}

void SafeArea::Awake() {
    if (!uiArea.Get()) uiArea = GetGameObject().GetRectTransform();
    if (TKNotchFit::HasInit()) {
        FitPanel();
    } else {
        // Only a waiting panel registers; one fitted at once is not refitted by a later Init.
        TKNotchFit::RegisterInitCallback(NotchInitCallback(this, &SafeArea::FitPanel));
    }
}

// Callbacks compare by receiver and member, so this newly built one matches the one registered in
// Awake.
void SafeArea::OnDestroy() { TKNotchFit::UnregisterInitCallback(NotchInitCallback(this, &SafeArea::FitPanel)); }

}  // namespace TK::NotchFit

ENGINE_REGISTER_TYPE(TK::NotchFit::InitTKNotchFit);
ENGINE_INJECTABLE(TK::NotchFit::InitTKNotchFit);
ENGINE_REGISTER_TYPE(TK::NotchFit::SafeArea);
