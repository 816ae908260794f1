#pragma once

#include <cstdint>
#include <vector>

#include "platform/app/HookList.h"
#include "platform/core/Ref.h"

namespace Engine {

class Application;
class Collider2D;

// Trigger contacts between 2D colliders, checked once per frame in the Tweens phase after
// the tweens (so after components' LateUpdate, where animators pose objects, and after
// tweens moved them). For each pair of enabled colliders on objects active in the
// hierarchy, at least one a trigger and not on the same object:
//   overlap begins   OnTriggerEnter2D(other) to every ITriggerHandler2D on both objects
//   overlap goes on  OnTriggerStay2D(other) each later check
//   overlap ends     OnTriggerExit2D(other); also when one collider is disabled or its
//                    object deactivated (the other one is told, at the next check);
//                    a destroyed collider's partner is not told (nothing to hand it)
// Pairs are visited in the order their colliders were enabled; callbacks may move, disable or
// destroy anything (each call re-checks both sides). No physics bodies, no response.
class TriggerWorld2D {
public:
    // The running application's instance (made and hooked on first use).
    static TriggerWorld2D& Instance();

    // The per-frame check (also callable by tests and tools).
    void Step();
    // Pairs in contact after the last check.
    std::size_t ContactCount() const { return contacts_.size(); }

private:
    TriggerWorld2D() = default;
    void Attach(Application& app);

    struct Contact {
        Ref<Collider2D> a, b;
        bool seen = false;
    };
    Application* app_ = nullptr;
    bool dead_ = false;
    HookConnection hook_;
    HookConnection quitHook_;
    std::vector<Contact> contacts_;
};

}  // namespace Engine
