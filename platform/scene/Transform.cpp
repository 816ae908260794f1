/*
 * Turns local position, rotation and scale into world placement, caching one matrix per transform.
 * Setters write local fields and mark the subtree stale; readers rebuild stale matrices from the
 * topmost stale ancestor down. World setters convert to local values through the parent and then
 * use the local setters. The Instantiate overloads leave a world placement in a single pending
 * slot, which the copy's root picks up in OnAfterCopy.
 */
#include "platform/scene/Transform.h"

#include <cmath>
#include <optional>

#include "platform/core/EngineLog.h"

namespace Engine {

ENGINE_REGISTER_TYPE(Transform);

// ---- GameObject::GetTransform (declared in GameObject.h) ----

Transform& GameObject::GetTransform() {
    if (Transform* t = GetComponent<Transform>()) return *t;
    return AddComponent<Transform>();
}

// ---- placement of copies ----

namespace {

// The copy-in-progress whose root takes a world placement (main thread only).
struct PendingPlacement {
    // Only compared by address to recognise the root among the copied transforms.
    const Transform* sourceRoot = nullptr;
    const Transform* parent = nullptr;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    // When false, `scale` is ignored and the copy keeps the local scale it was copied with.
    bool keepScale = false;
};
std::optional<PendingPlacement>& Pending() {
    static std::optional<PendingPlacement> pending;
    return pending;
}

// Per axis, world 6 under parent scale 2 gives local 3. A parent axis at or near zero returns the
// world value unchanged, which keeps infinities and NaN out of the local scale.
Vector3 DivideScale(Vector3 world, Vector3 parent) {
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
    return {div(world.x, parent.x), div(world.y, parent.y), div(world.z, parent.z)};
}

}  // namespace

struct TransformAccess {
    // Converts world values to local ones under `p.parent`: world x 10 under an unrotated,
    // unscaled parent at x 4 is stored as 6. The position goes through the virtual
    // StoreLocalPosition so that a subclass can keep it in its own form. The fields are written
    // past the setters, hence the explicit invalidation.
    static void Place(Transform& t, const PendingPlacement& p) {
        const Transform* parent = p.parent;
        const Vector3 local = parent ? parent->InverseTransformPoint(p.position) : p.position;
        t.localRotation_ = parent ? parent->Rotation().Inverse() * p.rotation : p.rotation;
        if (p.keepScale) t.localScale_ = parent ? DivideScale(p.scale, parent->LossyScale()) : p.scale;
        t.StoreLocalPosition(local, parent);
        t.InvalidateTree(true);
    }
};

GameObject* Instantiate(const GameObject& source, Transform* parent, bool worldPositionStays,
                        InstantiateOptions options) {
    GameObject* parentObject = parent ? &parent->GetGameObject() : nullptr;
    const Transform* src = Transform::Of(source);
    if (!worldPositionStays || !src) return Instantiate(source, parentObject, options);
    // The world values are read from the source before copying starts, so they describe the source
    // where it stands now.
    Pending() = PendingPlacement{src, parent, src->Position(), src->Rotation(), src->LossyScale(), true};
    GameObject* copy = Instantiate(source, parentObject, options);
    // Normally OnAfterCopy has emptied the slot already. Clearing it here covers a copy that never
    // got that far; otherwise a later copy of the same source would take up this placement.
    Pending().reset();
    return copy;
}

GameObject* Instantiate(const GameObject& source, Vector3 position, Quaternion rotation, Transform* parent,
                        InstantiateOptions options) {
    GameObject* parentObject = parent ? &parent->GetGameObject() : nullptr;
    const Transform* src = Transform::Of(source);
    // Without a source transform, no OnAfterCopy call could match the slot, so the copy gets a
    // transform on demand and is placed afterwards.
    if (!src) {
        GameObject* copy = Instantiate(source, parentObject, options);
        if (copy) {
            Transform& t = copy->GetTransform();
            t.SetPosition(position);
            t.SetRotation(rotation);
        }
        return copy;
    }
    Pending() = PendingPlacement{src, parent, position, rotation, {}, false};
    GameObject* copy = Instantiate(source, parentObject, options);
    Pending().reset();
    return copy;
}

// ---- Transform ----

Transform::~Transform() = default;

void Transform::DescribeType(TypeBuilder<Transform>& t) {
    t.Field("localPosition", &Transform::localPosition_)
        .Field("localRotation", &Transform::localRotation_)
        .Field("localScale", &Transform::localScale_);
}

// A transform added between placed objects changes what its children are relative to. The call is
// forced because a new transform starts with both flags set, and an unforced walk would stop here
// and leave the children's caches untouched.
void Transform::OnEnable() {
    InvalidateTree(true);
}

void Transform::OnDestroy() {
    // Children are placed against whatever is above this object once it is gone.
    GameObject& go = GetGameObject();
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        if (Transform* child = Of(go.GetChild(i))) child->InvalidateTree(true);
    }
}

void Transform::OnTransformParentChanged() {
    InvalidateTree(true);
}

