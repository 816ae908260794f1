#pragma once

#include <cstddef>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Quaternion.h"
#include "platform/reflection/MathDescriptions.h"
#include "platform/reflection/Type.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Instantiate.h"

namespace Engine {

enum class Space { World, Self };

// Placement of a game object: local position, rotation and scale relative to the
// parent object's transform, and the world placement they compose to.
//
// Convention: every placed object has exactly one transform component. UI objects
// carry a RectTransform (a Transform); others get a plain Transform, added on first
// use by GameObject::GetTransform(). An object whose parent has no transform is
// placed relative to the world.
//
// World values are cached and recomputed on demand: a setter compares first and, on
// a real change, marks this subtree stale (cheap; the walk stops where it is stale
// already). Reading never changes placement.
class Transform : public Component {
    ENGINE_TYPE(Transform, Component)

public:
    Transform() = default;
    ~Transform() override;

    static void DescribeType(TypeBuilder<Transform>& t);

    // The object's transform, or null when it has none.
    static Transform* Of(const GameObject& go) { return go.GetComponent<Transform>(); }

    // ---- local placement ----
    Vector3 LocalPosition() const;
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);
    void SetLocalPositionAndRotation(Vector3 position, Quaternion rotation);

    // ---- world placement ----
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Product of the local scales up the chain (exact without rotated non-uniform parents).
    Vector3 LossyScale() const;

    Vector3 Right() const { return Rotation() * Vector3{1, 0, 0}; }
    Vector3 Up() const { return Rotation() * Vector3{0, 1, 0}; }
    Vector3 Forward() const { return Rotation() * Vector3{0, 0, 1}; }

    void Translate(Vector3 offset, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocalMatrix().MultiplyPoint3x4(world); }
    // Directions ignore scale and position; vectors are scaled too.
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Rotation().Inverse() * d; }
    Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }
    Vector3 InverseTransformVector(Vector3 v) const { return WorldToLocalMatrix().MultiplyVector(v); }

    // ---- hierarchy ----
    Transform* GetParent() const;
    // Moves the object under `parent` (null: a root of its scene). worldPositionStays
    // keeps the world position, rotation and scale (the local values change); false
    // keeps the local values. Refused (false) as GameObject::SetParent refuses.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    std::size_t ChildCount() const { return GetGameObject().ChildCount(); }
    // The child object's transform; null when that child has none.
    Transform* GetChild(std::size_t index) const { return Of(GetGameObject().GetChild(index)); }
    // "a/b" path below this object, as GameObject::FindByPath.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    int GetSiblingIndex() const { return GetGameObject().GetSiblingIndex(); }
    void SetSiblingIndex(int index) { GetGameObject().SetSiblingIndex(index); }
    void SetAsFirstSibling() { GetGameObject().SetAsFirstSibling(); }
    void SetAsLastSibling() { GetGameObject().SetAsLastSibling(); }

    // Set on every change of this transform's or an ancestor's placement; the caller clears it.
    bool HasChanged() const { return hasChanged_; }
    void SetHasChanged(bool changed) { hasChanged_ = changed; }

    // Marks the cached placement of this subtree stale. Code that wrote described
    // fields directly (templates) after the object woke calls this.
    void MarkPlacementChanged() { InvalidateTree(true); }

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void OnTransformParentChanged() override;
    void OnAfterCopy(const Component& source) override;

    // Brings the cache up to date (parent first).
    void EnsureCache() const;
    // Computes resolvedLocalPosition_ (and, for rect transforms, the rect) from the
    // local fields and the parent's up-to-date cache.
    virtual void ResolveLocalPlacement(const Transform* parent) const;
    // Stores a new local position; rect transforms turn it into an anchored position.
    virtual void StoreLocalPosition(Vector3 position, const Transform* parent);
    void InvalidateTree(bool force);

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};

    mutable Vector3 resolvedLocalPosition_{};
    mutable Matrix4x4 localToWorld_{};
    mutable bool cacheDirty_ = true;
    bool hasChanged_ = true;

private:
    friend struct TransformAccess;
};

// Copies like Instantiate(source, parent) and then, with worldPositionStays, gives the
// copy the source's world position, rotation and scale; the placement is in effect
// before the copy's Awake runs.
GameObject* Instantiate(const GameObject& source, Transform* parent, bool worldPositionStays,
                        InstantiateOptions options = {});
// Copies without a parent at a world position and rotation (set before Awake runs).
GameObject* Instantiate(const GameObject& source, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr, InstantiateOptions options = {});

}  // namespace Engine
