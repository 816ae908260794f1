#pragma once

#include <string>
#include <string_view>

#include "framework/extensions/MathExtensions.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace TK::Extensions {

// Lookups and clean-up on transforms. Stateless.
struct TransformExtensions {
    template <class T>
    static T& GetOrAddComponent(Engine::Transform& t) {
        return t.GetGameObject().GetOrAddComponent<T>();
    }
    template <class T>
    static bool HasComponent(const Engine::Transform& t) {
        return t.GetGameObject().HasComponent<T>();
    }
    // The last child's transform; null without children.
    static Engine::Transform* GetLastChild(const Engine::Transform& t);
    // Collects every child first, then destroys each at once.
    static void DestroyChildrenImmediate(Engine::Transform& t);
    // The same for the children named exactly `name`.
    static void DestroyChildrenImmediateWithName(Engine::Transform& t, std::string_view name);
};

struct GameObjectExtensions {
    template <class T>
    static T& GetOrAddComponent(Engine::GameObject& go) {
        return go.GetOrAddComponent<T>();
    }
    template <class T>
    static bool TryGetComponent(const Engine::GameObject& go, T*& component) {
        return go.TryGetComponent(component);
    }
    static Engine::RectTransform* RTrans(const Engine::GameObject& go) { return go.GetRectTransform(); }
    // The T of the nearest ancestor that has one, starting at the parent (active or not); the
    // object itself is not searched.
    template <class T>
    static T* FindInParentByType(const Engine::GameObject& go) {
        return go.GetComponentInParent<T>(true);
    }
    // A new empty object under `go`, its world position kept (it starts at the world origin).
    static Engine::GameObject& CreateChild(Engine::GameObject& go, std::string name);
    // "/Root/Panel/Button".
    static std::string GetFullName(const Engine::GameObject& go) { return go.GetFullName(); }
};

struct MonoBehaviourExtensions {
    template <class T>
    static T& GetOrAddComponent(const Engine::Component& behaviour) {
        return behaviour.GetGameObject().GetOrAddComponent<T>();
    }
    static Engine::RectTransform* RTrans(const Engine::Component& behaviour) {
        return behaviour.GetGameObject().GetRectTransform();
    }
};

struct ComponentExtensions {
    // Null when the object's transform is a plain one.
    static Engine::RectTransform* rectTransform(const Engine::Component& component) {
        return component.GetGameObject().GetRectTransform();
    }
    // Not clamped.
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return MathExtensions::Remap(value, from1, to1, from2, to2);
    }
};

}  // namespace TK::Extensions
