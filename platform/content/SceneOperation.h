#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/assets/AssetHandle.h"
#include "platform/core/Event.h"

namespace Engine {

class Scene;
class SceneFileLoader;

namespace Detail {
struct SceneOperationState;
}

// A scene load or unload in progress; a cheap value, copies share it. Main thread only.
//
// Progress runs from 0 to 0.9 while the file is read and what it needs is loaded, holds at
// 0.9 while activation is not allowed, and is 1 once the scene is active (its objects made,
// its context built, its objects awake). Unloads jump from 0 to 1.
class SceneOperation {
public:
    SceneOperation() = default;

    bool IsValid() const { return state_ != nullptr; }
    // True for an empty operation too: nothing is left to wait for.
    bool IsDone() const;
    float Progress() const;
    LoadStatus Status() const;
    std::string ErrorText() const;
    std::string SceneName() const;
    // The scene, once loaded (null before, after a failure, or once it is unloaded).
    Scene* GetScene() const;

    // While false, a load that is ready waits at 0.9, and so do the loads asked for after it.
    bool AllowSceneActivation() const;
    void SetAllowSceneActivation(bool allow) const;

    // One-shot, in the order added; at once when already done.
    EventHandlerId OnCompleted(std::function<void(const SceneOperation&)> callback) const;

private:
    friend class SceneFileLoader;
    explicit SceneOperation(std::shared_ptr<Detail::SceneOperationState> state) : state_(std::move(state)) {}
    std::shared_ptr<Detail::SceneOperationState> state_;
};

}  // namespace Engine
