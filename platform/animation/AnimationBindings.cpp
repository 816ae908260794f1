/*
 * Keeps the table of property setters and finds, for one curve binding, the object it drives and
 * the setter to call. Registrations go through Add into a single Registry; Resolve walks from path
 * to object, class, component and setter, and stops with a message at the first step that fails.
 * The setter pointers it returns point into that table, so entries are replaced in place and not
 * removed.
 */
#include "platform/animation/AnimationBindings.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/scene/GameObject.h"

namespace Engine {
namespace {

struct Entry {
    const TypeInfo* type;
    AnimationBindings::Setter setter;
};

struct Registry {
    // property -> setters for it, one per class; unique_ptr so that setters never move
    std::unordered_map<std::string, std::vector<std::unique_ptr<Entry>>> byProperty;
    // readable class name -> class, for classes that registered anything
    std::unordered_map<std::string, const TypeInfo*> types;

    Registry() {
        Add(TypeOf<GameObject>(), "m_IsActive",
            [](Object& o, float v) { static_cast<GameObject&>(o).SetActive(v > 0.5f); });
        Add(TypeOf<Component>(), "m_Enabled",
            [](Object& o, float v) { static_cast<Component&>(o).SetEnabled(v > 0.5f); });
    }

    void Add(const TypeInfo& type, std::string property, AnimationBindings::Setter setter) {
        types[type.Name()] = &type;
        auto& entries = byProperty[std::move(property)];
        for (auto& e : entries) {
            if (e->type == &type) {
                // Assigning in place keeps the Entry's address, so a caller that cached the setter
                // pointer calls the new function from then on.
                e->setter = std::move(setter);  // the later registration replaces
                return;
            }
        }
        entries.push_back(std::make_unique<Entry>(Entry{&type, std::move(setter)}));
    }

    // The most derived registration that `type` is a kind of.
    const Entry* Find(const TypeInfo& type, std::string_view property) const {
        auto it = byProperty.find(std::string(property));
        if (it == byProperty.end()) return nullptr;
        const Entry* best = nullptr;
        for (const auto& e : it->second) {
            // A candidate displaces the best so far when its class is a kind of that one's, so
            // registration order does not matter: for a subclass object with setters on both base
            // and subclass, the subclass setter is chosen whichever was added first.
            if (type.IsA(*e->type) && (!best || e->type->IsA(*best->type))) best = e.get();
        }
        return best;
    }

    const TypeInfo* FindType(std::string_view name) const {
        if (auto it = types.find(std::string(name)); it != types.end()) return it->second;
        // Classes that registered no setter themselves, such as a subclass served by its base, are
        // looked up here.
        return TypeRegistry::Find(name);
    }
};

Registry& TheRegistry() {
    // Built on the first call, so static initialisers in other source files can register before
    // main.
    static Registry registry;
    return registry;
}

}  // namespace

void AnimationBindings::RegisterRaw(const TypeInfo& type, std::string property, Setter setter) {
    TheRegistry().Add(type, std::move(property), std::move(setter));
}

bool AnimationBindings::IsRegistered(const TypeInfo& type, std::string_view property) {
    return TheRegistry().Find(type, property) != nullptr;
}

AnimationBindings::Target AnimationBindings::Resolve(GameObject& root, const AnimationCurveBinding& binding) {
    const Registry& registry = TheRegistry();
    Target result;
    GameObject* node = binding.path.empty() ? &root : root.FindByPath(binding.path);
    if (!node) {
        result.problem = "no object \"" + binding.path + "\" below " + root.GetFullName();
        return result;
    }
    const TypeInfo* type = registry.FindType(binding.type);
    if (!type) {
        result.problem = "unknown class \"" + binding.type + "\"";
        return result;
    }
    Object* object = nullptr;
    if (type->IsA<GameObject>()) {
        object = node;
    } else {
        for (Component* c : node->GetComponents<Component>()) {
            // The first component that is of the named class or a subclass of it is taken; later
            // matches are ignored.
            if (c->GetType().IsA(*type)) {
                object = c;
                break;
            }
        }
    }
    if (!object) {
        result.problem = "no " + binding.type + " on " + node->GetFullName();
        return result;
    }
    // The lookup uses the component's own class, not the one the binding names, so a binding to a
    // base class still gets a setter registered for the subclass.
    const TypeInfo& dynamicType =
        type->IsA<GameObject>() ? TypeOf<GameObject>() : static_cast<Component*>(object)->GetType();
    const Entry* entry = registry.Find(dynamicType, binding.property);
    if (!entry) {
        result.problem = "\"" + binding.property + "\" of " + dynamicType.Name() + " is not animatable";
        return result;
    }
    result.object = object;
    result.setter = &entry->setter;
    return result;
}

}  // namespace Engine
