#pragma once

#include <memory>

#include "framework/safearea/INotchFitPlatform.h"
#include "platform/scene/Component.h"

namespace Engine {
class MainThreadQueue;
class RectTransform;
template <class C>
class FieldInjection;
}  // namespace Engine

namespace TK::NotchFit {

// Which rectangle of the screen UI may use. The platform is chosen on first use: the native notch
// bridge when the device has it, else the engine's own safe area. Main thread only, except the
// bridge's onNotchInit, which may come on its own thread: the callback only sets an atomic flag
// (one completion per Init) and posts the completion to the MainThreadQueue, which runs it and
// the panel fitting on the main thread. A bridge that never answers is logged and the engine's
// safe area is used. Callbacks compare by receiver and member; an engine-object receiver is held
// by handle.
class TKNotchFit {
public:
    static bool HasInit();
    static void Init();
    // Logs an error when asked before Init, and answers the platform's rectangle all the same.
    static Engine::ScreenRect GetSafeArea();
    static void RegisterInitCallback(NotchInitCallback callback);
    static void UnregisterInitCallback(const NotchInitCallback& callback);

    // The queue that carries the native bridge's late answer to the main thread; set before the
    // platform is first used (InitTKNotchFit does it with the injected queue).
    static void SetMainThreadQueue(Engine::MainThreadQueue* queue);
    // Replaces the platform (composition root, tests); null goes back to choosing on next use.
    static void SetPlatform(std::shared_ptr<INotchFitPlatform> platform);
    static INotchFitPlatform& Platform();
};

// Starts the safe-area module when its scene starts.
class InitTKNotchFit : public Engine::Component {
    ENGINE_TYPE(InitTKNotchFit, Engine::Component)

public:
    static void InjectFields(Engine::FieldInjection<InitTKNotchFit>& f);
    Engine::MainThreadQueue* mainThreadQueue = nullptr;

protected:
    void Awake() override;
};

// Fits a panel's anchors to the safe rectangle: at once when it is known, else when it becomes known
// (and again after every later initialisation while this component lives).
class SafeArea : public Engine::Component {
    ENGINE_TYPE(SafeArea, Engine::Component)

public:
    static void DescribeType(Engine::TypeBuilder<SafeArea>& t);

    // Empty: this object's own rect.
    Engine::Ref<Engine::RectTransform> uiArea;

    static void ApplySafeArea(Engine::RectTransform& panel, Engine::ScreenRect area);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FitPanel();
};

}  // namespace TK::NotchFit
