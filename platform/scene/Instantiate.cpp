/*
 * Copies an object tree in stages, so that no component wakes before the copy is complete and in
 * place. The first stage builds the nodes and records which copy stands for which source object;
 * the field stage uses that record to redirect references. The finished tree is then linked under
 * its parent or scene, shown to the hook and activated through RefreshActiveInHierarchy. Callbacks
 * may destroy the copy on the way, so it is tracked by a Ref once linked.
 */
#include "platform/scene/Instantiate.h"

#include <exception>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/EngineLog.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace Engine {

namespace {

// A function-local static is built on first use, so the hook can be set during static
// initialization, whatever the order of the source files.
InstantiateHook& Hook() {
    static InstantiateHook hook;
    return hook;
}

// Maps source objects and components to their copies. The pairs are in pre-order, the order in
// which fields are copied and OnAfterCopy runs.
struct CopyState {
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<const Component*, Component*>> components;
};

}  // namespace

InstantiateHook SetInstantiateHook(InstantiateHook hook) {
    return std::exchange(Hook(), std::move(hook));
}

GameObject* Instantiate(const GameObject& source, GameObject* parent, InstantiateOptions options) {
    return InstantiateAccess::Copy(source, parent, options, nullptr, nullptr);
}

// `find` is a component of the source whose copy goes to `counterpart`; both are null when only
// the object is wanted. On a null return `counterpart` is left unwritten.
GameObject* InstantiateAccess::Copy(const GameObject& source, GameObject* parent, InstantiateOptions options,
                                    const Component* find, Component** counterpart) {
    if (source.IsDestroyed()) {
        LogError("[Instantiate]The source object is destroyed");
        return nullptr;
    }
    if (parent && parent->IsDestroying()) {
        LogError("[Instantiate]Cannot put a copy of '" + source.GetName() + "' under destroyed '" +
                 parent->GetName() + "'");
        return nullptr;
    }
    SceneManager& scenes = SceneManager::Current();
    CopyState state;

    // 1. The structure, detached and asleep: nothing is called yet.
    std::function<std::unique_ptr<GameObject>(const GameObject&, GameObject*)> copyNode =
        [&](const GameObject& src, GameObject* copyParent) {
            // The constructor is private and open here through friendship, which std::make_unique
            // would not have.
            std::unique_ptr<GameObject> node(new GameObject(src.name_));
            node->activeSelf_ = src.activeSelf_;
            node->parent_ = copyParent;
            state.map[&src] = node.get();
            for (const auto& c : src.components_) {
                if (c->IsDestroyed()) continue;
                const TypeInfo& type = c->GetType();
                std::unique_ptr<Component> copy = type.Create<Component>();
                // A class without its own ENGINE_TYPE answers with a base's description, which
                // would create a base object or none. Comparing the dynamic types catches that
                // before a wrong object enters the copy.
                if (!copy || typeid(*copy) != typeid(*c)) {
                    LogError("[Instantiate]Component " + c->ToString() + " of '" + src.GetFullName() +
                             "' is left out of the copy: declare its class with ENGINE_TYPE "
                             "(and a default constructor)");
                    continue;
                }
                copy->gameObject_ = node.get();
                copy->enabled_ = c->enabled_;
                state.map[c.get()] = copy.get();
                state.components.emplace_back(c.get(), copy.get());
                node->components_.push_back(std::move(copy));
            }
            for (const auto& child : src.children_) {
                if (!child->IsDestroyed()) node->children_.push_back(copyNode(*child, node.get()));
            }
            return node;
        };
    std::unique_ptr<GameObject> root = copyNode(source, nullptr);
    if (!options.keepName) root->name_ += "(Clone)";

    // 2. Fields, with references into the source tree moved into the copy.
    const ObjectRemap remap = [&state](Object* o) -> Object* {
        // What was not copied maps to itself: null, objects outside the tree, and components left
        // out above.
        auto it = state.map.find(o);
        return it == state.map.end() ? o : it->second;
    };
    for (const auto& [src, dst] : state.components) {
        // CopyFields takes untyped addresses. The cast to void* yields the start of the most
        // derived object, which a Component pointer need not be when a class has several bases.
        src->GetType().CopyFields(dynamic_cast<const void*>(src), dynamic_cast<void*>(dst), remap);
    }
    {
        SceneManager::DispatchScope busy(scenes);
        // A separate loop, so that a callback reading another copied component finds its fields
        // already filled.
        for (const auto& [src, dst] : state.components) dst->OnAfterCopy(*src);
    }
    // Held as a Ref because the hook or an Awake may destroy the component before it is handed
    // out.
    Ref<Component> found;
    if (find) {
        auto it = state.map.find(find);
        if (it != state.map.end()) found = static_cast<Component*>(it->second);
    }

    // 3. Into the tree, through the hook, then awake.
    GameObject& copy = *root;
    if (parent && parent->IsDestroying()) parent = nullptr;  // an OnAfterCopy ended it
    // If the parent was dropped just above, the copy becomes a root of the active scene instead.
    Scene* scene = parent ? parent->scene_ : &scenes.GetActiveScene();
    copy.parent_ = parent;
    (parent ? parent->children_ : scene->roots_).push_back(std::move(root));
    // The nodes were built without a scene, so the whole subtree gets it here, before the hook and
    // Awake can ask for it.
    copy.SetSceneRecursive(scene);
    const Ref<GameObject> ref(&copy);
    if (const InstantiateHook& hook = Hook()) {
        // Keeps the exception until the DispatchScope has closed, so the destruction and the
        // rethrow happen outside it.
        std::exception_ptr refused;
        {
            SceneManager::DispatchScope busy(scenes);
            try {
                hook(copy);
            } catch (...) {
                refused = std::current_exception();
            }
        }
        if (refused) {
            // A copy its hook refused (an injection without its service) never wakes: it goes
            // at once, and the caller hears why.
            if (GameObject* half = ref.Get()) DestroyImmediate(*half);
            std::rethrow_exception(refused);
        }
    }
    // The hook may also destroy the copy without throwing; the caller then gets null with nothing
    // logged here.
    if (!ref.Get()) return nullptr;
    // First point at which the copy can wake. If its own flag or its parent is inactive, the state
    // stays false and Awake waits.
    copy.RefreshActiveInHierarchy();
    if (counterpart) *counterpart = found.Get();  // null if a callback destroyed it
    // Null if an Awake or OnEnable destroyed the copy.
    return ref.Get();
}

}  // namespace Engine