// Runs for each copied transform, but only the one whose source is the pending root is placed; the
// others keep their copied local values.
void Transform::OnAfterCopy(const Component& source) {
    cacheDirty_ = true;
    hasChanged_ = true;
    auto& pending = Pending();
    if (pending && pending->sourceRoot == &source) {
        // Copied out first, because reset() destroys the stored value.
        const PendingPlacement p = *pending;
        pending.reset();  // only the copy's root
        TransformAccess::Place(*this, p);
    }
}

// Looks one object up only: a parent without a transform ends the chain, even when an object
// further up has one.
Transform* Transform::GetParent() const {
    GameObject* parent = GetGameObject().GetParent();
    return parent ? Of(*parent) : nullptr;
}

void Transform::InvalidateTree(bool force) {
    // Stopping early is possible because EnsureCache refreshes ancestors first, so nothing below a
    // stale transform is up to date. Both flags are tested, since a caller may have cleared
    // hasChanged_ while the cache was still stale.
    if (!force && cacheDirty_ && hasChanged_) return;
    cacheDirty_ = true;
    hasChanged_ = true;
    const GameObject& go = GetGameObject();
    for (std::size_t i = 0; i < go.ChildCount(); ++i) {
        if (Transform* child = Of(go.GetChild(i))) child->InvalidateTree(false);
    }
}

// Recurses upward until it meets an up-to-date ancestor. The parent must be finished first, as
// both ResolveLocalPlacement and the product below read its cache. With a parent at x 10 and scale
// 2, a child at local x 3 lands at 10 + 2 * 3 = 16.
void Transform::EnsureCache() const {
    if (!cacheDirty_) return;
    const Transform* parent = GetParent();
    if (parent) parent->EnsureCache();
    ResolveLocalPlacement(parent);
    const Matrix4x4 local = Matrix4x4::TRS(resolvedLocalPosition_, localRotation_, localScale_);
    localToWorld_ = parent ? parent->localToWorld_ * local : local;
    cacheDirty_ = false;
}

void Transform::ResolveLocalPlacement(const Transform* /*parent*/) const {
    resolvedLocalPosition_ = localPosition_;
}

void Transform::StoreLocalPosition(Vector3 position, const Transform* /*parent*/) {
    localPosition_ = position;
}

Vector3 Transform::LocalPosition() const {
    EnsureCache();
    return resolvedLocalPosition_;
}

void Transform::SetLocalPosition(Vector3 position) {
    // Compares with the resolved position, not the stored field, because a subclass may store
    // something else and derive the position from it.
    if (LocalPosition() == position) return;
    StoreLocalPosition(position, GetParent());
    InvalidateTree(true);
}

void Transform::SetLocalRotation(Quaternion rotation) {
    if (localRotation_ == rotation) return;
    localRotation_ = rotation;
    InvalidateTree(true);
}

void Transform::SetLocalScale(Vector3 scale) {
    if (localScale_ == scale) return;
    localScale_ = scale;
    InvalidateTree(true);
}

void Transform::SetLocalPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetLocalPosition(position);
    SetLocalRotation(rotation);
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    EnsureCache();
    return localToWorld_;
}

Vector3 Transform::Position() const {
    const Matrix4x4& m = LocalToWorldMatrix();
    // The translation is the fourth column; the first index of `m` is the row.
    return {m.m[0][3], m.m[1][3], m.m[2][3]};
}

void Transform::SetPosition(Vector3 position) {
    const Transform* parent = GetParent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

// Multiplied up the chain on each call instead of being taken from the cached matrix, where scale
// is mixed in.
Quaternion Transform::Rotation() const {
    const Transform* parent = GetParent();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = GetParent();
    // Removes the parent's turn: a world turn of 120 degrees about Y under a parent turned 90
    // about Y is stored as 30.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * rotation : rotation);
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = GetParent();
    return parent ? Scale(parent->LossyScale(), localScale_) : localScale_;
}

void Transform::Translate(Vector3 offset, Space relativeTo) {
    // A Self offset is rotated but not scaled, so (1, 0, 0) moves an object of scale 2 by one
    // world unit.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left to turn about the world's axes.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * Rotation());
    }
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Read before the move, since afterwards these would be computed through the new parent chain.
    // A refused move returns before any local value is touched.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    if (!GetGameObject().SetParent(parent ? &parent->GetGameObject() : nullptr)) return false;
    InvalidateTree(true);
    if (worldPositionStays) {
        const Transform* p = GetParent();
        // World scale 2 moved under a parent of scale 4 becomes local 0.5.
        SetLocalScale(p ? DivideScale(scale, p->LossyScale()) : scale);
        SetRotation(rotation);
        SetPosition(position);
    }
    return true;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (Transform* p = t->GetParent()) t = p;
    return *t;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* go = GetGameObject().FindByPath(path);
    // Null both when the path leads nowhere and when the object found has no transform.
    return go ? Of(*go) : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // A transform counts as a child of itself.
    return this == &ancestor || GetGameObject().IsDescendantOf(ancestor.GetGameObject());
}

}  // namespace Engine
