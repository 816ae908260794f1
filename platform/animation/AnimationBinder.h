#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/animation/AnimationBindings.h"
#include "platform/animation/AnimationClip.h"
#include "platform/core/Ref.h"

namespace Engine {

// Writes clip poses to the objects below one animated object, remembering per clip which
// object and setter each curve drives. A target that is gone (or was never found) is looked
// up again on the next write; a binding that finds nothing is logged once.
class AnimationBinder {
public:
    void Write(GameObject& root, const AnimationClipPtr& clip, double clipTime);
    void Clear() { clips_.clear(); }

private:
    struct Slot {
        Ref<Object> target;
        const AnimationBindings::Setter* setter = nullptr;
        bool warned = false;
    };
    struct Bound {
        AnimationClipPtr clip;
        std::vector<Slot> slots;
    };
    std::shared_ptr<Bound> Find(const AnimationClipPtr& clip);

    // Shared so that a write re-entered from a setter never pulls an entry away.
    std::vector<std::shared_ptr<Bound>> clips_;
};

}  // namespace Engine
