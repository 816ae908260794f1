#pragma once

#include "platform/animation/AnimatorController.h"
#include "platform/assets/Asset.h"

namespace Engine {

// An animator controller file (catalogue type "AnimatorController"), read when it loaded
// (its clips by key through the asset database); shared by the animators that run it.
class AnimatorControllerAsset : public Asset {
    ENGINE_TYPE(AnimatorControllerAsset, Asset)

public:
    AnimatorControllerAsset() = default;
    explicit AnimatorControllerAsset(AnimatorControllerPtr controller) : controller_(std::move(controller)) {}

    const AnimatorControllerPtr& Controller() const { return controller_; }

private:
    AnimatorControllerPtr controller_;
};

}  // namespace Engine
