/*
 * Keeps a table from function name to calls, one per component type, and runs clip events against
 * it. RegisterRaw fills the table; Dispatch either runs the event's own callback or looks up the
 * name and picks, for each component of the object, the entry whose type lies closest to the
 * component's own. An event that nobody took ends in a warning and a false result.
 */
#include "platform/animation/AnimationEvents.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineLog.h"
#include "platform/core/Ref.h"
#include "platform/scene/GameObject.h"

namespace Engine {
namespace {

struct Entry {
    const TypeInfo* type;
    AnimationEvents::Call call;
};

std::unordered_map<std::string, std::vector<std::unique_ptr<Entry>>>& Registry() {
    static std::unordered_map<std::string, std::vector<std::unique_ptr<Entry>>> registry;
    return registry;
}

}  // namespace

void AnimationEvents::RegisterRaw(const TypeInfo& type, std::string name, Call call) {
    auto& entries = Registry()[std::move(name)];
    for (auto& e : entries) {
        // A second registration for the same type and name replaces the first, so a type has at
        // most one entry per name.
        if (e->type == &type) {
            e->call = std::move(call);
            return;
        }
    }
    entries.push_back(std::make_unique<Entry>(Entry{&type, std::move(call)}));
}

bool AnimationEvents::Dispatch(GameObject& target, const AnimationEvent& event, std::string_view clipName) {
    if (event.callback) {
        event.callback(target, event);
        return true;
    }
    auto found = Registry().find(event.functionName);
    bool received = false;
    if (found != Registry().end()) {
        // Handles first: a receiver may destroy others (or its object) while we walk.
        std::vector<Ref<Component>> receivers;
        for (Component* c : target.GetComponents<Component>()) receivers.emplace_back(c);
        for (const Ref<Component>& ref : receivers) {
            Component* c = ref.Get();
            if (!c) continue;
            const Entry* best = nullptr;
            for (const auto& e : found->second) {
                // With entries for a base class and a subclass, a subclass component takes the
                // subclass entry whichever was registered first.
                if (c->GetType().IsA(*e->type) && (!best || e->type->IsA(*best->type))) best = e.get();
            }
            if (!best) continue;
            received = true;
            const Call call = best->call;  // a registration made by the call cannot pull it away
            call(*c, event);
        }
    }
    if (!received) {
        LogWarning("[Animation]Event \"" + event.functionName + "\" of clip \"" + std::string(clipName) +
                   "\" has no receiver on " + target.GetFullName());
    }
    return received;
}

}  // namespace Engine
