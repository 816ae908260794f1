/*
 * Evaluates a clip's curves at one time and hands the values to the setters of their properties.
 * Write fetches the clip's cached slots through Find, resolves a slot again through
 * AnimationBindings when its target is gone, then calls the setter. Slot i belongs to curve i, so
 * the two lists have to stay parallel.
 */
#include "platform/animation/AnimationBinder.h"

#include "platform/animation/EventDispatchScope.h"
#include "platform/core/EngineLog.h"
#include "platform/scene/GameObject.h"

namespace Engine {

std::shared_ptr<AnimationBinder::Bound> AnimationBinder::Find(const AnimationClipPtr& clip) {
    for (const auto& b : clips_) {
        // Clips are told apart by pointer, so two clips of the same name keep separate slots.
        if (b->clip == clip) return b;
    }
    clips_.push_back(std::make_shared<Bound>(Bound{clip, std::vector<Slot>(clip->Curves().size())}));
    return clips_.back();
}

void AnimationBinder::Write(GameObject& root, const AnimationClipPtr& clip, double clipTime) {
    if (!clip) return;
    EventDispatchScope scope;  // a setter may end objects, this component's included
    const Ref<GameObject> rootRef(&root);
    const std::shared_ptr<Bound> bound = Find(clip);
    const auto time = static_cast<float>(clipTime);
    const auto& curves = clip->Curves();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        if (!rootRef.Get()) return;  // a setter ended the animated object
        Slot& slot = bound->slots[i];
        Object* target = slot.target.Get();
        if (!target) {
            AnimationBindings::Target found = AnimationBindings::Resolve(root, curves[i]);
            if (!found.object) {
                // The flag is not cleared when a target is found later, so losing that target
                // again logs nothing.
                if (!slot.warned) {
                    LogWarning("[Animation]Clip \"" + clip->Name() + "\": " + found.problem);
                    slot.warned = true;
                }
                continue;
            }
            slot.target = Ref<Object>(found.object);
            slot.setter = found.setter;
            target = found.object;
        }
        (*slot.setter)(*target, curves[i].curve.Evaluate(time));
    }
}

}  // namespace Engine
