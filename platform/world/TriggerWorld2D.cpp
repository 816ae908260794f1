/*
 * Finds which collider pairs touch in each frame and turns the difference from the previous check
 * into enter, stay and exit messages. Instance() creates the world and hooks Step() into the
 * application's loop, so no checks run until something calls it. Step() updates contacts_
 * completely before Tell() runs any handler.
 */
#include "platform/world/TriggerWorld2D.h"

#include <algorithm>
#include <memory>

#include "platform/app/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/world/Collider2D.h"

namespace Engine {

namespace {
std::unique_ptr<TriggerWorld2D>& Slot() {
    static std::unique_ptr<TriggerWorld2D> world;
    return world;
}

// After the tweens (order 0) in the same phase.
constexpr int kTriggerOrder = 1000;

enum class Message { Enter, Stay, Exit };

// Tells every handler on `self`'s object about `other`, while both stay alive.
void Tell(const Ref<Collider2D>& self, const Ref<Collider2D>& other, Message message) {
    Collider2D* s = self.Get();
    if (!s || !other.Get()) return;
    // Handlers are collected as Refs before any is called, because a callback may add or destroy
    // components on this object.
    std::vector<Ref<Component>> handlers;
    GameObject& go = s->GetGameObject();
    for (Component* c : go.GetComponents<Component>()) {
        if (dynamic_cast<ITriggerHandler2D*>(c)) handlers.emplace_back(c);
    }
    for (const Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        Collider2D* o = other.Get();
        // Checked before each call, since the previous handler may have destroyed or disabled
        // either side. Handlers on a deactivated object are skipped, so only its partner hears the
        // exit.
        if (!c || !o || !c->IsActiveAndEnabled()) continue;
        auto* h = dynamic_cast<ITriggerHandler2D*>(c);
        switch (message) {
            case Message::Enter:
                h->OnTriggerEnter2D(*o);
                break;
            case Message::Stay:
                h->OnTriggerStay2D(*o);
                break;
            case Message::Exit:
                h->OnTriggerExit2D(*o);
                break;
        }
    }
}

bool Live(const Collider2D* c) {
    return c && c->IsActiveAndEnabled() && !c->IsDestroying();
}
}  // namespace

TriggerWorld2D& TriggerWorld2D::Instance() {
    Application& app = Application::Current();
    auto& slot = Slot();
    // The dead_ test also covers a new application that happens to sit at the old one's address.
    if (!slot || slot->dead_ || slot->app_ != &app) {
        slot.reset(new TriggerWorld2D());
        slot->Attach(app);
    }
    return *slot;
}

void TriggerWorld2D::Attach(Application& app) {
    app_ = &app;
    hook_ = app.Loop().AddHook(
        FramePhase::Tweens, [this] { Step(); }, kTriggerOrder);
    quitHook_ = app.AddQuitListener([this] { dead_ = true; });
}

void TriggerWorld2D::Step() {
    if (dead_) return;
    for (Contact& c : contacts_) c.seen = false;

    const std::vector<Collider2D*> colliders = Collider2D::AllEnabled();
    std::vector<Contact> entered;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Collider2D* a = colliders[i];
            Collider2D* b = colliders[j];
            if (!Live(a) || !Live(b) || (!a->isTrigger && !b->isTrigger)) continue;
            if (&a->GetGameObject() == &b->GetGameObject()) continue;
            if (!a->Overlaps(*b)) continue;
            const Ref<Collider2D> ra(a), rb(b);
            auto it = std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
                // Either order matches: a collider disabled and enabled again between checks moves
                // to the end of the list, which turns the pair around.
                return (c.a == ra && c.b == rb) || (c.a == rb && c.b == ra);
            });
            if (it != contacts_.end()) {
                it->seen = true;
            } else {
                entered.push_back({ra, rb, true});
            }
        }
    }

    // Bookkeeping first, user code last: callbacks may change the collider set.
    std::vector<Contact> stayed, exited;
    // If AB and AC were in contact and now AB and BC overlap, AB stayed, AC exited and BC entered,
    // leaving contacts_ as AB, BC.
    for (const Contact& c : contacts_) (c.seen ? stayed : exited).push_back(c);
    contacts_ = stayed;
    contacts_.insert(contacts_.end(), entered.begin(), entered.end());

    for (const Contact& c : exited) {
        Tell(c.a, c.b, Message::Exit);
        Tell(c.b, c.a, Message::Exit);
    }
    for (const Contact& c : entered) {
        Tell(c.a, c.b, Message::Enter);
        Tell(c.b, c.a, Message::Enter);
    }
    for (const Contact& c : stayed) {
        Tell(c.a, c.b, Message::Stay);
        Tell(c.b, c.a, Message::Stay);
    }
}

}  // namespace Engine
