#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/assets/Asset.h"

namespace Engine {

// An animation clip file (catalogue type "AnimationClip"), read when it loaded; the clip is
// shared by whoever plays it.
class AnimationClipAsset : public Asset {
    ENGINE_TYPE(AnimationClipAsset, Asset)

public:
    AnimationClipAsset() = default;
    explicit AnimationClipAsset(AnimationClipPtr clip) : clip_(std::move(clip)) {}

    const AnimationClipPtr& Clip() const { return clip_; }

private:
    AnimationClipPtr clip_;
};

}  // namespace Engine
